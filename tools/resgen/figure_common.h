#pragma once
// The figure art: the six hand designs and ten dart designs, each defined
// once here and drawn by every view (the throw strips, the flight strips,
// the previews and the pointer).

#include <cstdint>

#include "common.h"

namespace resgen {
namespace fig {

// ---- dart designs

enum class FlightShape { kStandard, kSlim, kKite, kPear, kHeart, kFantail, kShield, kDiamond };
enum class FlightPattern {
  kPlain,
  kBorder,
  kStripe,
  kStripes,
  kSplit,
  kDot,
  kChevron,
  kStar,
  kFlame,
  kBands
};
enum class Metal { kSilver, kGold, kBlack, kCopper, kBlue };

struct tDartDesign {
  FlightShape shape;
  FlightPattern pattern;
  Rgb flight;   // main colour of the flight
  Rgb flight2;  // colour of its pattern
  Rgb flight3;  // second pattern colour (flame core, second band)
  Metal barrel;
  Rgb shaft;
};
constexpr int kDartDesigns = 10;
const tDartDesign& DartDesign(int n);

// ---- hand designs

struct tHandDesign {
  Rgb skin;
  Rgb sleeve;
  Rgb cuff;      // the band at the end of the sleeve
  bool female;   // slimmer fingers, painted nails, a ring
  Rgb nail;      // nail colour (natural for the men's hands)
  Rgb backdrop;  // tile colour of the previews (blue or pink)
};
constexpr int kHandDesigns = 6;
const tHandDesign& HandDesign(int n);

// ---- a small 3-D view of a dart

struct Vec3 {
  double x, y, z;
};

// Camera space: x right, y down, z into the screen. The dart's tip lies on
// the line of sight, depth lengths (dart lengths) away; scale is pixels per
// dart length at the tip's depth, so the tip lands on (tipX, tipY) and
// nearer parts look larger.
struct tDartView {
  double tipX = 0, tipY = 0;
  Vec3 axis{0, 0, -1};  // from tip to tail, unit length
  double roll = 0;      // turn of the flight about the axis, radians
  double scale = 100;   // pixels per dart length at the tip
  double depth = 50;    // distance of the tip, in dart lengths
  double line = 1.5;    // outline width in pixels
  double sink = 0;      // length of the point buried in a board; the view's
                        // tip is then where the dart enters the board
};

// Draws dart design n as seen in the view, with its dark outline.
void DrawDart(cairo_t* cr, int n, const tDartView& view);
// Fills the shadow that the dart, its tip in a wall facing the viewer,
// casts on that wall in light travelling along light; current source.
void DrawDartShadow(cairo_t* cr, int n, const tDartView& view, Vec3 light);

Vec3 Normalised(Vec3 v);

// ---- the throwing hand

// One moment of the throw, as seen over the thrower's shoulder. The hand is
// laid out around its grip: (gripX, gripY) is the screen point where thumb
// and fingers pinch the barrel.
struct tHandPose {
  double gripX = 0, gripY = 0;
  double angle = 0;       // turn of the whole hand, radians, clockwise
  double scale = 1;       // size (nearer the viewer is larger)
  double open = 0;        // 0: fingers closed on the dart, 1: open and extended
  double armTurn = 0.12;  // turn of the forearm at the wrist, radians
  // Above zero: the sleeve ends in a rounded, outlined end inside the
  // current clip, at least this many pixels clear of its edges, shortened as
  // far as it must be (as the forearm turns away from the viewer behind the
  // hand). Zero: the arm runs on out of the picture.
  double armMargin = 0;
};

// Draws hand design n in the pose. line is the outline width in pixels.
void DrawHand(cairo_t* cr, int n, const tHandPose& pose, double line);

// ---- canvas passes

// Box-filters src, an integer multiple of dst's size, into all of dst.
void Downsample(const Canvas& src, Canvas& dst);
// Blurs the alpha and colour of a canvas by a few pixels (three box passes).
void SoftBlur(Canvas& c, int radius);

Rgb MixRgb(Rgb a, Rgb b, double t);
Rgb ScaleRgb(Rgb c, double k);

}  // namespace fig
}  // namespace resgen
