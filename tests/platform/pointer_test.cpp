#include "platform/pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace darts {
namespace {

struct BoxCase {
  const char* name;
  int outW, outH;
  Letterbox box;
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, LargestCentredRectangleOfFourToThree) {
  const BoxCase& c = GetParam();
  Letterbox b = FitLetterbox(c.outW, c.outH, 800, 600);
  EXPECT_EQ(b.x, c.box.x);
  EXPECT_EQ(b.y, c.box.y);
  EXPECT_EQ(b.w, c.box.w);
  EXPECT_EQ(b.h, c.box.h);
}

INSTANTIATE_TEST_SUITE_P(Pointer, LetterboxFit,
                         ::testing::Values(BoxCase{"Same", 800, 600, {0, 0, 800, 600}},
                                           BoxCase{"Double", 1600, 1200, {0, 0, 1600, 1200}},
                                           BoxCase{"Wide", 1920, 1080, {240, 0, 1440, 1080}},
                                           BoxCase{"Tall", 1280, 1024, {0, 32, 1280, 960}},
                                           BoxCase{"OddSizes", 1366, 768, {171, 0, 1024, 768}},
                                           BoxCase{"Smaller", 640, 480, {0, 0, 640, 480}},
                                           BoxCase{"Empty", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The aim puts the pointer back to the centre every frame and reads how far
// it moved. Any error in the round trip through window pixels would push
// the aim in every frame, so the warp must read back exactly.
class WarpRoundTrip : public ::testing::TestWithParam<BoxCase> {};

TEST_P(WarpRoundTrip, TheWarpsOwnMotionReadsBackExactly) {
  PointerTracker p(800, 600);
  p.SetWindowSize(GetParam().outW, GetParam().outH);
  for (int i = 0; i < 800; ++i) {
    int x = i;
    int y = i * 599 / 799;
    int wx = 0;
    int wy = 0;
    p.Warp(x, y, &wx, &wy);
    p.MoveTo(wx, wy);  // the motion event the warp causes
    ASSERT_EQ(p.X(), x) << "window " << wx;
    ASSERT_EQ(p.Y(), y) << "window " << wy;
  }
}

INSTANTIATE_TEST_SUITE_P(Pointer, WarpRoundTrip,
                         ::testing::Values(BoxCase{"Same", 800, 600, {}},
                                           BoxCase{"Wide", 1920, 1080, {}},
                                           BoxCase{"OddScale", 1366, 768, {}},
                                           BoxCase{"Smaller", 640, 480, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointerTracker, MotionAwayFromTheWarpReadsItsDirection) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1920, 1080);  // 1.8 window pixels to a logical one
  int wx = 0;
  int wy = 0;
  p.Warp(400, 300, &wx, &wy);
  p.MoveTo(wx + 4, wy);
  EXPECT_GT(p.X(), 400);
  EXPECT_EQ(p.Y(), 300);
  p.Warp(400, 300, &wx, &wy);
  p.MoveTo(wx - 2, wy - 2);
  EXPECT_LT(p.X(), 400);
  EXPECT_LT(p.Y(), 300);
}

// A one-pixel move of the system pointer off the warped pixel must read as
// a move that way on both sides, at every scale: the aim pushes by the
// direction of the motion, and a scale where one side swallows small moves
// would push slow mouse motion one way only.
class SmallestMove : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SmallestMove, OneWindowPixelEitherWayFromTheWarpMovesTheLogicalPoint) {
  PointerTracker p(800, 600);
  p.SetWindowSize(GetParam().outW, GetParam().outH);
  struct Move {
    int dx, dy, sx, sy;  // window motion and the sign it must read as
  } moves[] = {{1, 0, 1, 0}, {-1, 0, -1, 0}, {0, 1, 0, 1}, {0, -1, 0, -1}, {1, -1, 1, -1}};
  for (const Move& m : moves) {
    int wx = 0;
    int wy = 0;
    p.Warp(400, 300, &wx, &wy);
    p.MoveTo(wx + m.dx, wy + m.dy);
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(p.X() - 400), m.sx) << "move " << m.dx << "," << m.dy;
    EXPECT_EQ(sign(p.Y() - 300), m.sy) << "move " << m.dx << "," << m.dy;
  }
  // Back on the warped pixel it reads the warped point again.
  int wx = 0;
  int wy = 0;
  p.Warp(400, 300, &wx, &wy);
  p.MoveTo(wx + 1, wy);
  p.MoveTo(wx, wy);
  EXPECT_EQ(p.X(), 400);
  EXPECT_EQ(p.Y(), 300);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, SmallestMove,
    ::testing::Values(BoxCase{"Same", 800, 600, {}}, BoxCase{"Xga", 1024, 768, {}},
                      BoxCase{"FullHd", 1920, 1080, {}}, BoxCase{"Double", 1600, 1200, {}},
                      BoxCase{"OddScale", 1366, 768, {}}, BoxCase{"FourK", 3840, 2160, {}},
                      BoxCase{"Smaller", 640, 480, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A move straight up, down or sideways off the warped pixel changes only its
// own coordinate: the other still reads the warped point, or a vertical
// mouse motion would push the aim sideways in every frame.
class StraightMove : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StraightMove, LeavesTheOtherCoordinateOnTheWarpedPoint) {
  PointerTracker p(800, 600);
  p.SetWindowSize(GetParam().outW, GetParam().outH);
  for (int d : {-7, -3, -1, 1, 3, 7}) {
    int wx = 0;
    int wy = 0;
    p.Warp(400, 300, &wx, &wy);
    p.MoveTo(wx, wy + d);
    EXPECT_EQ(p.X(), 400) << "vertical move " << d;
    p.Warp(400, 300, &wx, &wy);
    p.MoveTo(wx + d, wy);
    EXPECT_EQ(p.Y(), 300) << "horizontal move " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(Pointer, StraightMove,
                         ::testing::Values(BoxCase{"Xga", 1024, 768, {}},
                                           BoxCase{"FullHd", 1920, 1080, {}},
                                           BoxCase{"Smaller", 640, 480, {}},
                                           BoxCase{"Quarter", 200, 150, {}},
                                           BoxCase{"Tiny", 320, 256, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointerTracker, WindowPixelsMapIntoTheLetterbox) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1920, 1080);
  p.MoveTo(240, 0);  // top-left pixel of the picture
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
  p.MoveTo(240 + 1439, 1079);  // bottom-right pixel
  EXPECT_EQ(p.X(), 799);
  EXPECT_EQ(p.Y(), 599);
  p.MoveTo(960, 540);  // the centre
  EXPECT_EQ(p.X(), 400);
  EXPECT_EQ(p.Y(), 300);
}

TEST(PointerTracker, TheBarsClampToTheScreenEdge) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1920, 1080);
  p.MoveTo(10, 500);  // in the left bar
  EXPECT_EQ(p.X(), 0);
  p.MoveTo(1910, 500);  // in the right bar
  EXPECT_EQ(p.X(), 799);
  p.MoveTo(-50, -50);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
}

TEST(PointerTracker, RelativeMotionSumsFromTheWarpedPoint) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1600, 1200);  // two window pixels to a logical one
  p.SetRelative(true);
  p.Warp(400, 300, nullptr, nullptr);
  p.MoveBy(6, -4);
  EXPECT_EQ(p.X(), 403);
  EXPECT_EQ(p.Y(), 298);
  // Half-pixel steps add up rather than being lost one by one.
  p.Warp(400, 300, nullptr, nullptr);
  for (int i = 0; i < 4; ++i) p.MoveBy(1, 0);
  EXPECT_EQ(p.X(), 402);
  for (int i = 0; i < 4; ++i) p.MoveBy(-1, 0);
  EXPECT_EQ(p.X(), 400);
}

TEST(PointerTracker, RelativeMotionAnswersAtOnceInEitherDirection) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1920, 1080);
  p.SetRelative(true);
  p.Warp(400, 300, nullptr, nullptr);
  p.MoveBy(1, 0);  // 0.56 of a logical pixel
  EXPECT_EQ(p.X(), 401);
  p.Warp(400, 300, nullptr, nullptr);
  p.MoveBy(-1, 0);
  EXPECT_EQ(p.X(), 399);
}

TEST(PointerTracker, RelativeMotionStopsAtTheEdges) {
  PointerTracker p(800, 600);
  p.SetWindowSize(800, 600);
  p.SetRelative(true);
  p.Warp(10, 10, nullptr, nullptr);
  p.MoveBy(-1000, -1000);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
  p.MoveBy(5, 5);
  EXPECT_EQ(p.X(), 5);
  p.MoveBy(5000, 5000);
  EXPECT_EQ(p.X(), 799);
  EXPECT_EQ(p.Y(), 599);
}

TEST(PointerTracker, AResizeForgetsTheWarpedPixel) {
  PointerTracker p(800, 600);
  p.SetWindowSize(1920, 1080);
  int wx = 0;
  int wy = 0;
  p.Warp(100, 100, &wx, &wy);
  p.SetWindowSize(800, 600);
  p.MoveTo(wx, wy);  // now an ordinary position of the new window
  EXPECT_EQ(p.X(), wx);
  EXPECT_EQ(p.Y(), wy);
}

}  // namespace
}  // namespace darts
