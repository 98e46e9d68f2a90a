#include "screens/title_screen.h"

namespace darts {

// Temporary stand-in until the title screen exists: answers Exit at once
// and presents no frame.
int RunTitleScreen(Game&) { return 0; }

}  // namespace darts
