/*
 * Runs UpdateHumanAim and ThrowPressed frame by frame on a headless screen and pins the aim to
 * exact float values. A case sets a start with Place, feeds keys, joystick or pointer motion
 * through rt, updates, and compares the fields of g.match. The expected numbers together describe
 * the motion: a push of 1 a frame, sideways friction of 0.25, a downward pull of 0.1 when falling
 * and 0.2 when rising, a top speed of 6, and bounces at the edges of 0..720 by 0..520. Cases
 * within a test share one game, so input held by one must be released before the next.
 */
#include "match/human_aim.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless.h"
#include "game.h"

namespace darts {
namespace {

class HumanAimTest : public ::testing::Test {
 protected:
  // The pointer starts at (400, 300), the centre of the 800x600 screen, because motion is measured
  // from there; any other start would count as a push in the first update.
  HumanAimTest()
      : backend(new HeadlessBackend), rt(std::unique_ptr<HeadlessBackend>(backend)), g(rt) {
    rt.OpenScreen(800, 600, 32, 60, 2);
    rt.SetPointerPosition(400, 300);
    Place(400, 300, 0, 0);
  }

  // Sets position and speed together, so that no speed is carried over from an earlier case. Held
  // keys, the joystick and the pointer are left as they are.
  void Place(float x, float y, float vx, float vy) {
    g.match.AimX = x;
    g.match.AimY = y;
    g.match.AimVelX = vx;
    g.match.AimVelY = vy;
  }

  // Members are initialised in the order they are declared: the raw pointer must exist before rt
  // takes ownership of it, and g needs a finished rt. Keep these three in this order.
  HeadlessBackend* backend;  // owned by rt
  Runtime rt;
  Game g;
};

// The tables fill this by position, so the order x, y, vx, vy must not change.
struct AimState {
  float x, y, vx, vy;
};

// Compares with EXPECT_EQ, not with a tolerance. Literals such as 300.30002f hold the float
// rounding of the running sums, so even reordering the arithmetic in UpdateHumanAim can fail these
// checks.
void ExpectState(const Game& g, const AimState& s) {
  EXPECT_EQ(g.match.AimX, s.x);
  EXPECT_EQ(g.match.AimY, s.y);
  EXPECT_EQ(g.match.AimVelX, s.vx);
  EXPECT_EQ(g.match.AimVelY, s.vy);
}

// The first update leaves x at 400 although the speed becomes 0.5: the creep is set after the
// sideways move and shows one frame later. The pull acts before the vertical move, so y changes at
// once.
TEST_F(HumanAimTest, FromRestWithNoInputCreepsRightAndFallsToTheBottom) {
  UpdateHumanAim(g);
  ExpectState(g, {400.0f, 300.1f, 0.5f, 0.1f});
  UpdateHumanAim(g);
  ExpectState(g, {400.5f, 300.30002f, 0.5f, 0.2f});

  int frame = 2;
  // Two updates have already run, so the count goes on from 2. The limit of 200 ends the loop if
  // the aim never reaches the bottom.
  while (g.match.AimY < 520.0f && frame < 200) {
    UpdateHumanAim(g);
    ++frame;
  }
  // The fall speed grows by 0.1 a frame to 6 in 60 frames, which covers about 183 and brings y to
  // 483. The remaining 37 take seven more frames at 6, the last one cut off at 520.
  EXPECT_EQ(frame, 67);
  EXPECT_EQ(g.match.AimY, 520.0f);
  EXPECT_EQ(g.match.AimVelY, -3.0f);  // 6 reversed at half the speed
  // 66 moves of 0.5, since the first of the 67 frames does not move x.
  EXPECT_EQ(g.match.AimX, 433.0f);
}

// Three frames with no input from a given start, mostly at or near an
// edge of the area.
TEST_F(HumanAimTest, DriftsAndBouncesWithNoInput) {
  // The three entries of frames are successive states of one run, each the start of the next.
  struct Case {
    const char* what;
    AimState start;
    AimState frames[3];
  };
  // The right and bottom edges return half the speed, the left and top edges three quarters. For
  // "right edge fast", friction takes 5 to 4.75, 718 + 4.75 passes 720, so x stops there and the
  // speed becomes -2.375. For "left edge", -2 slows to -1.75 and then -1.5, which would put x at
  // -0.25; it is held at 0 and leaves at 1.125. In the corner both axes bounce in the same frame,
  // each from its own speed.
  const Case cases[] = {
      {"right edge",
       {720, 300, 0.5f, 0},
       {{720.0f, 300.1f, 0.5f, 0.1f},
        {720.0f, 300.30002f, 0.5f, 0.2f},
        {720.0f, 300.6f, 0.5f, 0.3f}}},
      {"right edge fast",
       {718, 300, 5, 0},
       {{720.0f, 300.1f, -2.375f, 0.1f},
        {717.875f, 300.30002f, -2.125f, 0.2f},
        {716.0f, 300.6f, -1.875f, 0.3f}}},
      {"right edge at a speed of many digits",
       {716, 300, 5.1f, 0},
       {{720.0f, 300.1f, -2.4249997f, 0.1f},
        {717.825f, 300.30002f, -2.1749997f, 0.2f},
        {715.9f, 300.6f, -1.9249997f, 0.3f}}},
      {"left edge",
       {3, 300, -2, 0},
       {{1.25f, 300.1f, -1.75f, 0.1f},
        {0.0f, 300.30002f, 1.125f, 0.2f},
        {0.875f, 300.6f, 0.875f, 0.3f}}},
      {"top edge",
       {400, 2, 0.5f, -5},
       {{400.5f, 0.0f, 0.5f, 3.6000001f}, {401.0f, 3.7f, 0.5f, 3.7f}, {401.5f, 7.5f, 0.5f, 3.8f}}},
      {"bottom edge",
       {400, 517, 0.5f, 5},
       {{400.5f, 520.0f, 0.5f, -2.5499997f},
        {401.0f, 517.65f, 0.5f, -2.35f},
        {401.5f, 515.5f, 0.5f, -2.15f}}},
      {"rising slowly: the pull stops at 0",
       {400, 300, 0.5f, -0.1f},
       {{400.5f, 300.0f, 0.5f, 0.0f},
        {401.0f, 300.1f, 0.5f, 0.1f},
        {401.5f, 300.30002f, 0.5f, 0.2f}}},
      {"drifting left at exactly the creep speed keeps drifting left",
       {400, 300, -0.5f, 0},
       {{399.5f, 300.1f, -0.5f, 0.1f},
        {399.0f, 300.30002f, -0.5f, 0.2f},
        {398.5f, 300.6f, -0.5f, 0.3f}}},
      {"short of the top edge: no bounce until it is reached",
       {400, 5, 0.5f, -4.6f},
       {{400.5f, 0.5999999f, 0.5f, -4.4f},
        {401.0f, 0.0f, 0.5f, 3.15f},
        {401.5f, 3.25f, 0.5f, 3.25f}}},
      {"top left corner",
       {1, 1, -4, -4},
       {{0.0f, 0.0f, 2.8125f, 2.8500001f},
        {2.5625f, 2.95f, 2.5625f, 2.95f},
        {4.875f, 6.0f, 2.3125f, 3.05f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.start.x, c.start.y, c.start.vx, c.start.vy);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
      UpdateHumanAim(g);
      ExpectState(g, c.frames[frame]);
    }
  }
}

// Only the direction of the pointer's motion counts, never its size; the
// pointer goes back to the screen centre every frame.
TEST_F(HumanAimTest, PointerMotionIsAFullPushWhateverItsSize) {
  struct Case {
    int dx, dy;
    AimState after;
  };
  // Upward motion gives -0.8 rather than -1 because the rising pull of 0.2 is added in the same
  // frame; downward motion gives 1.1. Sideways the speed stays at a full 1, as friction acts only
  // above 1.
  const Case cases[] = {
      {-1, 0, {399.0f, 300.1f, -1.0f, 0.1f}},
      {-100, 0, {399.0f, 300.1f, -1.0f, 0.1f}},
      {1, 0, {401.0f, 300.1f, 1.0f, 0.1f}},
      {300, 0, {401.0f, 300.1f, 1.0f, 0.1f}},
      {0, -1, {400.0f, 299.2f, 0.5f, -0.79999995f}},
      {0, -250, {400.0f, 299.2f, 0.5f, -0.79999995f}},
      {0, 1, {400.0f, 301.1f, 0.5f, 1.1f}},
      {-7, 9, {399.0f, 301.1f, -1.0f, 1.1f}},
      {0, 0, {400.0f, 300.1f, 0.5f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "moved by (" << c.dx << ", " << c.dy << ")");
    Place(400, 300, 0, 0);
    rt.SetPointerPosition(400 + c.dx, 300 + c.dy);
    UpdateHumanAim(g);
    ExpectState(g, c.after);
    // MouseDX and MouseDY keep the measured distance, while the speed uses only its sign.
    EXPECT_EQ(g.match.MouseDX, c.dx);
    EXPECT_EQ(g.match.MouseDY, c.dy);
    EXPECT_EQ(rt.GetPointerX(), 400);
    EXPECT_EQ(rt.GetPointerY(), 300);
    // Checks that the update itself moved the pointer back through the backend; without that, one
    // movement would count again in the next frame.
    EXPECT_EQ(backend->LastWarpX(), 400);
    EXPECT_EQ(backend->LastWarpY(), 300);
  }
}

// Pushes held over frames from rest: the friction and the pull act unless
// the joystick (at least a quarter of the way), the arrow key and the
// pointer all push the same way at once.
TEST_F(HumanAimTest, HeldInputsFromRest) {
  struct Case {
    const char* what;
    int key;        // held arrow, 0 for none
    int pointerDX;  // pointer motion in every frame
    int pointerDY;
    float padX, padY;
    std::vector<float> vx;
    std::vector<float> vy;
  };
  // The sideways creep expected in every frame of a case with no horizontal push.
  const std::vector<float> creep(9, 0.5f);
  const std::vector<float> fall = {0.1f, 0.2f,        0.3f,       0.4f,      0.5f,
                                   0.6f, 0.70000005f, 0.8000001f, 0.9000001f};
  // Each frame adds 1 and then takes off 0.25 once the speed is above 1: 1, 1.75, 2.5. From 5.5
  // the result is 6.25, held to 6. The limit has to come after the friction, or a held arrow would
  // settle at 5.75.
  const std::vector<float> rightWithFriction = {1.0f,  1.75f, 2.5f, 3.25f, 4.0f,
                                                4.75f, 5.5f,  6.0f, 6.0f};
  const std::vector<float> rightFull = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 6.0f, 6.0f, 6.0f};
  const std::vector<float> leftWithFriction = {-1.0f,  -1.75f, -2.5f, -3.25f, -4.0f,
                                               -4.75f, -5.5f,  -6.0f, -6.0f};
  const std::vector<float> leftFull = {-1.0f, -2.0f, -3.0f, -4.0f, -5.0f,
                                       -6.0f, -6.0f, -6.0f, -6.0f};
  const std::vector<float> upWithPull = {-0.79999995f, -1.5999999f, -2.4f, -3.2000003f, -4.0000005f,
                                         -4.8000007f,  -5.600001f,  -6.0f, -6.0f};
  const std::vector<float> downWithPull = {1.1f, 2.1999998f, 3.2999997f, 4.3999996f, 5.4999995f,
                                           6.0f, 6.0f,       6.0f,       6.0f};
  // Pushes from several devices do not add up: two or three together still give 1 a frame. The
  // joystick pushes only beyond half way, yet from a quarter on it counts towards the three that
  // switch off friction and pull, so 0.25 changes the result without pushing by itself.
  const Case cases[] = {
      {"right arrow", kKeyRight, 0, 0, 0, 0, rightWithFriction, fall},
      {"right arrow and pointer", kKeyRight, 1, 0, 0, 0, rightWithFriction, fall},
      {"joystick alone", 0, 0, 0, 1.0f, 0, rightWithFriction, fall},
      {"right arrow and joystick", kKeyRight, 0, 0, 1.0f, 0, rightWithFriction, fall},
      {"joystick and pointer", 0, 1, 0, 1.0f, 0, rightWithFriction, fall},
      {"all three, joystick 0.3", kKeyRight, 1, 0, 0.3f, 0, rightFull, fall},
      {"all three, joystick a quarter", kKeyRight, 1, 0, 0.25f, 0, rightFull, fall},
      {"all three, joystick under a quarter", kKeyRight, 1, 0, 0.2f, 0, rightWithFriction, fall},
      {"joystick at exactly half: no push", 0, 0, 0, 0.5f, 0, creep, fall},
      {"joystick up at exactly half: no push", 0, 0, 0, 0, -0.5f, creep, fall},
      {"left arrow", kKeyLeft, 0, 0, 0, 0, leftWithFriction, fall},
      {"left arrow and joystick", kKeyLeft, 0, 0, -1.0f, 0, leftWithFriction, fall},
      {"all three left, joystick a quarter", kKeyLeft, -1, 0, -0.25f, 0, leftFull, fall},
      {"up arrow", kKeyUp, 0, 0, 0, 0, creep, upWithPull},
      {"up arrow and joystick", kKeyUp, 0, 0, 0, -1.0f, creep, upWithPull},
      {"down arrow", kKeyDown, 0, 0, 0, 0, creep, downWithPull},
      {"down arrow and pointer", kKeyDown, 0, 1, 0, 0, creep, downWithPull},
      {"joystick and pointer down", 0, 0, 1, 0, 1.0f, creep, downWithPull},
      {"all three down, joystick a quarter",
       kKeyDown,
       0,
       1,
       0,
       0.25f,
       creep,
       {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 6.0f, 6.0f, 6.0f}},
      {"all three up, joystick at half",
       kKeyUp,
       0,
       -1,
       0,
       -0.5f,
       creep,
       {-1.0f, -2.0f, -3.0f, -4.0f, -5.0f, -6.0f, -6.0f, -6.0f, -6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(400, 300, 0, 0);
    rt.SetPad(true, c.padX, c.padY, 0);
    if (c.key != 0) rt.KeyDown(c.key);
    // vx sets the number of frames and vy is read with the same index, so both lists need the same
    // length. In nine frames the aim moves at most about 40, too little to meet an edge.
    for (std::size_t frame = 0; frame < c.vx.size(); ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
      // Set anew in each frame, because the update puts the pointer back at the centre.
      rt.SetPointerPosition(400 + c.pointerDX, 300 + c.pointerDY);
      UpdateHumanAim(g);
      EXPECT_EQ(g.match.AimVelX, c.vx[frame]);
      EXPECT_EQ(g.match.AimVelY, c.vy[frame]);
    }
    // Key and joystick are let go here, or they would push in the next case too.
    if (c.key != 0) rt.KeyUp(c.key);
    rt.SetPad(false, 0, 0, 0);
  }
}

// Released at full speed, the aim slows by the friction step to 1 after 20
// frames and keeps that speed from then on.
TEST_F(HumanAimTest, ReleasingTheRightArrowAtFullSpeed) {
  rt.KeyDown(kKeyRight);
  // Eight frames are what the arrow needs to reach 6 against the friction.
  for (int frame = 0; frame < 8; ++frame) UpdateHumanAim(g);
  ASSERT_EQ(g.match.AimVelX, 6.0f);
  rt.KeyUp(kKeyRight);
  for (int frame = 1; frame <= 30; ++frame) {
    UpdateHumanAim(g);
    // Frame 1 gives 5.75, frame 19 gives 1.25 and frame 20 gives 1. Multiples of 0.25 are exact in
    // a float, so the comparison can be exact.
    const float expected = frame < 20 ? 6.0f - 0.25f * frame : 1.0f;
    EXPECT_EQ(g.match.AimVelX, expected) << "frame " << frame;
  }
}

TEST_F(HumanAimTest, ThrowSignals) {
  // Nothing pressed: never a throw.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(ThrowPressed(g), 0);

  // Space and a click in the same frame: space answers, the click waits.
  rt.KeyDown(kKeySpace);
  rt.ButtonDown(1);
  EXPECT_EQ(ThrowPressed(g), 1);
  // Zero hits left shows that ThrowPressed used up the space hit. The next check takes the click
  // as well, so the second round starts with nothing waiting.
  EXPECT_EQ(rt.TakeKeyHits(kKeySpace), 0);
  EXPECT_EQ(rt.TakeButtonHits(1), 1);
  rt.KeyUp(kKeySpace);
  rt.ButtonUp(1);

  // The waiting click signals the next throw, and then nothing is left.
  rt.KeyDown(kKeySpace);
  rt.ButtonDown(1);
  EXPECT_EQ(ThrowPressed(g), 1);
  EXPECT_EQ(ThrowPressed(g), 1);
  EXPECT_EQ(ThrowPressed(g), 0);
  rt.KeyUp(kKeySpace);
  rt.ButtonUp(1);

  // A held joystick button with index 1 signals every time it is asked.
  rt.SetPad(true, 0, 0, 1u << 1);
  // The button is read as a held state, not as a counted hit, so asking does not use it up.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(ThrowPressed(g), 1);
  rt.SetPad(true, 0, 0, 1u << 0);  // the button with index 0 is not the throw
  EXPECT_EQ(ThrowPressed(g), 0);
}

}  // namespace
}  // namespace darts
