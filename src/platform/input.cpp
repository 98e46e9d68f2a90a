/*
 * Turns key, button, pointer and joystick events into state that the game polls. Presses leave two
 * traces: a held flag, which the release clears, and a hit count, which stays until it is taken or
 * reset, so a press shorter than a frame is not lost. Typed codes go through a bounded queue,
 * first in, first out. Key, button and port numbers out of range are ignored or read as 0.
 */
#include "platform/input.h"

#include <cmath>

namespace darts {

namespace {

bool ValidKey(int key) { return key >= 0 && key < Input::kKeyCount; }
// Buttons count from 1, so slot 0 of the button arrays stays unused.
bool ValidButton(int button) { return button >= 1 && button < Input::kButtonCount; }

// The code a key-down types into the queue, 0 for keys that type through
// the back end's text events (or not at all).
int TypedCodeOfKey(int key) {
  switch (key) {
    case kKeyBackspace:
      return 8;
    case kKeyEnter:
      return 13;
    case kKeyDelete:
      return 127;
    default:
      return 0;
  }
}

float ClampAxis(float v) {
  // NaN fails both comparisons below and would otherwise pass through unclamped.
  if (std::isnan(v)) return 0.0f;
  return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

void Input::KeyDown(int key) {
  if (!ValidKey(key) || held_[key]) return;
  held_[key] = true;
  ++hits_[key];
  if (int code = TypedCodeOfKey(key)) TypeChar(code);
}

void Input::KeyUp(int key) {
  if (ValidKey(key)) held_[key] = false;
}

void Input::TypeChar(int code) {
  if (code <= 0 || code > 0xFFFF) return;
  if (static_cast<int>(typed_.size()) >= kTypedQueueSize) return;
  typed_.push_back(code);
}

void Input::SetPointerPosition(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

void Input::MovePointerBy(int dx, int dy) {
  pointerX_ += dx;
  pointerY_ += dy;
}

void Input::ButtonDown(int button) {
  if (!ValidButton(button) || buttonHeld_[button]) return;
  buttonHeld_[button] = true;
  ++buttonHits_[button];
}

void Input::ButtonUp(int button) {
  if (ValidButton(button)) buttonHeld_[button] = false;
}

void Input::ReleaseAll() {
  held_.fill(false);
  buttonHeld_.fill(false);
}

void Input::SetPad(bool present, float axisX, float axisY, std::uint32_t buttons) {
  padPresent_ = present;
  padX_ = present ? ClampAxis(axisX) : 0.0f;
  padY_ = present ? ClampAxis(axisY) : 0.0f;
  padButtons_ = present ? buttons : 0;
}

void Input::PressKey(int key) {
  // If the key was already held, this adds no hit but still releases it.
  KeyDown(key);
  KeyUp(key);
}

void Input::Click(int button) {
  ButtonDown(button);
  ButtonUp(button);
}

void Input::TypeText(const std::u16string& text) {
  // A character outside the basic plane enters as two codes, one per surrogate; a zero unit is
  // skipped.
  for (char16_t unit : text) TypeChar(unit);
}

int Input::TakeKeyHits(int key) {
  if (!ValidKey(key)) return 0;
  int n = hits_[key];
  hits_[key] = 0;
  return n;
}

int Input::IsKeyHeld(int key) const { return ValidKey(key) && held_[key] ? 1 : 0; }

int Input::TakeTypedChar() {
  if (typed_.empty()) return 0;
  int code = typed_.front();
  typed_.pop_front();
  return code;
}

void Input::ResetKeyboard() {
  // With the held flag gone, the next KeyDown of a key still physically down counts as a new
  // press.
  held_.fill(false);
  hits_.fill(0);
  typed_.clear();
}

int Input::GetPointerX() const { return pointerX_; }
int Input::GetPointerY() const { return pointerY_; }

int Input::TakeButtonHits(int button) {
  if (!ValidButton(button)) return 0;
  int n = buttonHits_[button];
  buttonHits_[button] = 0;
  return n;
}

void Input::ResetMouseButtons() {
  buttonHeld_.fill(false);
  buttonHits_.fill(0);
}

int Input::IsPadButtonHeld(int button, int port) const {
  // The range check also guards the shift below, which is undefined for a 32-bit value at 32 or
  // more.
  if (port != 0 || !padPresent_ || button < 0 || button >= 32) return 0;
  return (padButtons_ >> button) & 1u ? 1 : 0;
}

float Input::GetPadAxisX(int port) const { return port == 0 ? padX_ : 0.0f; }
float Input::GetPadAxisY(int port) const { return port == 0 ? padY_ : 0.0f; }

}  // namespace darts
