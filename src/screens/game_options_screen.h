#pragma once

namespace darts {

struct Game;

// The game-options screen: 1 for Play, 0 for Cancel (Esc counts as Cancel).
int RunGameOptionsScreen(Game& g);

}  // namespace darts
