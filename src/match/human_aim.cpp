#include "match/human_aim.h"

#include "game.h"
#include "platform/input.h"
#include "platform/services.h"

namespace darts {

namespace {

// All in single precision, as the aim state is.
constexpr float kPushThreshold = 0.5f;
constexpr float kReleaseThreshold = 0.25f;
constexpr float kPush = 1.0f;
constexpr float kFrictionStep = 0.25f;
constexpr float kFrictionThreshold = 1.0f;
constexpr float kPullStep = 0.1f;
constexpr float kBounce = 0.75f;
constexpr float kBounceDouble = 2.0f;
constexpr float kCreep = 0.5f;
constexpr float kAreaRight = 720.0f;
constexpr float kAreaBottom = 520.0f;

constexpr int kPadButtonThrow = 1;
constexpr int kLeftButton = 1;

}  // namespace

void ReadMouseDelta(Game& g) {
  const int cx = g.rt.GetScreenWidth() / 2;
  const int cy = g.rt.GetScreenHeight() / 2;
  g.match.MouseDX = g.rt.GetPointerX() - cx;
  g.match.MouseDY = g.rt.GetPointerY() - cy;
  g.rt.WarpPointer(cx, cy);
}

void UpdateHumanAim(Game& g) {
  Runtime& rt = g.rt;
  MatchState& m = g.match;
  const float maxSpeed = static_cast<float>(m.AimMaxSpeed);
  ReadMouseDelta(g);

  // Each "or" tries the joystick, the arrow key, then the mouse, and stops
  // at the first that holds; the joystick is read anew in every test.
  const float dx = static_cast<float>(m.MouseDX);
  const float dy = static_cast<float>(m.MouseDY);

  if (rt.GetPadAxisX(0) < -kPushThreshold || rt.IsKeyHeld(kKeyLeft) || dx < -kPushThreshold) {
    m.AimVelX = m.AimVelX - kPush;
  }
  if (rt.GetPadAxisX(0) > kPushThreshold || rt.IsKeyHeld(kKeyRight) || dx > kPushThreshold) {
    m.AimVelX = m.AimVelX + kPush;
  }
  // Friction is skipped only while all three inputs push the same way.
  if ((rt.GetPadAxisX(0) > -kReleaseThreshold || !rt.IsKeyHeld(kKeyLeft) ||
       dx > -kReleaseThreshold) &&
      (rt.GetPadAxisX(0) < kReleaseThreshold || !rt.IsKeyHeld(kKeyRight) ||
       dx < kReleaseThreshold)) {
    if (m.AimVelX < -kFrictionThreshold) m.AimVelX = m.AimVelX + kFrictionStep;
    if (m.AimVelX > kFrictionThreshold) m.AimVelX = m.AimVelX - kFrictionStep;
  }

  if (rt.GetPadAxisY(0) < -kPushThreshold || rt.IsKeyHeld(kKeyUp) || dy < -kPushThreshold) {
    m.AimVelY = m.AimVelY - kPush;
  }
  if (rt.GetPadAxisY(0) > kPushThreshold || rt.IsKeyHeld(kKeyDown) || dy > kPushThreshold) {
    m.AimVelY = m.AimVelY + kPush;
  }
  // The downward pull, twice as strong while the aim moves up.
  if ((rt.GetPadAxisY(0) > -kReleaseThreshold || !rt.IsKeyHeld(kKeyUp) ||
       dy > -kReleaseThreshold) &&
      (rt.GetPadAxisY(0) < kReleaseThreshold || !rt.IsKeyHeld(kKeyDown) ||
       dy < kReleaseThreshold)) {
    if (m.AimVelY < maxSpeed) m.AimVelY = m.AimVelY + kPullStep;
    if (m.AimVelY < 0.0f) m.AimVelY = m.AimVelY + kPullStep;
  }

  if (m.AimVelX < -maxSpeed) m.AimVelX = -maxSpeed;
  if (m.AimVelX > maxSpeed) m.AimVelX = maxSpeed;
  if (m.AimVelY < -maxSpeed) m.AimVelY = -maxSpeed;
  if (m.AimVelY > maxSpeed) m.AimVelY = maxSpeed;

  m.AimX = m.AimX + m.AimVelX;
  m.AimY = m.AimY + m.AimVelY;

  if (m.AimX < 0.0f) m.AimX = 0.0f;
  if (m.AimX > kAreaRight) m.AimX = kAreaRight;
  if (m.AimY < 0.0f) m.AimY = 0.0f;
  if (m.AimY > kAreaBottom) m.AimY = kAreaBottom;

  // Bounces: off the left and top edges at three quarters of the speed,
  // off the right and bottom edges reversed at half the speed.
  if (m.AimX == 0.0f) m.AimVelX = static_cast<float>(AbsReal(m.AimVelX * kBounce));
  if (m.AimX == kAreaRight) m.AimVelX = m.AimVelX - m.AimVelX * kBounceDouble * kBounce;
  if (m.AimY == 0.0f) m.AimVelY = static_cast<float>(AbsReal(m.AimVelY * kBounce));
  if (m.AimY == kAreaBottom) m.AimVelY = m.AimVelY - m.AimVelY * kBounceDouble * kBounce;

  // The aim never rests horizontally: a crawl becomes a creep to the right.
  if (m.AimVelX > -kCreep && m.AimVelX < kCreep) m.AimVelX = kCreep;
}

int ThrowPressed(Game& g) {
  if (g.rt.TakeKeyHits(kKeySpace) != 0) return 1;
  if (g.rt.TakeButtonHits(kLeftButton) != 0) return 1;
  if (g.rt.IsPadButtonHeld(kPadButtonThrow, 0) != 0) return 1;
  return 0;
}

}  // namespace darts
