#include "screens/game_options_screen.h"

namespace darts {

// Temporary stand-in until the game-options screen exists: answers Cancel
// at once and presents no frame.
int RunGameOptionsScreen(Game&) { return 0; }

}  // namespace darts
