// The six hand designs and the cartoon throwing hand, seen from behind
// over the thrower's shoulder: the back of a right hand, the dart pinched
// between thumb and fingers on its left, the forearm going down to a sleeve.

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure_common.h"

namespace resgen {
namespace fig {

namespace {

constexpr Rgb kSkinLight{0.98, 0.80, 0.66};
constexpr Rgb kSkinMedium{0.82, 0.58, 0.38};
constexpr Rgb kSkinDark{0.48, 0.30, 0.19};
constexpr Rgb kShirtBlue{0.16, 0.36, 0.78};
constexpr Rgb kCuffBlue{0.70, 0.82, 0.98};
constexpr Rgb kShirtPink{0.92, 0.36, 0.62};
constexpr Rgb kCuffPink{1.0, 0.80, 0.90};
constexpr Rgb kTileBlue{0.12, 0.28, 0.62};
constexpr Rgb kTilePink{0.78, 0.30, 0.55};

const tHandDesign kHands[kHandDesigns] = {
    {kSkinLight, kShirtBlue, kCuffBlue, false, {1.0, 0.88, 0.82}, kTileBlue},
    {kSkinMedium, kShirtBlue, kCuffBlue, false, {0.95, 0.76, 0.64}, kTileBlue},
    {kSkinDark, kShirtBlue, kCuffBlue, false, {0.78, 0.58, 0.50}, kTileBlue},
    {kSkinLight, kShirtPink, kCuffPink, true, {0.86, 0.06, 0.22}, kTilePink},
    {kSkinMedium, kShirtPink, kCuffPink, true, {0.86, 0.06, 0.22}, kTilePink},
    {kSkinDark, kShirtPink, kCuffPink, true, {0.86, 0.06, 0.22}, kTilePink},
};

struct P2 {
  double x, y;
};

P2 Lerp(P2 a, P2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The hand is authored in two keyframes, closed on the dart (as it aims)
// and open (as it lets go), in pixels of the throw strip with the grip, the
// point where thumb and index pinch the barrel, at (46, 60). Poses between
// blend every point of the two.
constexpr P2 kGripAt{46, 60};

// A finger: its knuckle and three segments (direction, length).
struct tFingerKeys {
  P2 knuckleGrip, knuckleOpen;
  P2 dirGrip[3], dirOpen[3];
  double lenGrip[3], lenOpen[3];
  double width;  // men's hand, at the knuckle
};

// Index, middle, ring, little, thumb (its first segment is the ball of the
// thumb, from the heel of the hand).
const tFingerKeys kFingers[5] = {
    // index: an arch over the barrel, its tip hooked round the far side
    {{84, 62},
     {64, 80},
     {{-0.62, -0.78}, {-1.0, 0.1}, {-0.45, 0.89}},
     {{-0.45, -0.89}, {-0.42, -0.91}, {-0.40, -0.92}},
     {26, 15, 12},
     {25, 16, 13},
     14},
    // middle: under the index, its tip against the barrel
    {{88, 76},
     {80, 75},
     {{-0.70, -0.71}, {-0.95, 0.31}, {-0.37, 0.93}},
     {{-0.22, -0.97}, {-0.20, -0.98}, {-0.18, -0.98}},
     {24, 13, 10},
     {27, 17, 13},
     14.5},
    // ring: curled in
    {{89, 91},
     {95, 77},
     {{-0.82, -0.57}, {-0.50, 0.87}, {0.50, 0.87}},
     {{-0.02, -1.0}, {0.0, -1.0}, {0.02, -1.0}},
     {19, 11, 8},
     {25, 16, 12},
     13.5},
    // little: curled in
    {{87, 105},
     {108, 84},
     {{-0.86, -0.51}, {-0.40, 0.92}, {0.55, 0.84}},
     {{0.18, -0.98}, {0.20, -0.98}, {0.22, -0.97}},
     {15, 9, 7},
     {20, 12, 10},
     11.5},
    // thumb: from the heel of the hand up to the barrel, its pad on the dart
    {{90, 124},
     {70, 124},
     {{-0.62, -0.78}, {-0.55, -0.83}, {-0.40, -0.92}},
     {{-0.72, -0.69}, {-0.80, -0.60}, {-0.86, -0.51}},
     {24, 20, 15},
     {22, 16, 13},
     17},
};

// The back of the hand, the same twelve points in both keyframes.
constexpr int kPalmPoints = 12;
const P2 kPalmGrip[kPalmPoints] = {{80, 52},   {98, 50},   {116, 60},  {126, 78},
                                   {130, 100}, {128, 125}, {124, 145}, {98, 148},
                                   {84, 132},  {78, 112},  {77, 90},   {77, 70}};
const P2 kPalmOpen[kPalmPoints] = {{58, 78},  {72, 70},   {88, 68},   {104, 72},
                                   {116, 82}, {120, 100}, {120, 122}, {116, 142},
                                   {88, 146}, {70, 132},  {60, 115},  {56, 95}};
const P2 kWristGrip{111, 146};
const P2 kWristOpen{102, 144};

P2 Unit(P2 v) {
  double l = std::hypot(v.x, v.y);
  return l < 1e-9 ? P2{0, -1} : P2{v.x / l, v.y / l};
}

// Joint points of finger f at openness t, in the hand's frame.
std::vector<P2> FingerJoints(int f, double t, double lengthScale) {
  const tFingerKeys& k = kFingers[f];
  std::vector<P2> p;
  P2 at = Lerp(k.knuckleGrip, k.knuckleOpen, t);
  p.push_back(at);
  for (int s = 0; s < 3; ++s) {
    P2 d = Unit(Lerp(Unit(k.dirGrip[s]), Unit(k.dirOpen[s]), t));
    double len = (k.lenGrip[s] + (k.lenOpen[s] - k.lenGrip[s]) * t) * lengthScale;
    at = {at.x + d.x * len, at.y + d.y * len};
    p.push_back(at);
  }
  return p;
}

// A smooth closed path through the points (Catmull-Rom turned into Bezier).
void SmoothClosed(cairo_t* cr, const P2* p, int n) {
  cairo_new_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (int i = 0; i < n; ++i) {
    P2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

// A finger as a tapering chain of round-ended pieces.
void FingerPath(cairo_t* cr, const std::vector<P2>& j, double w0, double w1, double grow) {
  cairo_new_path(cr);
  for (std::size_t i = 0; i + 1 < j.size(); ++i) {
    double wa = w0 + (w1 - w0) * i / 3.0 + grow, wb = w0 + (w1 - w0) * (i + 1) / 3.0 + grow;
    P2 a = j[i], b = j[i + 1];
    P2 d = Unit({b.x - a.x, b.y - a.y});
    P2 n{-d.y, d.x};
    double ang = std::atan2(d.y, d.x);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a.x + n.x * wa / 2, a.y + n.y * wa / 2);
    cairo_line_to(cr, b.x + n.x * wb / 2, b.y + n.y * wb / 2);
    cairo_arc_negative(cr, b.x, b.y, wb / 2, ang + M_PI / 2, ang - M_PI / 2);
    cairo_line_to(cr, a.x - n.x * wa / 2, a.y - n.y * wa / 2);
    cairo_arc_negative(cr, a.x, a.y, wa / 2, ang - M_PI / 2, ang + M_PI / 2);
    cairo_close_path(cr);
  }
}

// Clips to everything outside the back of the hand.
void ClipOutside(cairo_t* cr, const P2* palm) {
  SmoothClosed(cr, palm, kPalmPoints);
  cairo_rectangle(cr, -1000, -1000, 2000, 2000);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Polygon(cairo_t* cr, const std::vector<P2>& p) {
  cairo_new_path(cr);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, p[i].x, p[i].y);
    } else {
      cairo_line_to(cr, p[i].x, p[i].y);
    }
  }
  cairo_close_path(cr);
}

void LinearSource(cairo_t* cr, P2 from, P2 to, Rgb hi, Rgb mid, Rgb lo) {
  cairo_pattern_t* g = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

// A sleeve that ends in the picture, in the frame of the forearm (origin
// at the wrist, y down the arm): where its top edge (the cuff) is, how long
// its sides are, how deep its rounded end and how far it is moved across
// the arm. k is how much of the arm shows: 2 when it reaches out away from
// the viewer, 1 as it aims, 0 when it turns away behind the hand; lift moves
// the whole sleeve up the arm, further behind the hand.
struct tSleeve {
  double top, length, capDepth, shift;
};

tSleeve SleeveAt(double k, double lift) {
  if (k > 1) return {40, Mix(36, 62, k - 1), 18, 0};
  return {Mix(-14, 40, k) - lift, Mix(18, 36, k), Mix(11, 18, k), 0};
}

constexpr double kCuffBand = 13;   // depth of the cuff band
constexpr double kMinForearm = 6;  // the least of the forearm worth showing

struct tSleeveEdges {
  double l0, r0, l1, r1;  // left and right at the top and at the end
  double yl, yr, yb;      // top left, top right, start of the rounded end
};

tSleeveEdges EdgesOf(const tSleeve& s, double armW) {
  return {s.shift - armW / 2 - 7,
          s.shift + armW / 2 + 11,
          s.shift - armW / 2 - 6,
          s.shift + armW / 2 + 13,
          s.top + 3,
          s.top - 2,
          s.top + s.length};
}

// The sleeve's top edge, sagging a little, from left to right (or back),
// moved down by dy.
void TopEdge(cairo_t* cr, const tSleeveEdges& e, double dy, bool back) {
  const double sag = 3;
  P2 a{e.l0 + (e.l1 - e.l0) * dy / (e.yb - e.yl), e.yl + dy};
  P2 b{e.r0 + (e.r1 - e.r0) * dy / (e.yb - e.yr), e.yr + dy};
  if (back) std::swap(a, b);
  cairo_line_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3 + sag, a.x + (b.x - a.x) * 2 / 3,
                 a.y + (b.y - a.y) * 2 / 3 + sag, b.x, b.y);
}

// The closed outline of the sleeve: the top edge, the sides and a round end.
void SleevePath(cairo_t* cr, const tSleeve& s, double armW) {
  const tSleeveEdges e = EdgesOf(s, armW);
  cairo_new_path(cr);
  cairo_move_to(cr, e.l0, e.yl);
  TopEdge(cr, e, 0, false);
  cairo_line_to(cr, e.r1, e.yb);
  cairo_save(cr);
  cairo_translate(cr, (e.l1 + e.r1) / 2, e.yb);
  cairo_scale(cr, (e.r1 - e.l1) / 2, s.capDepth);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

struct tBox {
  double x1, y1, x2, y2;
};

// The device extents of the sleeve's outline, without its stroke.
tBox SleeveExtents(cairo_t* cr, const tSleeve& s, double armW) {
  SleevePath(cr, s, armW);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  tBox e;
  cairo_fill_extents(cr, &e.x1, &e.y1, &e.x2, &e.y2);
  cairo_restore(cr);
  cairo_new_path(cr);
  return e;
}

// The longest sleeve (in the current forearm frame) that stays inside the
// device box room: shortened first, then moved up the arm, and moved across
// the arm where it would run out at a side.
tSleeve FitSleeve(cairo_t* cr, double armW, const tBox& room) {
  double ax = 1, ay = 0;
  cairo_user_to_device_distance(cr, &ax, &ay);  // device x of a step across
  auto fitted = [&](double k, double lift, bool* fits) {
    tSleeve s = SleeveAt(k, lift);
    for (int i = 0; i < 3; ++i) {
      tBox e = SleeveExtents(cr, s, armW);
      double over = std::max(0.0, e.x2 - room.x2) - std::max(0.0, room.x1 - e.x1);
      if (over == 0) break;
      s.shift -= over / ax * 1.05;
    }
    tBox e = SleeveExtents(cr, s, armW);
    *fits = e.y2 <= room.y2 && e.x2 <= room.x2 + 0.5 && e.x1 >= room.x1 - 0.5;
    return s;
  };
  auto fits = [&](double k, double lift) {
    bool ok;
    fitted(k, lift, &ok);
    return ok;
  };
  bool ok;
  tSleeve best = fitted(2, 0, &ok);
  if (ok) return best;
  double lo = 0, hi = 2;
  if (fits(0, 0)) {
    for (int i = 0; i < 30; ++i) {
      double m = (lo + hi) / 2;
      (fits(m, 0) ? lo : hi) = m;
    }
    return fitted(lo, 0, &ok);
  }
  lo = 0;
  hi = 150;
  for (int i = 0; i < 30; ++i) {
    double m = (lo + hi) / 2;
    (fits(0, m) ? hi : lo) = m;
  }
  return fitted(0, hi, &ok);
}

// Draws the sleeve with its outline, its cuff band and button, a fold or
// two and the shade of its rounded end; lw is the outline width.
void DrawSleeve(cairo_t* cr, const tHandDesign& h, const tSleeve& s, double armW, double lw) {
  const tSleeveEdges e = EdgesOf(s, armW);
  SleevePath(cr, s, armW);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 2 * lw);
  cairo_stroke_preserve(cr);
  LinearSource(cr, {e.l0, 0}, {e.r0 + 8, 0}, MixRgb(h.sleeve, {1, 1, 1}, 0.25), h.sleeve,
               ScaleRgb(h.sleeve, 0.68));
  cairo_fill(cr);

  cairo_save(cr);
  SleevePath(cr, s, armW);
  cairo_clip(cr);
  // the round end turns away from the light
  const double bottom = e.yb + s.capDepth;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, e.yb - 0.6 * s.capDepth, 0, bottom);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.38);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // folds down the sleeve
  const double f0 = s.top + kCuffBand + 8, f1 = e.yb + 0.45 * s.capDepth;
  if (f1 - f0 > 6) {
    auto fy = [&](double t) { return f0 + (f1 - f0) * t; };
    const double x = s.shift;
    cairo_move_to(cr, x + armW * 0.05, fy(0));
    cairo_curve_to(cr, x + armW * 0.2, fy(0.3), x + armW * 0.12, fy(0.6), x + armW * 0.32, fy(1));
    cairo_move_to(cr, x - armW * 0.35, fy(0.2));
    cairo_curve_to(cr, x - armW * 0.3, fy(0.45), x - armW * 0.36, fy(0.7), x - armW * 0.3,
                   fy(1.05));
    SetColour(cr, ScaleRgb(h.sleeve, 0.55));
    cairo_set_line_width(cr, 1.3 * lw);
    cairo_stroke(cr);
  }
  // the cuff band
  cairo_new_path(cr);
  cairo_move_to(cr, e.l0, e.yl);
  TopEdge(cr, e, 0, false);
  TopEdge(cr, e, kCuffBand, true);
  cairo_close_path(cr);
  SetColour(cr, h.cuff);
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  cairo_restore(cr);
  // and its button
  cairo_new_path(cr);
  cairo_arc(cr, s.shift + armW * 0.36, s.top + 6.5, 2.4, 0, 2 * M_PI);
  SetColour(cr, {0.97, 0.97, 0.94});
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 0.8 * lw);
  cairo_stroke(cr);
}
}  // namespace

const tHandDesign& HandDesign(int n) { return kHands[std::clamp(n, 0, kHandDesigns - 1)]; }

void DrawHand(cairo_t* cr, int n, const tHandPose& pose, double line) {
  const tHandDesign& h = HandDesign(n);
  const double slim = h.female ? 0.82 : 1.0;   // finger width
  const double reach = h.female ? 1.05 : 1.0;  // finger length
  const double open = std::clamp(pose.open, 0.0, 1.0);
  const Rgb skin = h.skin;
  const Rgb crease = ScaleRgb(skin, 0.60);
  cairo_save(cr);
  cairo_translate(cr, pose.gripX, pose.gripY);
  cairo_rotate(cr, pose.angle);
  cairo_scale(cr, pose.scale, pose.scale);
  cairo_translate(cr, -kGripAt.x, -kGripAt.y);
  const double lw = line / pose.scale;  // outline width in the hand's frame
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  P2 palm[kPalmPoints];
  for (int i = 0; i < kPalmPoints; ++i) palm[i] = Lerp(kPalmGrip[i], kPalmOpen[i], open);
  const P2 wrist = Lerp(kWristGrip, kWristOpen, open);

  auto outline = [&](double width) {
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
  };

  // Forearm and sleeve: either running on out of the picture, or ending in
  // a rounded sleeve above the floor.
  const double armTurn = pose.armTurn;
  const double armW = h.female ? 38 : 44;
  std::vector<P2> armInHand;  // the forearm's outline in the hand's frame
  auto toHand = [&](const std::vector<P2>& arm) {
    double c = std::cos(armTurn), sn = std::sin(armTurn);
    for (const P2& q : arm) {
      armInHand.push_back({wrist.x + c * q.x - sn * q.y, wrist.y + sn * q.x + c * q.y});
    }
  };
  if (pose.armMargin > 0) {
    tBox room;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &room.x1, &room.y1, &room.x2, &room.y2);
    cairo_restore(cr);
    const double inset = pose.armMargin + line;  // the outline lies outside the path
    room = {room.x1 + inset, room.y1 + inset, room.x2 - inset, room.y2 - inset};
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    cairo_rotate(cr, armTurn);
    const tSleeve sv = FitSleeve(cr, armW, room);
    // the forearm, its end hidden inside the sleeve; left out when the
    // sleeve sits right under the heel of the hand, where its corners would
    // only stick out beside the wrist
    if (sv.top > kMinForearm) {
      const double end = sv.top + 10;
      auto left = [&](double y) { return -armW / 2 - 1 + 2 * (y + 30) / 330; };
      auto right = [&](double y) { return armW / 2 + 1 + 4 * (y + 30) / 330; };
      const std::vector<P2> arm = {
          {left(-30), -30}, {right(-30), -30}, {right(end), end}, {left(end), end}};
      toHand(arm);
      Polygon(cr, arm);
      outline(2 * lw);
      LinearSource(cr, {-armW / 2, 0}, {armW / 2 + 6, 0}, MixRgb(skin, {1, 1, 1}, 0.18), skin,
                   ScaleRgb(skin, 0.78));
      cairo_fill(cr);
    }
    DrawSleeve(cr, h, sv, armW, lw);
    cairo_restore(cr);
  } else {
    const std::vector<P2> arm = {
        {-armW / 2 - 1, -30}, {armW / 2 + 1, -30}, {armW / 2 + 5, 300}, {-armW / 2 + 1, 300}};
    toHand(arm);
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    cairo_rotate(cr, armTurn);
    Polygon(cr, arm);
    outline(2 * lw);
    LinearSource(cr, {-armW / 2, 0}, {armW / 2 + 6, 0}, MixRgb(skin, {1, 1, 1}, 0.18), skin,
                 ScaleRgb(skin, 0.78));
    cairo_fill(cr);
    // the sleeve, its cuff band and a button
    const double cuffY = 46;
    std::vector<P2> sl = {{-armW / 2 - 7, cuffY + 3},
                          {armW / 2 + 11, cuffY - 2},
                          {armW / 2 + 15, 320},
                          {-armW / 2 - 5, 320}};
    Polygon(cr, sl);
    outline(2 * lw);
    LinearSource(cr, {sl[0].x, 0}, {sl[1].x + 8, 0}, MixRgb(h.sleeve, {1, 1, 1}, 0.25), h.sleeve,
                 ScaleRgb(h.sleeve, 0.68));
    cairo_fill(cr);
    std::vector<P2> cuff = {{sl[0].x + 0.3, sl[0].y},
                            {sl[1].x - 0.3, sl[1].y},
                            {sl[1].x + 1.3, sl[1].y + 13},
                            {sl[0].x + 0.6, sl[0].y + 14}};
    Polygon(cr, cuff);
    SetColour(cr, h.cuff);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_move_to(cr, armW * 0.05, cuffY + 26);
    cairo_curve_to(cr, armW * 0.2, cuffY + 48, armW * 0.12, cuffY + 70, armW * 0.32, cuffY + 100);
    cairo_move_to(cr, -armW * 0.35, cuffY + 40);
    cairo_curve_to(cr, -armW * 0.3, cuffY + 60, -armW * 0.36, cuffY + 80, -armW * 0.3, cuffY + 110);
    SetColour(cr, ScaleRgb(h.sleeve, 0.55));
    cairo_set_line_width(cr, 1.3 * lw);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, armW * 0.36, cuffY + 6, 2.4, 0, 2 * M_PI);
    SetColour(cr, {0.97, 0.97, 0.94});
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, 0.8 * lw);
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  std::vector<P2> joints[5];
  double w0[5], w1[5];
  for (int f = 0; f < 5; ++f) {
    joints[f] = FingerJoints(f, open, f == 4 ? 1.0 : reach);
    double w = kFingers[f].width * (f == 4 ? 0.5 + 0.5 * slim : slim);
    w0[f] = w;
    w1[f] = w * (h.female ? 0.76 : 0.86);
  }

  auto drawFinger = [&](int f, bool clipOutline) {
    cairo_save(cr);
    if (clipOutline) ClipOutside(cr, palm);
    SetColour(cr, palette::kOutline);
    FingerPath(cr, joints[f], w0[f], w1[f], 2 * lw);
    cairo_fill(cr);
    cairo_restore(cr);
    FingerPath(cr, joints[f], w0[f], w1[f], 0);
    P2 a = joints[f][0], b = joints[f][3];
    P2 d = Unit({b.x - a.x, b.y - a.y});
    LinearSource(cr, {a.x + d.y * 9, a.y - d.x * 9}, {a.x - d.y * 9, a.y + d.x * 9},
                 MixRgb(skin, {1, 0.97, 0.9}, 0.22), skin, ScaleRgb(skin, 0.84));
    cairo_fill(cr);
    // creases across the back of the finger at its two inner joints
    for (int jn = 1; jn <= 2; ++jn) {
      P2 pa = joints[f][jn - 1], pj = joints[f][jn], pb = joints[f][jn + 1];
      P2 da = Unit({pj.x - pa.x, pj.y - pa.y}), db = Unit({pb.x - pj.x, pb.y - pj.y});
      P2 m = Unit({da.x + db.x, da.y + db.y});
      double w = (w0[f] + (w1[f] - w0[f]) * jn / 3.0) * 0.26;
      P2 c{pj.x - m.x * 1.0, pj.y - m.y * 1.0};
      cairo_move_to(cr, c.x - m.y * w, c.y + m.x * w);
      cairo_curve_to(cr, c.x - m.y * w * 0.3 - m.x * 1.5, c.y + m.x * w * 0.3 - m.y * 1.5,
                     c.x + m.y * w * 0.3 - m.x * 1.5, c.y - m.x * w * 0.3 - m.y * 1.5,
                     c.x + m.y * w, c.y - m.x * w);
    }
    SetColour(cr, crease, 0.75);
    cairo_set_line_width(cr, 0.9 * lw);
    cairo_stroke(cr);
    // the nail, on the last segment
    {
      P2 pa = joints[f][2], pb = joints[f][3];
      P2 dn = Unit({pb.x - pa.x, pb.y - pa.y});
      double len = std::hypot(pb.x - pa.x, pb.y - pa.y);
      double nl = std::min(len * 0.8, w1[f] * 0.95);
      double nw = w1[f] * (h.female ? 0.64 : 0.58);
      P2 c{pb.x - dn.x * (nl * 0.5 - w1[f] * 0.12), pb.y - dn.y * (nl * 0.5 - w1[f] * 0.12)};
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, std::atan2(dn.y, dn.x));
      cairo_new_path(cr);
      cairo_move_to(cr, -nl / 2, -nw / 2);
      cairo_line_to(cr, nl / 2 - nw / 2, -nw / 2);
      cairo_arc(cr, nl / 2 - nw / 2, 0, nw / 2, -M_PI / 2, M_PI / 2);
      cairo_line_to(cr, -nl / 2, nw / 2);
      cairo_close_path(cr);
      SetColour(cr, h.nail);
      cairo_fill_preserve(cr);
      SetColour(cr, h.female ? ScaleRgb(h.nail, 0.45) : crease, 0.9);
      cairo_set_line_width(cr, 0.8 * lw);
      cairo_stroke(cr);
      cairo_move_to(cr, -nl * 0.15, -nw * 0.18);
      cairo_line_to(cr, nl * 0.2, -nw * 0.18);
      SetColour(cr, {1, 1, 1}, h.female ? 0.75 : 0.4);
      cairo_set_line_width(cr, 1.0 * lw);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    // a gold ring with a stone on the ring finger of the women's hands
    if (h.female && f == 2) {
      P2 pa = joints[f][0], pb = joints[f][1];
      P2 dr = Unit({pb.x - pa.x, pb.y - pa.y});
      P2 c = Lerp(pa, pb, 0.6);
      double w = w0[f] * 0.52;
      cairo_move_to(cr, c.x - dr.y * w, c.y + dr.x * w);
      cairo_line_to(cr, c.x + dr.y * w, c.y - dr.x * w);
      SetColour(cr, palette::kOutline);
      cairo_set_line_width(cr, 4.4 * lw);
      cairo_stroke_preserve(cr);
      SetColour(cr, {1.0, 0.80, 0.25});
      cairo_set_line_width(cr, 2.4 * lw);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, c.x, c.y, 2.3 * lw + 0.6, 0, 2 * M_PI);
      SetColour(cr, palette::kOutline);
      cairo_fill(cr);
      cairo_arc(cr, c.x, c.y, 1.5 * lw + 0.4, 0, 2 * M_PI);
      SetColour(cr, {0.80, 0.95, 1.0});
      cairo_fill(cr);
    }
  };

  // Ring and little finger lie behind the back of the hand.
  drawFinger(3, false);
  drawFinger(2, false);

  // The back of the hand, lit from the upper left, its outline left out
  // where it runs into the wrist.
  cairo_save(cr);
  Polygon(cr, armInHand);
  cairo_rectangle(cr, -1000, -1000, 2000, 2000);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SmoothClosed(cr, palm, kPalmPoints);
  outline(2 * lw);
  cairo_restore(cr);
  SmoothClosed(cr, palm, kPalmPoints);
  LinearSource(cr, palm[0], palm[5], MixRgb(skin, {1, 0.97, 0.9}, 0.22), skin, ScaleRgb(skin, 0.8));
  cairo_fill(cr);
  // knuckles: short arcs behind each finger's root, and two tendons
  for (int f = 0; f < 4; ++f) {
    P2 k = joints[f][0];
    P2 d = Unit({joints[f][1].x - k.x, joints[f][1].y - k.y});
    P2 c{k.x - d.x * 4, k.y - d.y * 4};
    double a = std::atan2(d.y, d.x);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, 5.0 * slim, a + M_PI * 0.6, a + M_PI * 1.4);
    SetColour(cr, crease, 0.55);
    cairo_set_line_width(cr, 0.9 * lw);
    cairo_stroke(cr);
  }
  for (int f = 0; f < 2; ++f) {
    P2 k = joints[f + 1][0];
    P2 m = Lerp(k, wrist, 0.55);
    P2 e = Lerp(k, wrist, 0.85);
    cairo_move_to(cr, Lerp(k, wrist, 0.25).x, Lerp(k, wrist, 0.25).y);
    cairo_curve_to(cr, m.x + 2, m.y, m.x + 1, m.y + 2, e.x, e.y);
  }
  SetColour(cr, crease, 0.22);
  cairo_set_line_width(cr, 1.3 * lw);
  cairo_stroke(cr);

  // Middle and index over the dart, then the thumb pressing it.
  drawFinger(1, true);
  drawFinger(0, true);
  drawFinger(4, true);

  cairo_restore(cr);
}

}  // namespace fig
}  // namespace resgen
