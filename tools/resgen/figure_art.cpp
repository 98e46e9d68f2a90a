// Hands, held darts, darts in flight, their previews and the pointer.
//
// The throw strips share one timeline. Cells 23 to 18 are the aiming pose
// with a slight bob about the dart's tip, which stays on the aim point at
// (53, 14) of the 156 x 250 cell; the swing then runs 22 down to 0: the hand
// draws back towards the viewer, drives forward and up and lets go (cell 0,
// hand open). The flight strip carries on from there: the dart, seen from
// behind, flies off into the board with its point on (64, 75) of the
// 90 x 175 cell, and its last cell is the dart stuck in the board.

#include <algorithm>
#include <cmath>
#include <string>

#include "figure_common.h"
#include "modules.h"

namespace resgen {
namespace fig {
namespace {

constexpr int kHandCellW = 156, kHandCellH = 250, kHandCells = 24;
constexpr int kFlightCellW = 90, kFlightCellH = 175, kFlightCells = 25;
constexpr double kAimX = 53, kAimY = 14;      // where the held dart's tip aims
constexpr double kPointX = 64, kPointY = 75;  // where the flying dart's point is
constexpr double kArmMargin = 2;              // pixels left clear round the sleeve
// Mask-mode pictures are anti-aliased against the dark of the board and
// the wall behind them.
constexpr Rgb kBackdrop{0.16, 0.13, 0.12};

double Mix(double a, double b, double t) { return a + (b - a) * t; }

// ---- the swing

// One cell of the hand strip: where the held dart's tip is, the hand's
// turn and size, how far the fingers have opened and the wrist cocked.
// The swing plays the cells from 22 down to 0.
struct tThrowKey {
  double tipX, tipY, angle, scale, open, cock;
};

const tThrowKey kThrow[kHandCells] = {
    // 0 to 3: let go, the hand rising on past the aim point
    {46, 12, -0.22, 0.84, 1.00, 0},
    {49, 12, -0.16, 0.88, 0.80, 0},
    {51, 13, -0.10, 0.92, 0.50, 0},
    {53, 14, -0.05, 0.95, 0.18, 0},
    // 4 to 9: driving forward and up
    {53, 22, -0.045, 0.98, 0, 0.05},
    {52, 34, -0.05, 1.02, 0, 0.20},
    {51, 50, -0.055, 1.06, 0, 0.42},
    {51, 67, -0.06, 1.10, 0, 0.65},
    {51, 81, -0.06, 1.13, 0, 0.85},
    {51, 90, -0.06, 1.15, 0, 0.97},
    // 10 to 17: drawing back, down towards the viewer, and the pause there
    {51, 93, -0.06, 1.16, 0, 1.00},
    {51, 91, -0.06, 1.155, 0, 1.00},
    {51, 85, -0.06, 1.145, 0, 0.92},
    {51, 75, -0.06, 1.12, 0, 0.78},
    {51, 60, -0.06, 1.09, 0, 0.58},
    {51.5, 44, -0.058, 1.06, 0, 0.38},
    {52, 29, -0.055, 1.035, 0, 0.18},
    {52.5, 19, -0.05, 1.015, 0, 0.06},
    // 18 to 23: aiming, a gentle bob about the tip
    {53, 15, -0.045, 1.012, 0, 0.02},
    {53, 15, -0.036, 1.009, 0, 0.015},
    {53, 14.5, -0.027, 1.006, 0, 0.01},
    {53, 14, -0.018, 1.004, 0, 0.005},
    {53, 14, -0.009, 1.002, 0, 0},
    {53, 14, 0.0, 1.0, 0, 0},
};
constexpr int kLastHeldCell = 3;  // in the cells below it the dart flies free

// The held dart as it aims: tip on the aim point, tail down to the left.
tDartView HeldAimView() {
  tDartView v;
  v.tipX = kAimX;
  v.tipY = kAimY;
  v.axis = Normalised({-0.2, 0.95, -0.55});
  v.roll = 0.4;
  v.scale = 105;
  v.depth = 4;
  v.line = 1.5;
  return v;
}

// The hand's grip, in the aim pose, relative to the dart's tip.
constexpr double kGripFromTipX = 46 - kAimX, kGripFromTipY = 60 - kAimY;

tHandPose HandPoseAt(int cell) {
  const tThrowKey& k = kThrow[cell];
  tHandPose p;
  double c = std::cos(k.angle), s = std::sin(k.angle);
  p.gripX = k.tipX + k.scale * (c * kGripFromTipX - s * kGripFromTipY);
  p.gripY = k.tipY + k.scale * (s * kGripFromTipX + c * kGripFromTipY);
  p.angle = k.angle;
  p.scale = k.scale;
  p.open = k.open;
  // The forearm keeps pointing down whatever the hand's
  // turn, and the wrist bends back as the arm draws the dart back.
  p.armTurn = -k.angle * 0.75 + 0.12 - 0.15 * k.cock;
  // The sleeve ends in the picture, clear of the cell's edges.
  p.armMargin = kArmMargin;
  return p;
}

tDartView HeldViewAt(int cell) {
  const tThrowKey& k = kThrow[cell];
  tDartView v = HeldAimView();
  v.tipX = k.tipX;
  v.tipY = k.tipY;
  double c = std::cos(k.angle), s = std::sin(k.angle);
  Vec3 a = v.axis;
  // Drawn back, the dart tilts its tail towards the viewer.
  a = {c * a.x - s * a.y, s * a.x + c * a.y, a.z - 0.45 * k.cock};
  v.axis = Normalised(a);
  v.scale *= k.scale;
  v.roll += 0.08 * k.cock;
  return v;
}

// ---- the flight

// The dart on its way, k in flight-strip cells (fractions allowed; -1.5 is
// the dart as held at the aim point, 24 the dart as it sticks). The point
// stays on the line of sight and the dart shrinks as it goes. Its tail
// keeps one direction on the screen, down and a little left as in the hand:
// leaving the fingers (the hand strip's cells 2 to 0) the dart tips towards
// the line of sight, then flies on at one steady angle into the board and
// sticks at it, turning in no plane; only the flight rolls a little about
// the axis on the way.
constexpr double kLeanX = -0.36, kLeanY = 1.73;  // the held dart's lean off the line of sight
constexpr double kFlightLean = 0.42;             // in flight and stuck, as a part of the held lean
constexpr double kHeldRoll = 0.4, kStuckRoll = 0.9;  // radians

tDartView FlightView(double k, double tipX, double tipY) {
  tDartView v = HeldAimView();
  v.tipX = tipX;
  v.tipY = tipY;
  const double w = std::clamp((k + 1.5) / 25.5, 0.0, 1.0);
  const double lean = Mix(1.0, kFlightLean, std::clamp((k + 1.5) / 1.5, 0.0, 1.0));
  v.axis = Normalised({kLeanX * lean, kLeanY * lean, -1});
  // Distance grows evenly with time, so the size falls as one over it.
  double u = std::clamp((k + 1.5) / 24.5, 0.0, 1.0);
  const double nearHalf = 20.5, farHalf = 13.5;  // flight's half width, pixels
  double half = 1.0 / Mix(1.0 / nearHalf, 1.0 / farHalf, u);
  v.depth = Mix(4.0, 9.0, u);
  double tailDepth = v.depth + v.axis.z * 0.82;
  v.scale = half / 0.17 * tailDepth / v.depth;
  v.roll = Mix(kHeldRoll, kStuckRoll, w);
  v.line = Mix(1.5, 1.2, u);
  return v;
}

tDartView StuckView(double tipX, double tipY) {
  tDartView v = FlightView(24, tipX, tipY);
  v.sink = 0.09;
  v.line = 1.2;
  return v;
}

// ---- the strips

void MakeHandStrip(int hand) {
  Canvas c(kHandCellW * kHandCells, kHandCellH);
  for (int cell = 0; cell < kHandCells; ++cell) {
    cairo_save(c.cr);
    cairo_rectangle(c.cr, cell * kHandCellW, 0, kHandCellW, kHandCellH);
    cairo_clip(c.cr);
    cairo_translate(c.cr, cell * kHandCellW, 0);
    DrawHand(c.cr, hand, HandPoseAt(cell), 1.6);
    cairo_restore(c.cr);
  }
  HardenOver(c, kBackdrop);
  char name[64];
  std::snprintf(name, sizeof(name), "general/anim-hand-%02d.png", hand + 1);
  SavePng(c, name, PngKind::kRgba);
}

void MakeHeldDartStrip(int dart) {
  Canvas c(kHandCellW * kHandCells, kHandCellH);
  for (int cell = 0; cell < kHandCells; ++cell) {
    cairo_save(c.cr);
    cairo_rectangle(c.cr, cell * kHandCellW, 0, kHandCellW, kHandCellH);
    cairo_clip(c.cr);
    cairo_translate(c.cr, cell * kHandCellW, 0);
    if (cell < kLastHeldCell) {
      // Let go: on its way along the line of sight, point on the aim point.
      DrawDart(c.cr, dart, FlightView(-0.5 * cell, kAimX, kAimY));
    } else {
      DrawDart(c.cr, dart, HeldViewAt(cell));
    }
    cairo_restore(c.cr);
  }
  HardenOver(c, kBackdrop);
  char name[64];
  std::snprintf(name, sizeof(name), "general/anim-dart-%02d.png", dart + 1);
  SavePng(c, name, PngKind::kRgba);
}

void MakeFlightStrip(int dart) {
  Canvas c(kFlightCellW * kFlightCells, kFlightCellH);
  for (int cell = 0; cell < kFlightCells - 1; ++cell) {
    cairo_save(c.cr);
    cairo_rectangle(c.cr, cell * kFlightCellW, 0, kFlightCellW, kFlightCellH);
    cairo_clip(c.cr);
    cairo_translate(c.cr, cell * kFlightCellW, 0);
    // Cell 0 is never shown; it holds the nearest dart all the same.
    DrawDart(c.cr, dart, FlightView(cell, kPointX, kPointY));
    cairo_restore(c.cr);
  }
  HardenOver(c, kBackdrop);

  // The last cell, drawn alpha-blended: the dart stuck in the board with a
  // soft shadow cast by the room's lamp.
  Canvas stuck(kFlightCellW, kFlightCellH);
  const tDartView v = StuckView(kPointX, kPointY);
  {
    Canvas shadow(kFlightCellW, kFlightCellH);
    cairo_set_source_rgba(shadow.cr, 0, 0, 0, 0.45);
    DrawDartShadow(shadow.cr, dart, v, {0.28, 0.42, 1.0});
    SoftBlur(shadow, 1);
    cairo_set_source_surface(stuck.cr, shadow.surface, 0, 0);
    cairo_paint(stuck.cr);
  }
  DrawDart(stuck.cr, dart, v);
  cairo_surface_flush(stuck.surface);
  cairo_set_source_surface(c.cr, stuck.surface, (kFlightCells - 1) * kFlightCellW, 0);
  cairo_paint(c.cr);

  char name[64];
  std::snprintf(name, sizeof(name), "general/dart-%02d.png", dart + 1);
  SavePng(c, name, PngKind::kRgba);
}

// ---- the previews

// A preview tile: a softly lit square.
void Tile(cairo_t* cr, double size, Rgb base) {
  cairo_pattern_t* g = cairo_pattern_create_radial(size * 0.42, size * 0.36, size * 0.05,
                                                   size * 0.5, size * 0.5, size * 0.75);
  Rgb hi = MixRgb(base, {1, 1, 1}, 0.28), lo = ScaleRgb(base, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_rectangle(cr, 0, 0, size, size);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The tile's edge, over what is drawn on it: a bevel, light at the top left
// and dark at the bottom right, inside a dark outline.
void TileEdge(cairo_t* cr, double size, Rgb base) {
  double w = std::max(1.0, size / 60.0);
  cairo_set_line_width(cr, w);
  cairo_move_to(cr, 1.5 * w, size - 1.5 * w);
  cairo_line_to(cr, 1.5 * w, 1.5 * w);
  cairo_line_to(cr, size - 1.5 * w, 1.5 * w);
  SetColour(cr, MixRgb(base, {1, 1, 1}, 0.5), 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, size - 1.5 * w, 1.5 * w);
  cairo_line_to(cr, size - 1.5 * w, size - 1.5 * w);
  cairo_line_to(cr, 1.5 * w, size - 1.5 * w);
  SetColour(cr, ScaleRgb(base, 0.3), 0.9);
  cairo_stroke(cr);
  cairo_rectangle(cr, w / 2, w / 2, size - w, size - w);
  SetColour(cr, palette::kOutline);
  cairo_stroke(cr);
}

constexpr Rgb kDartTile{0.16, 0.24, 0.32};

// Dart design n side on, tip to the lower left, in a square of the given
// size (laid out for 150); closeUp fills the square with the flight, for
// the small pictures.
void DrawDartPreview(cairo_t* cr, int n, double size, double line, bool closeUp) {
  cairo_save(cr);
  cairo_scale(cr, size / 150.0, size / 150.0);
  Tile(cr, 150, kDartTile);
  tDartView v;
  v.tipX = closeUp ? -6 : 17;
  v.tipY = closeUp ? 170 : 134;
  v.axis = Normalised({1, -1, 0.12});
  v.roll = 0.22;
  v.scale = closeUp ? 190 : 142;
  v.depth = 30;
  v.line = line * 150.0 / size;
  // the dart's shadow on the tile, a little down and to the right
  cairo_push_group(cr);
  DrawDart(cr, n, v);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_save(cr);
  cairo_translate(cr, 5, 7);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_mask(cr, shape);
  cairo_restore(cr);
  cairo_pattern_destroy(shape);
  DrawDart(cr, n, v);
  TileEdge(cr, 150, kDartTile);
  cairo_restore(cr);
}

void MakeFlightPreviews() {
  Canvas big(1500, 150);
  for (int n = 0; n < kDartDesigns; ++n) {
    cairo_save(big.cr);
    cairo_translate(big.cr, n * 150, 0);
    DrawDartPreview(big.cr, n, 150, 2.0, false);
    cairo_restore(big.cr);
  }
  SavePng(big, "general/flights.png", PngKind::kRgb);

  Canvas small(390, 39);
  for (int n = 0; n < kDartDesigns; ++n) {
    Canvas cell(39 * 4, 39 * 4);
    DrawDartPreview(cell.cr, n, 39 * 4, 3.6, true);
    Canvas out(39, 39);
    Downsample(cell, out);
    cairo_set_source_surface(small.cr, out.surface, n * 39, 0);
    cairo_paint(small.cr);
  }
  SavePng(small, "general/flights-small.png", PngKind::kRgb);
}

// Hand design n, open, in a square of the given size (drawn for 150).
void DrawHandPreview(cairo_t* cr, int n, double size, double line) {
  cairo_save(cr);
  cairo_scale(cr, size / 150.0, size / 150.0);
  Tile(cr, 150, HandDesign(n).backdrop);
  cairo_rectangle(cr, 0, 0, 150, 150);
  cairo_clip(cr);
  tHandPose p;
  p.open = 0.92;
  p.scale = 0.74;
  p.angle = -0.30;
  p.armTurn = -0.28;
  p.gripX = 30;
  p.gripY = 53;
  DrawHand(cr, n, p, line * 150.0 / size);
  TileEdge(cr, 150, HandDesign(n).backdrop);
  cairo_restore(cr);
}

void MakeHandPreviews() {
  Canvas big(900, 150);
  for (int n = 0; n < kHandDesigns; ++n) {
    cairo_save(big.cr);
    cairo_translate(big.cr, n * 150, 0);
    DrawHandPreview(big.cr, n, 150, 2.0);
    cairo_restore(big.cr);
  }
  SavePng(big, "general/hands.png", PngKind::kRgb);

  Canvas small(234, 39);
  for (int n = 0; n < kHandDesigns; ++n) {
    Canvas cell(39 * 4, 39 * 4);
    DrawHandPreview(cell.cr, n, 39 * 4, 4.4);
    Canvas out(39, 39);
    Downsample(cell, out);
    cairo_set_source_surface(small.cr, out.surface, n * 39, 0);
    cairo_paint(small.cr);
  }
  SavePng(small, "general/hands-small.png", PngKind::kRgb);
}

// ---- the pointer

// Dart design 0 pointing at the top-left corner, its tip on pixel (0, 0).
void MakePointer() {
  const int k = 4;  // drawn four times larger, then filtered down
  Canvas big(64 * k, 64 * k);
  cairo_t* cr = big.cr;
  cairo_scale(cr, k, k);
  const double d = 1 / std::sqrt(2.0);
  // The body and flight from the dart painter, its thin point left in the
  // board; then a bold steel point out to the very corner.
  tDartView v;
  const double entry = 13;  // along the diagonal, where the bold point ends
  v.tipX = entry * d;
  v.tipY = entry * d;
  v.axis = Normalised({1, 1, 0.1});
  v.roll = 0.2;
  v.scale = 68;
  v.depth = 30;
  v.line = 1.3;
  v.sink = 0.17;
  DrawDart(cr, 0, v);
  cairo_save(cr);
  cairo_rotate(cr, M_PI / 4);
  cairo_new_path(cr);
  cairo_move_to(cr, -0.6, 0);
  cairo_line_to(cr, entry + 1.5, -2.4);
  cairo_line_to(cr, entry + 1.5, 2.4);
  cairo_close_path(cr);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -2.4, 0, 2.4);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.78, 0.79, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.43, 0.47);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  Canvas out(64, 64);
  Downsample(big, out);
  HardenOver(out, kBackdrop);
  SavePng(out, "general/mouse.png", PngKind::kRgba);
}

}  // namespace
}  // namespace fig

void MakeFigureArt() {
  for (int h = 0; h < fig::kHandDesigns; ++h) fig::MakeHandStrip(h);
  for (int d = 0; d < fig::kDartDesigns; ++d) {
    fig::MakeHeldDartStrip(d);
    fig::MakeFlightStrip(d);
  }
  fig::MakeFlightPreviews();
  fig::MakeHandPreviews();
  fig::MakePointer();
}

}  // namespace resgen
