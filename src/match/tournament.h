#pragma once

namespace darts {

struct Game;

// The knock-out tournament of GameOptions, run to its end or until the user
// aborts it. The main loop does not use the result.
int RunTournament(Game& g);

// The bracket screen shown before each round (isFinal 0) or the champion
// screen: 1 for "Play" or "Continue", 0 for "Cancel" or Esc.
int ShowTournamentScreen(Game& g, int isFinal);

}  // namespace darts
