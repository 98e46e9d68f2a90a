/*
 * Sorts pixel offsets into beds, wires and scores by whole-number distance and angle, and
 * estimates by sampling how much of a pixel a wire or disc covers. ClassifyBoardPoint passes the
 * results of BoardDistance and BoardAngle through the sector tables. WireCoverage reads the same
 * radii as continuous bands, so a changed radius moves both the scoring and the smoothing.
 */
#include "board_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common.h"

namespace resgen {

namespace {

constexpr double kDegToRad = M_PI / 180.0;
constexpr int kRingWires[6] = {10, 22, 107, 119, 197, 209};
constexpr int kRadialWireInner = 22;
constexpr int kRadialWireOuter = 218;
constexpr int kBoardEdge = 276;

// Sector numbers counter-clockwise from straight down: the number above each
// radial wire direction 9 + 18(k - 1); entry 0 covers 0 to 8 degrees.
constexpr int kNumbersFromDown[21] = {3, 17, 2, 15, 10, 6, 13, 4, 18, 1, 20,
                                      5, 12, 9, 14, 11, 8, 16, 7, 19, 3};

// The last boundary passed wins: a = 180 is beyond 171 (k = 9), which gives entry 10, the 20.
// Degrees 352 to 359 reach the final entry, which repeats the 3 to close the circle.
int SectorNumber(int a) {
  int n = kNumbersFromDown[0];
  for (int k = 0; k < 20; ++k) {
    if (a > 9 + 18 * k) n = kNumbersFromDown[k + 1];
  }
  return n;
}

int SectorIndex(int number) {
  for (int k = 0; k < 20; ++k) {
    if (kBoardNumbers[k] == number) return k;
  }
  return -1;
}

bool IsRingWire(int d) {
  for (int r : kRingWires) {
    if (d == r) return true;
  }
  return false;
}

// The continuous wire bands at one sample point.
bool SampleOnWire(double fx, double fy) {
  const double r = std::sqrt(fx * fx + fy * fy);
  for (int w : kRingWires) {
    if (r >= w && r < w + 1) return true;
  }
  if (r < kRadialWireInner || r >= kRadialWireOuter + 1) return false;
  // BoardAngle truncates toward zero, so wires on the left mirror those on the right: -9.4 degrees
  // becomes 351. The absolute angle lets one band serve both sides.
  const double t = std::fabs(std::atan2(fx, fy)) / kDegToRad;
  const double m = std::fmod(t, 18.0);
  const double offPx = std::fabs(m - 9.5) * kDegToRad * r;
  // Below a radius of about 57, half a degree is narrower than half a pixel, so the half pixel
  // takes over.
  const double halfWidthPx = std::max(0.5 * kDegToRad * r, 0.5);
  return offPx < halfWidthPx;
}

}  // namespace

int BoardDistance(int dx, int dy) {
  const double x = std::abs(dx);
  const double y = std::abs(dy);
  return static_cast<int>(std::sqrt(x * x + y * y));
}

int BoardAngle(int dx, int dy) {
  int a =
      static_cast<int>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) / kDegToRad);
  if (a < 0) a += 360;
  return a;
}

BoardSpot ClassifyBoardPoint(int dx, int dy) {
  const int d = BoardDistance(dx, dy);
  const int a = BoardAngle(dx, dy);
  if (d > kBoardEdge) return {Bed::kOff, -1, -1};
  // Tested before the rings, so a point where both kinds of wire cross counts as radial.
  if (a % 18 == 9 && d >= kRadialWireInner && d <= kRadialWireOuter) {
    return {Bed::kRadialWire, -1, -1};
  }
  if (d < kRingWires[0]) return {Bed::kBull, -1, 50};
  // Distance 10 fits neither bull test and falls through to IsRingWire.
  if (d < kRingWires[1] && d > kRingWires[0]) return {Bed::kOuterBull, -1, 25};
  const int n = SectorNumber(a);
  const int sector = SectorIndex(n);
  if (IsRingWire(d)) return {Bed::kRingWire, sector, -1};
  // Ring distances are gone by now, so upper bounds suffice. Offset (0, -110) has d = 110 and a =
  // 180: treble 20, scoring 60.
  if (d < kRingWires[2]) return {Bed::kInnerSingle, sector, n};
  if (d < kRingWires[3]) return {Bed::kTreble, sector, 3 * n};
  if (d < kRingWires[4]) return {Bed::kOuterSingle, sector, n};
  if (d < kRingWires[5]) return {Bed::kDouble, sector, 2 * n};
  return {Bed::kNumberRing, sector, 0};
}

double WireCoverage(int dx, int dy) {
  constexpr int kSub = 6;
  int hits = 0;
  for (int j = 0; j < kSub; ++j) {
    for (int i = 0; i < kSub; ++i) {
      const double fx = dx + (i + 0.5) / kSub - 0.5;
      const double fy = dy + (j + 0.5) / kSub - 0.5;
      if (SampleOnWire(fx, fy)) ++hits;
    }
  }
  return static_cast<double>(hits) / (kSub * kSub);
}

double DiscCoverage(int dx, int dy, double radius) {
  const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  // A pixel's corners lie about 0.71 from its centre, so outside a margin of 1 no sampling is
  // needed.
  if (r < radius - 1.0) return 1.0;
  if (r > radius + 1.0) return 0.0;
  constexpr int kSub = 8;
  int hits = 0;
  for (int j = 0; j < kSub; ++j) {
    for (int i = 0; i < kSub; ++i) {
      const double fx = dx + (i + 0.5) / kSub - 0.5;
      const double fy = dy + (j + 0.5) / kSub - 0.5;
      if (fx * fx + fy * fy < radius * radius) ++hits;
    }
  }
  return static_cast<double>(hits) / (kSub * kSub);
}

}  // namespace resgen
