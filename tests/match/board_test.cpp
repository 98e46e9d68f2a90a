#include "match/board.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/headless.h"
#include "game.h"

namespace darts {
namespace {

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() : rt(std::make_unique<HeadlessBackend>()), g(rt) {
    rt.OpenScreen(800, 600, 32, 60, 2);
  }
  Runtime rt;
  Game g;
};

struct ScoreCase {
  int x, y;
  int score;
  int dbl, treble, bull;
};

void ExpectScores(Game& g, const ScoreCase& c) {
  // Stale flags from an earlier dart must never survive a call.
  g.match.LastHitDouble = 1;
  g.match.LastHitTreble = 1;
  g.match.LastHitBull = 1;
  EXPECT_EQ(ScoreAt(g, c.x, c.y), c.score);
  EXPECT_EQ(g.match.LastHitDouble, c.dbl);
  EXPECT_EQ(g.match.LastHitTreble, c.treble);
  EXPECT_EQ(g.match.LastHitBull, c.bull);
}

TEST_F(BoardTest, EveryRingEdgeStraightDown) {
  const ScoreCase cases[] = {
      {400, 300, 50, 1, 0, 1},  // the centre
      {400, 309, 50, 1, 0, 1}, {400, 310, -1, 0, 0, 0}, {400, 311, 25, 0, 0, 0},
      {400, 321, 25, 0, 0, 0}, {400, 322, -1, 0, 0, 0}, {400, 323, 3, 0, 0, 0},
      {400, 406, 3, 0, 0, 0},  {400, 407, -1, 0, 0, 0}, {400, 408, 9, 0, 1, 0},
      {400, 418, 9, 0, 1, 0},  {400, 419, -1, 0, 0, 0}, {400, 420, 3, 0, 0, 0},
      {400, 496, 3, 0, 0, 0},  {400, 497, -1, 0, 0, 0}, {400, 498, 6, 1, 0, 0},
      {400, 508, 6, 1, 0, 0},  {400, 509, -1, 0, 0, 0}, {400, 510, 0, 0, 0, 0},
      {400, 576, 0, 0, 0, 0},  {400, 577, -1, 0, 0, 0},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    ExpectScores(g, c);
  }
}

TEST_F(BoardTest, PointsOffTheStraightDownLine) {
  const ScoreCase cases[] = {
      {400, 187, 60, 0, 1, 0},  // treble 20, straight up
      {400, 193, -1, 0, 0, 0},  // treble ring's inner wire, straight up
      {400, 24, 0, 0, 0, 0},    // top edge of the number ring, d 276
      {400, 23, -1, 0, 0, 0},   // d 277, off the board
      {433, 508, -1, 0, 0, 0},  // radial wire 9 inside the number ring, d 210
      {436, 516, -1, 0, 0, 0},  // radial wire 9 at its outer end, d 218
      {436, 517, 0, 0, 0, 0},   // same direction at d 219: no wire
      {435, 517, 0, 0, 0, 0},   // d 219, a 9
      {368, 84, -1, 0, 0, 0},   // radial wire 189 at d 218
      {368, 83, 0, 0, 0, 0},    // and at d 219
      {404, 323, -1, 0, 0, 0},  // radial wire 9 at d 23, the inner single's edge
      {411, 311, 25, 0, 0, 0},  // on the 45 degree diagonal in the outer bull
      {415, 315, 25, 0, 0, 0},  // the same at d 21: the bulls have no radial wires
      {397, 279, 25, 0, 0, 0},  // radial direction 189 at d 21
      {450, 350, -1, 0, 0, 0},  // exactly on the diagonal, d 70, a 45
      {480, 380, -1, 0, 0, 0},  // the same wire through the treble ring, d 113
      {543, 443, -1, 0, 0, 0},  // and through the double ring, d 202
      {399, 400, 3, 0, 0, 0},   // about -0.57 degrees: truncates to 0
      {399, 350, 3, 0, 0, 0},   // about -1.15 degrees: 359
      {421, 449, 3, 0, 0, 0},   // a 8, just below the wire at 9
      {427, 448, 17, 0, 0, 0},  // a 10, just above it
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    ExpectScores(g, c);
  }
}

// For every radial wire, at about d 150 in the outer single: a point one
// degree below the wire, one on it and one a degree above it.
TEST_F(BoardTest, EitherSideOfEveryRadialWire) {
  struct WireCase {
    int wire;
    int belowX, belowY, below;
    int onX, onY;
    int aboveX, aboveY, above;
  };
  const WireCase cases[] = {
      {9, 423, 454, 3, 425, 449, 428, 451, 17},    {27, 465, 430, 17, 472, 438, 470, 429, 2},
      {45, 509, 411, 2, 511, 409, 513, 407, 15},   {63, 538, 372, 15, 530, 365, 532, 363, 10},
      {81, 549, 325, 10, 554, 323, 552, 320, 6},   {99, 554, 277, 6, 549, 275, 551, 272, 13},
      {117, 530, 235, 13, 538, 228, 529, 230, 4},  {135, 511, 191, 4, 509, 189, 507, 187, 18},
      {153, 472, 162, 18, 465, 170, 463, 168, 1},  {171, 425, 151, 1, 423, 146, 420, 148, 20},
      {189, 380, 148, 20, 377, 146, 375, 151, 5},  {207, 337, 168, 5, 331, 162, 328, 162, 12},
      {225, 293, 187, 12, 291, 189, 289, 191, 9},  {243, 271, 230, 9, 262, 228, 262, 231, 14},
      {261, 249, 272, 14, 251, 275, 246, 277, 11}, {279, 248, 320, 11, 246, 323, 251, 325, 8},
      {297, 268, 363, 8, 262, 369, 262, 372, 16},  {315, 287, 407, 16, 289, 409, 291, 411, 7},
      {333, 330, 429, 7, 328, 438, 331, 438, 19},  {351, 372, 451, 19, 375, 449, 377, 454, 3},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "wire " << c.wire);
    EXPECT_EQ(AngleOf(400, 300, c.belowX, c.belowY), c.wire - 1);
    EXPECT_EQ(AngleOf(400, 300, c.onX, c.onY), c.wire);
    EXPECT_EQ(AngleOf(400, 300, c.aboveX, c.aboveY), c.wire + 1);
    ExpectScores(g, {c.belowX, c.belowY, c.below, 0, 0, 0});
    ExpectScores(g, {c.onX, c.onY, -1, 0, 0, 0});
    ExpectScores(g, {c.aboveX, c.aboveY, c.above, 0, 0, 0});
  }
}

TEST_F(BoardTest, PointsFarOffTheScreenAreOffTheBoard) {
  // Far enough that squared differences no longer fit in 32 bits.
  const ScoreCase cases[] = {
      {40400, 40300, -1, 0, 0, 0},     {400, 300 + 46341, -1, 0, 0, 0},
      {INT_MAX, INT_MAX, -1, 0, 0, 0}, {INT_MIN, INT_MIN, -1, 0, 0, 0},
      {INT_MIN, INT_MAX, -1, 0, 0, 0}, {INT_MAX, 300, -1, 0, 0, 0},
      {-100000, 300, -1, 0, 0, 0},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    ExpectScores(g, c);
  }
}

TEST(DistanceInt, WholePartOfTheDistanceInEitherOrder) {
  struct Case {
    int x1, y1, x2, y2, d;
  };
  const Case cases[] = {
      {400, 300, 403, 304, 5},
      {0, 0, 1, 1, 1},
      {400, 300, 400, 310, 10},
      {0, 0, 7, 7, 9},  // 9.899
      {0, 0, 0, 0, 0},
      {-3, -4, 0, 0, 5},
      {0, 0, 46341, 0, 46341},                        // the square alone exceeds 32 bits
      {0, 0, 40000, 40000, 56568},                    // 56568.54
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},  // held at the largest int
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(DistanceInt(c.x1, c.y1, c.x2, c.y2), c.d);
    EXPECT_EQ(DistanceInt(c.x2, c.y2, c.x1, c.y1), c.d);
  }
}

TEST(AngleOf, WholeDegreesCounterClockwiseFromStraightDown) {
  struct Case {
    double x2, y2;
    int a;
  };
  const Case cases[] = {
      {400, 400, 0},     {500, 300, 90},  {400, 200, 180},
      {300, 300, 270},   {400, 300, 0},  // a point seen from itself
      {450, 350, 45},    {350, 250, 225}, {450, 250, 135},
      {350, 350, 315},   {399, 400, 0},  // -0.57 degrees truncates toward zero, not to 359
      {399, 350, 359},   {401, 200, 179}, {399, 200, 181},  // only straight up is 180
      {400.25, 301, 14},  // real coordinates are not rounded first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x2 << ", " << c.y2 << ")");
    EXPECT_EQ(AngleOf(400, 300, c.x2, c.y2), c.a);
  }
}

}  // namespace
}  // namespace darts
