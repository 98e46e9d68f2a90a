// Placeholder; the SDL2 back end replaces this file.
#include "platform/sdl_backend.h"

#include "platform/headless.h"

namespace darts {
std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<HeadlessBackend>(); }
}  // namespace darts
