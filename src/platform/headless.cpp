#include "platform/headless.h"

#include <algorithm>

#include "platform/pacing.h"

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
  // Catches up one present at a time, so scripts of frames presented since the last pump still
  // run, in frame order. A second pump without a new present runs none.
  while (pumpedUpTo_ < presents_) {
    ++pumpedUpTo_;
    auto range = scripts_.equal_range(pumpedUpTo_);
    for (auto it = range.first; it != range.second; ++it) it->second(input);
  }
}

void HeadlessBackend::Sleep(int ms) {
  if (ms <= 0) return;
  clock_ += ms;
  AdvanceAudio(ms);
}

void HeadlessBackend::PaceFrame() {
  lastAudio_.clear();
  int step = FramePacer::StepMs(paceCount_);
  ++paceCount_;
  clock_ += step;
  AdvanceAudio(step);
}

void HeadlessBackend::WarpPointer(int x, int y) {
  warpX_ = x;
  warpY_ = y;
}

bool HeadlessBackend::StartAudio(Audio& audio) {
  audio_ = &audio;
  audio.SetOutputRate(kAudioRate);
  audioMs_ = 0;
  mixed_ = 0;
  return true;
}

void HeadlessBackend::AdvanceAudio(std::int64_t ms) {
  if (audio_ == nullptr) return;
  audioMs_ += ms;
  // Worked out from the total time, so fractions are not lost: 17 ms gives 374 samples and 34 ms
  // gives 749, so the second step mixes 375.
  const std::int64_t due = audioMs_ * kAudioRate / 1000;
  // Kept for reading back: at most a minute; a longer sleep still runs the
  // mixer through all of it, so voices end when they would.
  const std::size_t keep = static_cast<std::size_t>(kAudioRate) * 60;
  std::int16_t scratch[4096];
  while (mixed_ < due) {
    int count = static_cast<int>(std::min<std::int64_t>(due - mixed_, 4096));
    audio_->Mix(scratch, count);
    std::size_t room = keep > lastAudio_.size() ? keep - lastAudio_.size() : 0;
    lastAudio_.insert(lastAudio_.end(), scratch,
                      scratch + std::min<std::size_t>(room, static_cast<std::size_t>(count)));
    mixed_ += count;
  }
}

}  // namespace darts
