/*
 * Joins the game-facing services to one back end, passing itself as the input state and the mixer.
 * OpenScreen has to succeed before audio starts, and each present paces, shows, counts and then
 * pumps events.
 */
#include "platform/runtime.h"

namespace darts {

Runtime::Runtime(std::unique_ptr<Backend> backend)
    : Graphics(static_cast<const Files&>(*this)),
      Audio(static_cast<const Files&>(*this)),
      backend_(std::move(backend)) {
  SetFrameCounter(&frames_);
}

Runtime::~Runtime() {
  // The device's thread reads the mixer, a base of this object: it has to
  // stop before the bases go.
  if (backend_) backend_->Close();
}

void* Runtime::OpenScreen(int width, int height, int depth, int hertz, int flags) {
  if (!backend_->OpenScreen(width, height, depth, hertz, flags)) return nullptr;
  ResetFrameBuffer(width, height);
  if (!audioTried_) {
    // Set before the attempt and never cleared, so a failed start is not retried by later screens.
    audioTried_ = true;
    audioStarted_ = backend_->StartAudio(*this);
  }
  return this;
}

void Runtime::PresentFrame(int) {
  backend_->PaceFrame();
  backend_->Present(FrameBuffer());
  ++frames_;
  backend_->PumpEvents(*this);
}

std::int64_t Runtime::ReadMillisecondClock() { return backend_->NowMs(); }

void Runtime::SleepMilliseconds(int ms) {
  if (ms < 0) return;
  // A sleep of 0 skips the wait but still pumps events.
  if (ms > 0) backend_->Sleep(ms);
  backend_->PumpEvents(*this);
}

void Runtime::WarpPointer(int x, int y) {
  // Stored at once, so reads before the next pump already give the new position.
  SetPointerPosition(x, y);
  backend_->WarpPointer(x, y);
}

void Runtime::ShowPointer() {
  pointerVisible_ = true;
  backend_->SetPointerVisible(true);
}

void Runtime::HidePointer() {
  pointerVisible_ = false;
  backend_->SetPointerVisible(false);
}

}  // namespace darts
