#pragma once
// The two players of the running match (tGamePlayer, GamePlayers in
// match_state.h) and the points of each dart of the turn in progress.

namespace darts {

struct Game;

// Sets all six entries of DartScores to 0; called at every turn end.
void ClearDartScores(Game& g);

}  // namespace darts
