/*
 * Turns the built-in table into a shuffled roster, and the roster into the starting game options.
 * The roster owns the player records while the options only point at the first eight, so
 * BuildRoster has to run before SetUpGameOptions and must not run again while those pointers are
 * in use.
 */
#include "shell/roster.h"

#include <utility>

#include "game.h"

namespace darts {

namespace {

// Names are not unique, as two rows are called Hazel, so a name cannot identify a record.
constexpr int kRosterSize = 48;
constexpr int kShuffleSwaps = 100001;

// skill, name, hand, dart. Hands 0 to 2 are men's, 3 to 5 women's; the
// characters use dart designs 0 to 4 only.
// clang-format off
constexpr std::array<RosterRow, kRosterSize> kRosterTable = {{
    {1, u"Al", 0, 0},      {1, u"Barry", 1, 1},   {1, u"Colin", 2, 2},
    {2, u"Dennis", 0, 3},  {2, u"Ernie", 1, 4},   {2, u"Frank", 2, 0},
    {3, u"Gordon", 0, 1},  {3, u"Harold", 0, 2},  {3, u"Ian", 2, 3},
    {4, u"Jack", 0, 4},    {4, u"Ken", 1, 0},     {4, u"Len", 2, 1},
    {5, u"Martin", 0, 2},  {5, u"Nigel", 1, 3},   {5, u"Owen", 2, 4},
    {6, u"Percy", 0, 0},   {6, u"Ray", 1, 2},     {6, u"Stan", 2, 3},
    {7, u"Terry", 0, 4},   {7, u"Vic", 1, 0},     {7, u"Wayne", 2, 1},
    {8, u"Gilbert", 0, 2}, {8, u"Hamish", 0, 3},  {8, u"Wilf", 2, 4},
    {1, u"Alice", 3, 0},   {1, u"Brenda", 4, 1},  {1, u"Carol", 3, 2},
    {2, u"Doris", 3, 3},   {2, u"Edna", 4, 4},    {2, u"Fiona", 5, 0},
    {3, u"Gwen", 3, 1},    {3, u"Hazel", 4, 2},   {3, u"Irene", 5, 3},
    {4, u"Janet", 3, 4},   {4, u"Kath", 4, 0},    {4, u"Linda", 5, 1},
    {5, u"Maggie", 3, 2},  {5, u"Nora", 4, 3},    {5, u"Olive", 3, 4},
    {6, u"Pam", 3, 0},     {6, u"Rita", 3, 1},    {6, u"Sandra", 5, 2},
    {7, u"Tina", 3, 3},    {7, u"Val", 4, 4},     {7, u"Wendy", 5, 0},
    {8, u"Yvonne", 3, 1},  {8, u"Jo", 4, 2},      {8, u"Hazel", 5, 3},
}};
// clang-format on

}  // namespace

const std::array<RosterRow, 48>& RosterTable() { return kRosterTable; }

void BuildSkillNames(Game& g) {
  g.shell.SkillNames.assign(9, Text());
  for (int i = 0; i <= 8; ++i) g.shell.SkillNames[i] = g.shell.UiText[6 + i];
}

void BuildRoster(Game& g) {
  auto& roster = g.shell.Roster;
  roster.clear();
  roster.resize(kRosterSize);
  for (int i = 0; i < kRosterSize; ++i) {
    auto player = std::make_unique<tPlayer>();
    player->skill = kRosterTable[i].skill;
    player->name = kRosterTable[i].name;
    player->hand = kRosterTable[i].hand;
    player->dart = kRosterTable[i].dart;
    roster[i] = std::move(player);
    FlushMemory(g);
  }
  for (int k = 0; k < kShuffleSwaps; ++k) {
    // Equal draws leave the roster as it is. A swap exchanges the owning pointers only, so each
    // record stays at its address.
    const int a = g.rt.PickRandomInt(0, kRosterSize - 1);
    const int b = g.rt.PickRandomInt(0, kRosterSize - 1);
    std::swap(roster[a], roster[b]);
    FlushMemory(g);
  }
}

void SetUpGameOptions(Game& g) {
  auto options = std::make_unique<tGameOptions>();
  // These are eight distinct records, because the shuffle only reorders the roster and never
  // copies an entry.
  for (int i = 0; i < 8; ++i) options->players[i] = g.shell.Roster[i].get();
  options->playerCount = 2;
  options->gameType = 0;
  options->dartboard = 0;
  // Whichever character the shuffle left first gives way to the person.
  tPlayer& person = *options->players[0];
  // This overwrites the roster record itself, so that character is gone and 47 remain.
  person.name = u"Player 1";
  person.skill = 0;
  person.hand = 0;
  person.dart = 0;
  g.shell.GameOptions = std::move(options);
}

}  // namespace darts
