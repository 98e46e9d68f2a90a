#pragma once
// The road of one dart: wait, aim, swing, flight and landing.

namespace darts {

struct Game;

// Plays one dart of GamePlayers[player]: the points scored (0 in the number
// ring, -1 on a wire or off the board), or -2 when Esc was hit.
int ThrowDart(Game& g, int player);

}  // namespace darts
