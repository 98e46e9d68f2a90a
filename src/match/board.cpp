#include "match/board.h"

#include <cstdint>

#include "game.h"
#include "platform/services.h"

namespace darts {

namespace {

constexpr int kCentreX = 400;
constexpr int kCentreY = 300;

// Ring edges by whole-pixel distance from the centre.
constexpr int kBullWire = 10;
constexpr int kOuterBullWire = 22;
constexpr int kTrebleInnerWire = 107;
constexpr int kTrebleOuterWire = 119;
constexpr int kDoubleInnerWire = 197;
constexpr int kDoubleOuterWire = 209;
constexpr int kBoardEdge = 276;  // the number ring ends here
// Radial wires run from the outer bull's wire to 10 pixels into the
// number ring.
constexpr int kRadialWireOuter = 218;

// The sector numbers counter-clockwise from straight down; sector k covers
// the whole degrees above wire 9 + 18(k - 1) up to the next wire, sector 0
// the degrees 0 to 8 (and 352 to 359 wrap back onto the 3).
constexpr int kSectorNumbers[21] = {3, 17, 2, 15, 10, 6, 13, 4, 18, 1, 20,
                                    5, 12, 9, 14, 11, 8, 16, 7, 19, 3};

std::int64_t AbsDifference(int a, int b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d < 0 ? -d : d;
}

bool IsRadialWire(int a) { return a % 18 == 9; }

int SectorNumber(int a) {
  int n = kSectorNumbers[0];
  for (int k = 0; k < 20; ++k) {
    if (a > 9 + 18 * k) n = kSectorNumbers[k + 1];
  }
  return n;
}

}  // namespace

int DistanceInt(int x1, int y1, int x2, int y2) {
  // Differences in 64 bits and squares as reals, so that points far off
  // the screen cannot overflow into a small distance. Squares of whole
  // numbers below 2^26 are exact, so every on-board distance is the
  // largest whole number not above the true one.
  const double dx = static_cast<double>(AbsDifference(x1, x2));
  const double dy = static_cast<double>(AbsDifference(y1, y2));
  return TruncateToInt(SquareRoot(RaisePower(dx, 2.0) + RaisePower(dy, 2.0)));
}

int AngleOf(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // Horizontal difference first, so 0 degrees points down the screen.
  int a = TruncateToInt(ArcTangent2Deg(dx, dy));
  if (a < 0) a += 360;
  return a;
}

int ScoreAt(Game& g, int x, int y) {
  MatchState& m = g.match;
  m.LastHitDouble = 0;
  m.LastHitTreble = 0;
  m.LastHitBull = 0;
  int result = 0;

  const int d = DistanceInt(kCentreX, kCentreY, x, y);
  const int a = AngleOf(kCentreX, kCentreY, x, y);

  const bool onRadialWire = IsRadialWire(a) && d >= kOuterBullWire && d <= kRadialWireOuter;
  const bool onRingWire = d == kBullWire || d == kOuterBullWire || d == kTrebleInnerWire ||
                          d == kTrebleOuterWire || d == kDoubleInnerWire || d == kDoubleOuterWire;
  if (onRadialWire || onRingWire || d > kBoardEdge) {
    result = -1;
  } else if (d > kOuterBullWire && d < kDoubleOuterWire) {
    const int n = SectorNumber(a);
    result = n;
    if (d > kTrebleInnerWire && d < kTrebleOuterWire) {
      result = 3 * n;
      m.LastHitTreble = 1;
    }
    if (d > kDoubleInnerWire && d < kDoubleOuterWire) {
      result = 2 * n;
      m.LastHitDouble = 1;
    }
  } else if (d < kOuterBullWire) {
    result = 25;
    if (d < kBullWire) {
      result = 50;
      m.LastHitDouble = 1;
      m.LastHitBull = 1;
    }
  }
  // Anything else lies in the number ring and scores 0.

  FlushMemory(g);
  return result;
}

}  // namespace darts
