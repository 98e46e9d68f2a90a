#pragma once
// The six dartboard designs and the painter that turns one into a 549 x 549
// board picture on the scoring geometry of board_geometry.h.

#include "board_geometry.h"
#include "board_image.h"
#include "common.h"

namespace resgen {

enum class NumberStyle { kShadow, kOutline, kGlow };
enum class RingFinish { kMatte, kWood, kStars, kFrost, kPinstripe };

struct BoardDesign {
  const char* name;
  Rgb darkSingle;  // singles of the even sectors (the 20, the 18, ...)
  Rgb lightSingle;
  Rgb darkBed;  // doubles and trebles of the even sectors
  Rgb lightBed;
  Rgb bull;
  Rgb outerBull;
  Rgb numberRing;
  Rgb wire;
  Rgb numberFill;     // numbers of the even sectors
  Rgb numberFillAlt;  // numbers of the odd sectors
  Rgb numberEdge;     // outline, shadow or glow core
  Rgb rim;            // bevel at the outer edge
  NumberStyle numberStyle;
  RingFinish ringFinish;
  double sisal;     // strength of the fibre texture on the beds
  double wireGlow;  // 0, or how strongly the wires light their neighbours
};

constexpr int kBoardDesignCount = 6;
const BoardDesign& BoardDesignAt(int index);

// The flat colour of a bed in a design, before any texture or light.
Rgb BedColour(const BoardDesign& design, const BoardSpot& spot);

// The match background's board backing, against which the mask-mode board
// edge is anti-aliased.
constexpr Rgb kBoardBacking{20 / 255.0, 16 / 255.0, 14 / 255.0};

enum class BoardEdge {
  kMask,  // hard alpha: opaque exactly where the board scores, edge blended into the backing
  kSoft,  // alpha is the disc's coverage, for drawing scaled or as light
};

// The finished board: bed colours, fibre texture, light, wires with shine and
// anti-aliasing, the numbers (only inside the number ring) and the rim.
Picture RenderBoard(const BoardDesign& design, BoardEdge edge);

}  // namespace resgen
