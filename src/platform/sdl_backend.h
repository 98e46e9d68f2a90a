#pragma once
// The real back end on SDL2: a desktop full-screen window, frame pacing,
// events and the audio device. No SDL type appears in this header.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace darts {

std::unique_ptr<Backend> MakeSdlBackend();

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // ---- Backend
  bool OpenScreen(int width, int height, int depth, int hertz, int flags) override;
  void Present(const PixelView& frame) override;
  void PumpEvents(Input& input) override;
  std::int64_t NowMs() override;
  void Sleep(int ms) override;
  void PaceFrame() override;
  void WarpPointer(int x, int y) override;
  void SetPointerVisible(bool visible) override;
  bool StartAudio(Audio& audio) override;
  void Close() override;

  // ---- what the back end chose (tests, diagnostics)
  // Presents wait for the vertical blank (else the clock paces them).
  bool PacedByVsync() const;
  // Pointer motion read in relative mode (no system warps).
  bool PointerRelative() const;
  bool AudioDeviceOpen() const;
  bool JoystickOpen() const;
  bool WindowFocused() const;
  // Window pixel the last WarpPointer put the system pointer on (or would
  // have, without focus).
  int LastWarpWindowX() const;
  int LastWarpWindowY() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Windows virtual-key code of an SDL scancode, 0 for keys the game has no
// code for.
int VirtualKeyFromScancode(int scancode);

// A frame buffer pixel (0xAARRGGBB) in the 16-bit texture format: the top
// 5, 6 and 5 bits of red, green and blue.
std::uint16_t Rgb565FromArgb(std::uint32_t argb);

// UTF-16 units of UTF-8 text; malformed bytes are skipped.
std::u16string Utf16FromUtf8(const char* text);

}  // namespace darts
