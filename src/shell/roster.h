#pragma once

#include <array>

namespace darts {

struct Game;

// One row of the built-in roster table.
struct RosterRow {
  int skill;
  const char16_t* name;
  int hand;
  int dart;
};

// The 48 computer characters: men in rows 0 to 23, women in 24 to 47, each
// half rising from level 1 to 8 in threes.
const std::array<RosterRow, 48>& RosterTable();

// SkillNames from lines 6 to 14 of the interface text.
void BuildSkillNames(Game& g);

// Roster from the built-in table, then shuffled by 100,001 swaps of two
// drawn indices (a drawn before b). FlushMemory after each record and swap.
void BuildRoster(Game& g);

// GameOptions with its start values: 2 entrants, game type 0, dartboard 0,
// slots 0 to 7 on roster records 0 to 7, record 0 made the person
// "Player 1".
void SetUpGameOptions(Game& g);

}  // namespace darts
