#pragma once
// The headless back end: no window and no SDL. Presents return at once, the
// clock is virtual (16 or 17 ms per present by the pacing rule, plus every
// sleep), input comes from a per-frame script and every presented frame can
// be inspected. The mixer runs at a fixed rate in step with the virtual
// clock, so a sound lasts as many frames as it would on a device. Used by
// all tests.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/runtime.h"

namespace darts {

class HeadlessBackend : public Backend {
 public:
  static constexpr int kAudioRate = 22050;

  // Runs when present number `frame` (counted from 1) has been made: the
  // events it feeds are seen by the reads that follow that present.
  using Script = std::function<void(Input&)>;
  // Called with every presented frame, counted from 1.
  using FrameHook = std::function<void(std::int64_t frame, const PixelView& pixels)>;

  HeadlessBackend() = default;

  // ---- set-up by tests
  void SetClock(std::int64_t ms) { clock_ = ms; }
  void RefuseDepth(int depth) { refused_[depth] = true; }
  void RefuseAllModes() { refuseAll_ = true; }
  void At(std::int64_t frame, Script script) { scripts_.emplace(frame, std::move(script)); }
  void OnPresent(FrameHook hook) { hook_ = std::move(hook); }

  // ---- what happened
  std::int64_t Presents() const { return presents_; }
  int OpenAttempts() const { return openAttempts_; }
  const std::vector<int>& OpenedDepths() const { return openedDepths_; }
  int LastWarpX() const { return warpX_; }
  int LastWarpY() const { return warpY_; }
  bool PointerVisible() const { return pointerVisible_; }
  // The output mixed while the last frame was paced, and in the sleeps
  // since: what would be heard during that frame.
  const std::vector<std::int16_t>& LastAudio() const { return lastAudio_; }
  // All output samples mixed since the audio started.
  std::int64_t MixedSamples() const { return mixed_; }

  // ---- Backend
  bool OpenScreen(int width, int height, int depth, int hertz, int flags) override;
  void Present(const PixelView& frame) override;
  void PumpEvents(Input& input) override;
  std::int64_t NowMs() override { return clock_; }
  void Sleep(int ms) override;
  void PaceFrame() override;
  void WarpPointer(int x, int y) override;
  void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
  bool StartAudio(Audio& audio) override;
  void Close() override { audio_ = nullptr; }

 private:
  // Mixes the output of ms more milliseconds.
  void AdvanceAudio(std::int64_t ms);

  std::int64_t clock_ = 1000000;
  std::int64_t presents_ = 0;
  std::int64_t pumpedUpTo_ = 0;
  std::int64_t paceCount_ = 0;
  std::map<int, bool> refused_;
  bool refuseAll_ = false;
  int openAttempts_ = 0;
  std::vector<int> openedDepths_;
  std::multimap<std::int64_t, Script> scripts_;
  FrameHook hook_;
  int warpX_ = -1;
  int warpY_ = -1;
  bool pointerVisible_ = true;
  Audio* audio_ = nullptr;
  std::int64_t audioMs_ = 0;  // time the audio has run
  std::int64_t mixed_ = 0;
  std::vector<std::int16_t> lastAudio_;
};

}  // namespace darts
