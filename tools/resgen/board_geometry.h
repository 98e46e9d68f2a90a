#pragma once
// The scoring geometry of the match board, pixel by pixel, for painting the
// board art. A pixel of a 549 x 549 board picture at offset (dx, dy) from the
// picture's pixel (274, 274) lands on screen at the same offset from the board
// centre, so it is classified by the same whole-pixel rules the game scores
// with: d = floor(sqrt(dx^2 + dy^2)) and the whole degree a = trunc(atan2(dx,
// dy)), 0 pointing down, 90 right, 180 up.

namespace resgen {

constexpr int kBoardArtSize = 549;
constexpr int kBoardArtCentre = 274;  // the picture pixel on the board centre

enum class Bed {
  kBull,
  kOuterBull,
  kInnerSingle,
  kTreble,
  kOuterSingle,
  kDouble,
  kNumberRing,
  kRingWire,
  kRadialWire,
  kOff,
};

struct BoardSpot {
  Bed bed;
  // Sector 0 to 19 clockwise from the 20 (index into kBoardNumbers), or -1
  // for the bulls, the radial wires and off the board.
  int sector;
  // What a dart there scores: 50, 25, 1 to 60, 0 in the number ring, -1 for
  // a wire or off the board.
  int score;
};

// Whole-pixel distance and whole-degree direction of an offset, exactly as
// the game computes them.
int BoardDistance(int dx, int dy);
int BoardAngle(int dx, int dy);

// The bed under the pixel at offset (dx, dy) from the board centre.
BoardSpot ClassifyBoardPoint(int dx, int dy);

// Fraction (0..1) of the pixel at offset (dx, dy) that a wire covers when the
// wires are seen as continuous bands: the ring wires as the distance bands
// [R, R + 1), the radial wires as the direction bands [9 + 18k, 10 + 18k)
// degrees, drawn at least one pixel wide so that they stay continuous near the
// bull where that band is thinner than a pixel. Used only to anti-alias the
// wires onto the neighbouring beds; which pixels are wire is decided by
// ClassifyBoardPoint alone.
double WireCoverage(int dx, int dy);

// Fraction of the pixel inside the circle of the given radius about the
// board centre.
double DiscCoverage(int dx, int dy, double radius);

}  // namespace resgen
