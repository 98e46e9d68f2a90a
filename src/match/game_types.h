#pragma once
// The two game types. Each plays one match between GamePlayers[0] and [1]
// (filled by the tournament) and empties the four effect lists on return.

namespace darts {

struct Game;

// "Normal Game" from startScore down to exactly 0 on a double or the bull:
// the winner's index 0 or 1, or -1 when a throw was aborted with Esc.
int PlayNormalGame(Game& g, int startScore);
// "Around The Clock": 1 to 20, then 25, then 50: the winner's index, or -1.
int PlayAroundTheClock(Game& g);

// Steps both game types share: the box naming the next thrower while
// current's panel stays lit, the winner's three sounds at once and box, and
// the emptying of the four effect lists at a match's end.
void AnnounceNextThrower(Game& g, int current, int next);
void AnnounceWinner(Game& g, int winner);
void ClearMatchEffects(Game& g);

}  // namespace darts
