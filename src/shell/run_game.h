#pragma once

#include "platform/runtime.h"

namespace darts {

// The program's main body: start-up, main loop and exit. Never returns; it
// ends the program through ExitProgram or RaiseFatalError.
[[noreturn]] void RunGame(Runtime& rt);

}  // namespace darts
