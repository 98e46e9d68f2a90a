#pragma once

namespace darts {

struct Game;

// The title screen: 1 for Play, 0 for Exit (Esc counts as Exit).
int RunTitleScreen(Game& g);

}  // namespace darts
