/*
 * Zeroes both players' dart points in place, leaving their scores untouched.
 */
#include "match/match_players.h"

#include "game.h"

namespace darts {

void ClearDartScores(Game& g) {
  // Points left here would still be subtracted from the remaining score.
  for (auto& row : g.match.DartScores) {
    for (int& points : row) points = 0;
  }
}

}  // namespace darts
