/*
 * Checks the 48-row character table, the skill names cut from the interface text, the seeded
 * shuffle that fills the roster, and the start values of the game options. Table rows and roster
 * records are both reduced to one tuple type, so they can be compared directly and kept in ordered
 * sets. The shuffle is checked against an independent replay that must agree on the order, the
 * number of draws and the final generator state. The options test builds the roster first, because
 * the player slots point into it.
 */
#include "shell/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "shell/headless_game.h"

namespace darts {
namespace {

using Character = std::tuple<int, Text, int, int>;  // skill, name, hand, dart

// Both overloads must list the fields in the same order, or rows and players would compare
// unequal.
Character Of(const RosterRow& row) { return {row.skill, row.name, row.hand, row.dart}; }
Character Of(const tPlayer& player) {
  return {player.skill, player.name, player.hand, player.dart};
}

TEST(RosterTable, LevelsHandsAndDartsByRow) {
  // Per level, three rows each: men in rows 0 to 23, women in 24 to 47.
  const std::string hands =
      "012012002012012012012002"
      "343345345345343335345345";
  const std::string darts =
      "012340123401234023401234"
      "012340123401234012340123";
  const auto& table = RosterTable();
  for (int row = 0; row < 48; ++row) {
    // Row 23 gives 23 / 3 + 1 = 8, and row 24 wraps round to level 1 for the women.
    EXPECT_EQ(table[row].skill, row % 24 / 3 + 1) << "row " << row;
    EXPECT_EQ(table[row].hand, hands[row] - '0') << "row " << row;
    EXPECT_EQ(table[row].dart, darts[row] - '0') << "row " << row;
  }
}

TEST(RosterTable, NamesAreCapitalisedFirstNamesOfTwoToSevenLetters) {
  std::multiset<Text> men, women;
  for (int row = 0; row < 48; ++row) {
    const Text name = RosterTable()[row].name;
    // Fatal, since the checks below read the first letter and start from the second.
    ASSERT_GE(name.size(), 2u) << row;
    ASSERT_LE(name.size(), 7u) << row;
    EXPECT_TRUE(name[0] >= u'A' && name[0] <= u'Z') << ToUtf8(name);
    EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(), [](char16_t c) {
      return c >= u'a' && c <= u'z';
    })) << ToUtf8(name);
    (row < 24 ? men : women).insert(name);
  }
  // Every man's name once; one woman's name stands in two rows.
  EXPECT_EQ(std::set<Text>(men.begin(), men.end()).size(), 24u);
  EXPECT_EQ(std::set<Text>(women.begin(), women.end()).size(), 23u);
  for (const Text& name : women) EXPECT_EQ(men.count(name), 0u) << ToUtf8(name);
}

TEST(SkillNames, AreLinesSixToFourteen) {
  HeadlessGame game;
  // Each line holds its own number, so a name shows which line it came from.
  for (int n = 0; n < 100; ++n) game.g.shell.UiText[n] = IntToText(n);
  BuildSkillNames(game.g);
  ASSERT_EQ(game.g.shell.SkillNames.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(game.g.shell.SkillNames[i], IntToText(6 + i));

  // With no interface text set, there are still nine names, all empty.
  HeadlessGame empty;
  BuildSkillNames(empty.g);
  EXPECT_EQ(empty.g.shell.SkillNames, std::vector<Text>(9));
}

// The shuffle replayed with a Lehmer step of its own, starting from the seed.
std::vector<int> ReplayShuffle(std::int64_t seed, std::int64_t* finalState) {
  // Only the low 31 bits count: 0x180000005 starts from 5.
  std::int64_t state = seed & 0x7FFFFFFF;
  // Zero and the modulus would both yield zero at every later step.
  if (state == 0 || state == 2147483647) state = 4660;
  auto draw = [&state] {
    state = state * 48271 % 2147483647;
    // The state stays below the modulus, so the quotient is below 1 and the index runs from 0 to
    // 47.
    return static_cast<int>(static_cast<double>(state) / 2147483647.0 * 48.0);
  };
  std::vector<int> rows(48);
  std::iota(rows.begin(), rows.end(), 0);
  // The bound is inclusive: 100001 passes of two draws make the 200002 expected below.
  for (int k = 0; k <= 100000; ++k) {
    const int a = draw();
    const int b = draw();
    std::swap(rows[a], rows[b]);
  }
  *finalState = state;
  return rows;
}

TEST(BuildRoster, ShufflesTheTableBy100001SwapsFromTheSeed) {
  for (std::int64_t seed : {std::int64_t{1}, std::int64_t{1001683}, std::int64_t{2147483646},
                            std::int64_t{0x180000005}}) {
    HeadlessGame game;
    game.rt.SeedRandom(seed);
    const std::int64_t drawsBefore = game.rt.RandomDraws();
    BuildRoster(game.g);

    std::int64_t state = 0;
    const std::vector<int> rows = ReplayShuffle(seed, &state);
    EXPECT_EQ(game.rt.RandomDraws() - drawsBefore, 200002) << seed;
    EXPECT_EQ(game.rt.RandomState(), state) << seed;
    const auto& roster = game.g.shell.Roster;
    ASSERT_EQ(roster.size(), 48u);
    for (int i = 0; i < 48; ++i) {
      ASSERT_NE(roster[i], nullptr);
      EXPECT_EQ(Of(*roster[i]), Of(RosterTable()[rows[i]])) << "seed " << seed << " index " << i;
    }
  }
}

TEST(SetUpGameOptions, StartValuesAndThePersonInRecordZero) {
  HeadlessGame game;
  game.rt.SeedRandom(77);
  BuildRoster(game.g);
  // Copied before the set-up writes the person over this record.
  const Character overwritten = Of(*game.g.shell.Roster[0]);
  SetUpGameOptions(game.g);

  const tGameOptions& options = *game.g.shell.GameOptions;
  const auto& roster = game.g.shell.Roster;
  EXPECT_EQ(options.playerCount, 2);
  EXPECT_EQ(options.gameType, 0);
  EXPECT_EQ(options.dartboard, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(options.players[i], roster[i].get()) << "slot " << i;
  EXPECT_EQ(Of(*roster[0]), Character(0, u"Player 1", 0, 0));

  // The other 47 are the table's characters but the one the person replaced.
  std::multiset<Character> expected, seen;
  for (const RosterRow& row : RosterTable()) expected.insert(Of(row));
  // Erasing by iterator removes a single entry, whereas erasing by value would drop every equal
  // one.
  expected.erase(expected.find(overwritten));
  for (int i = 1; i < 48; ++i) {
    seen.insert(Of(*roster[i]));
    // Skill 0 belongs to the person alone.
    EXPECT_GE(roster[i]->skill, 1);
    EXPECT_LE(roster[i]->skill, 8);
  }
  EXPECT_EQ(seen, expected);

  // A slot and its roster record are one record.
  options.players[0]->name = u"Ann";
  options.players[3]->hand = 5;
  EXPECT_EQ(roster[0]->name, u"Ann");
  EXPECT_EQ(roster[3]->hand, 5);
}

}  // namespace
}  // namespace darts
