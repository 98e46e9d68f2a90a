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
  // Moves pending events into the input state. A window-close or quit
  // request ends the program (ExitProgram) from here.
  virtual void PumpEvents(Input& input) = 0;
  // Milliseconds since the system started.
  virtual std::int64_t NowMs() = 0;
  virtual void Sleep(int ms) = 0;
  // Frame pacing, called by PresentFrame just before Present: waits until
  // the frame is due (nothing when vertical sync paces the presents). The
  // headless back end advances its virtual clock here.
  virtual void PaceFrame() = 0;
  virtual void WarpPointer(int x, int y) = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  // Starts the audio device pulling from the mixer; false when there is no
  // device (the game runs on silently).
  virtual bool StartAudio(Audio& audio) = 0;
  // Stops the audio device, then closes the window; never throws, and a
  // second call does nothing.
  virtual void Close() = 0;
};

class Runtime : public Chance, public Files, public Graphics, public Input, public Audio {
 public:
  explicit Runtime(std::unique_ptr<Backend> backend);
  // Closes the audio device and the window, also while a ProgramExit
  // unwinds.
  ~Runtime();

  Backend& GetBackend() { return *backend_; }

  // Screen: null when the mode cannot be opened. The screen lives as long
  // as the runtime. The first screen opened also starts the audio device,
  // so set before any sound is loaded.
  void* OpenScreen(int width, int height, int depth, int hertz, int flags);
  // Shows the frame, paced to 60 a second, then takes the pending events.
  // The frame buffer is left as it was drawn. Every mode is paced alike.
  void PresentFrame(int mode);
  std::int64_t FramesPresented() const { return frames_; }

  // Time: milliseconds since the system started. A sleep takes the pending
  // events after it; a negative one does nothing.
  std::int64_t ReadMillisecondClock();
  void SleepMilliseconds(int ms);

  // System pointer. After WarpPointer(x, y) the pointer reads exactly x, y
  // until it moves.
  void WarpPointer(int x, int y);
  void ShowPointer();
  void HidePointer();
  bool PointerVisible() const { return pointerVisible_; }
  // Whether an audio device (or the headless mixer) pulls the mixer.
  bool AudioStarted() const { return audioStarted_; }

  // Releases unreferenced objects at once; ownership is explicit here, so
  // there is nothing left to do.
  void CollectGarbage() {}

 private:
  std::unique_ptr<Backend> backend_;
  std::int64_t frames_ = 0;
  bool pointerVisible_ = true;
  bool audioStarted_ = false;
  bool audioTried_ = false;
};

}  // namespace darts
