// Placeholder bodies; the input layer replaces this file.
#include "platform/input.h"

namespace darts {
void Input::KeyDown(int) {}
void Input::KeyUp(int) {}
void Input::TypeChar(int) {}
void Input::SetPointerPosition(int x, int y) { pointerX_ = x; pointerY_ = y; }
void Input::MovePointerBy(int dx, int dy) { pointerX_ += dx; pointerY_ += dy; }
void Input::ButtonDown(int) {}
void Input::ButtonUp(int) {}
void Input::ReleaseAll() {}
void Input::SetPad(bool, float, float, std::uint32_t) {}
int Input::TakeKeyHits(int) { return 0; }
int Input::IsKeyHeld(int) const { return 0; }
int Input::TakeTypedChar() { return 0; }
void Input::ResetKeyboard() {}
int Input::GetPointerX() const { return pointerX_; }
int Input::GetPointerY() const { return pointerY_; }
int Input::TakeButtonHits(int) { return 0; }
void Input::ResetMouseButtons() {}
int Input::IsPadButtonHeld(int, int) const { return 0; }
float Input::GetPadAxisX(int) const { return 0; }
float Input::GetPadAxisY(int) const { return 0; }
}  // namespace darts
