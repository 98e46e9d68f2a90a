#pragma once
// The real back end on SDL2: a desktop full-screen window, frame pacing,
// events and the audio device.

#include <memory>

#include "platform/runtime.h"

namespace darts {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace darts
