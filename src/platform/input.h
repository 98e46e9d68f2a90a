#pragma once
// Keyboard, mouse and joystick state as the game reads it. Back ends feed
// it events; the game reads one snapshot per frame, because events are only
// pumped inside PresentFrame and SleepMilliseconds.

#include <array>
#include <cstdint>
#include <deque>

namespace darts {

// Windows virtual-key codes the game uses.
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
};

class Input {
 public:
  static constexpr int kKeyCount = 256;
  static constexpr int kTypedQueueSize = 256;

  // ---- fed by the back ends (and by test scripts)
  // A key-down; repeats of a held key are ignored for hit counts.
  void KeyDown(int key);
  void KeyUp(int key);
  // A typed character code (UTF-16 unit, or 8, 13, 127); dropped when the
  // queue is full.
  void TypeChar(int code);
  // Logical pointer position in screen pixels.
  void SetPointerPosition(int x, int y);
  void MovePointerBy(int dx, int dy);
  void ButtonDown(int button);  // 1 = left, 2 = right, 3 = middle
  void ButtonUp(int button);
  // Held keys and buttons are released (the window lost focus).
  void ReleaseAll();
  // The first joystick: axes -1..1, button bit i for button index i.
  void SetPad(bool present, float axisX, float axisY, std::uint32_t buttons);

  // ---- read by the game
  int TakeKeyHits(int key);
  int IsKeyHeld(int key) const;
  int TakeTypedChar();
  void ResetKeyboard();
  int GetPointerX() const;
  int GetPointerY() const;
  int TakeButtonHits(int button);
  void ResetMouseButtons();
  int IsPadButtonHeld(int button, int port) const;
  float GetPadAxisX(int port) const;
  float GetPadAxisY(int port) const;

 private:
  std::array<bool, kKeyCount> held_{};
  std::array<int, kKeyCount> hits_{};
  std::deque<int> typed_;
  int pointerX_ = 0;
  int pointerY_ = 0;
  std::array<bool, 4> buttonHeld_{};
  std::array<int, 4> buttonHits_{};
  bool padPresent_ = false;
  float padX_ = 0.0f;
  float padY_ = 0.0f;
  std::uint32_t padButtons_ = 0;
};

}  // namespace darts
