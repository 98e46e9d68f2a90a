#pragma once
// Keyboard, mouse and joystick state as the game reads it. Back ends feed
// it events; the game reads one snapshot per frame, because events are only
// pumped inside PresentFrame and SleepMilliseconds.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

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

// Mouse buttons as the game numbers them.
enum MouseButton : int { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 3 };

class Input {
 public:
  static constexpr int kKeyCount = 256;
  static constexpr int kTypedQueueSize = 256;
  static constexpr int kButtonCount = 4;

  // ---- fed by the back ends (and by test scripts)
  // A key-down. A key that is already held (a repeat) counts no hit. A new
  // press of Backspace, Enter or Delete also types 8, 13 or 127.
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
  // Held keys and buttons are released (the window lost focus); counts and
  // typed characters stay.
  void ReleaseAll();
  // The first joystick: axes -1..1, button bit i for button index i.
  void SetPad(bool present, float axisX, float axisY, std::uint32_t buttons);

  // Script shorthands: a key pressed and released, a click, typed text.
  void PressKey(int key);
  void Click(int button);
  void TypeText(const std::u16string& text);

  // ---- read by the game
  int TakeKeyHits(int key);
  int IsKeyHeld(int key) const;
  // Next typed code, 0 when the queue is empty.
  int TakeTypedChar();
  // Clears held keys, key hit counts and the typed queue.
  void ResetKeyboard();
  int GetPointerX() const;
  int GetPointerY() const;
  int TakeButtonHits(int button);
  // Clears held buttons and button hit counts.
  void ResetMouseButtons();
  // Joystick reads give 0 for any port but 0 and when no joystick is there.
  int IsPadButtonHeld(int button, int port) const;
  float GetPadAxisX(int port) const;
  float GetPadAxisY(int port) const;

 private:
  std::array<bool, kKeyCount> held_{};
  std::array<int, kKeyCount> hits_{};
  std::deque<int> typed_;
  int pointerX_ = 0;
  int pointerY_ = 0;
  std::array<bool, kButtonCount> buttonHeld_{};
  std::array<int, kButtonCount> buttonHits_{};
  bool padPresent_ = false;
  float padX_ = 0.0f;
  float padY_ = 0.0f;
  std::uint32_t padButtons_ = 0;
};

}  // namespace darts
