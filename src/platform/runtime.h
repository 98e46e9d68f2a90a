#pragma once
// The runtime layer the game runs on: one object that gathers the services,
// the renderer, input and sound, and drives a back end (SDL2 for the real
// game, headless for tests). Game code reaches it as Game::rt and calls the
// operations by their own names: rt.DrawPicture(...), rt.TakeKeyHits(27).

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/services.h"

namespace darts {

class Runtime;

// What a back end does for the runtime: the window or its stand-in, the
// clock, event pumping, pointer and audio device.
class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the screen (depth 0: a plain window); false when it cannot.
  virtual bool OpenScreen(int width, int height, int depth, int hertz, int flags) = 0;
  // Shows the frame buffer (no pacing here).
  virtual void Present(const PixelView& frame) = 0;
  // Moves pending events into the input state.
  virtual void PumpEvents(Input& input) = 0;
  // Milliseconds since the system started.
  virtual std::int64_t NowMs() = 0;
  virtual void Sleep(int ms) = 0;
  // Frame pacing after a present; the headless back end advances its
  // virtual clock here.
  virtual void PaceFrame() = 0;
  virtual void WarpPointer(int x, int y) = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  // Starts the audio device pulling from the mixer; false when there is no
  // device (the game runs on silently).
  virtual bool StartAudio(Audio& audio) = 0;
  virtual void Close() = 0;
};

class Runtime : public Chance, public Files, public Graphics, public Input, public Audio {
 public:
  explicit Runtime(std::unique_ptr<Backend> backend);
  ~Runtime();

  Backend& GetBackend() { return *backend_; }

  // Screen: null when the mode cannot be opened. The screen lives as long
  // as the runtime.
  void* OpenScreen(int width, int height, int depth, int hertz, int flags);
  void PresentFrame(int mode);
  std::int64_t FramesPresented() const { return frames_; }

  // Time.
  std::int64_t ReadMillisecondClock();
  void SleepMilliseconds(int ms);

  // System pointer.
  void WarpPointer(int x, int y);
  void ShowPointer();
  void HidePointer();
  bool PointerVisible() const { return pointerVisible_; }

  // Releases unreferenced objects at once; ownership is explicit here, so
  // there is nothing left to do.
  void CollectGarbage() {}

 private:
  std::unique_ptr<Backend> backend_;
  std::int64_t frames_ = 0;
  bool screenOpen_ = false;
  bool pointerVisible_ = true;
};

}  // namespace darts
