#pragma once
// State owned by the front-end screens. Each screen keeps what it loads for
// the length of its own call, so nothing lives here between calls yet.

namespace darts {

struct ScreensState {};

}  // namespace darts
