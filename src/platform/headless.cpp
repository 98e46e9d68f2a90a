// Placeholder bodies; the headless back end replaces this file.
#include "platform/headless.h"

namespace darts {
bool HeadlessBackend::OpenScreen(int, int, int depth, int, int) {
  ++openAttempts_;
  if (refuseAll_ || refused_[depth]) return false;
  openedDepths_.push_back(depth);
  return true;
}
void HeadlessBackend::Present(const PixelView& frame) {
  ++presents_;
  if (hook_) hook_(presents_, frame);
}
void HeadlessBackend::PumpEvents(Input& input) {
  while (pumpedUpTo_ < presents_) {
    ++pumpedUpTo_;
    auto range = scripts_.equal_range(pumpedUpTo_);
    for (auto it = range.first; it != range.second; ++it) it->second(input);
  }
}
void HeadlessBackend::Sleep(int ms) { if (ms > 0) clock_ += ms; }
void HeadlessBackend::PaceFrame() { clock_ += (paceCount_ % 3 == 2) ? 16 : 17; ++paceCount_; }
void HeadlessBackend::WarpPointer(int x, int y) { warpX_ = x; warpY_ = y; }
bool HeadlessBackend::StartAudio(Audio&) { return false; }
}  // namespace darts
