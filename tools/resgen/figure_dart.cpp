// The ten dart designs and the small 3-D painter that draws every view of
// them: side views for the previews, the dart held in the hand, in flight
// and stuck in the board.

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure_common.h"

namespace resgen {
namespace fig {

namespace {

constexpr Rgb kWhite{0.97, 0.97, 0.95};
constexpr Rgb kBlack{0.10, 0.10, 0.12};

const tDartDesign kDarts[kDartDesigns] = {
    // 0: red standard flight with a white rim, silver barrel.
    {FlightShape::kStandard,
     FlightPattern::kBorder,
     {0.86, 0.11, 0.12},
     kWhite,
     kWhite,
     Metal::kSilver,
     {0.12, 0.12, 0.14}},
    // 1: blue slim flight with a white band, gold barrel.
    {FlightShape::kSlim,
     FlightPattern::kStripe,
     {0.13, 0.33, 0.90},
     kWhite,
     kWhite,
     Metal::kGold,
     {0.92, 0.92, 0.90}},
    // 2: green kite with a yellow outer half, black barrel.
    {FlightShape::kKite,
     FlightPattern::kSplit,
     {0.08, 0.62, 0.28},
     {1.0, 0.86, 0.15},
     kWhite,
     Metal::kBlack,
     {0.08, 0.50, 0.24}},
    // 3: yellow pear with a black spot, copper barrel.
    {FlightShape::kPear,
     FlightPattern::kDot,
     {1.0, 0.80, 0.08},
     kBlack,
     kWhite,
     Metal::kCopper,
     {0.12, 0.12, 0.14}},
    // 4: purple heart with a pink rim, silver barrel.
    {FlightShape::kHeart,
     FlightPattern::kBorder,
     {0.55, 0.18, 0.80},
     {1.0, 0.55, 0.80},
     kWhite,
     Metal::kSilver,
     {0.50, 0.16, 0.72}},
    // 5: orange standard flight with black stripes, black barrel.
    {FlightShape::kStandard,
     FlightPattern::kStripes,
     {1.0, 0.50, 0.06},
     kBlack,
     kWhite,
     Metal::kBlack,
     {1.0, 0.50, 0.06}},
    // 6: turquoise fantail with a white chevron, gold barrel.
    {FlightShape::kFantail,
     FlightPattern::kChevron,
     {0.05, 0.72, 0.80},
     kWhite,
     kWhite,
     Metal::kGold,
     {0.12, 0.12, 0.14}},
    // 7: pink shield with a white star, copper barrel.
    {FlightShape::kShield,
     FlightPattern::kStar,
     {0.98, 0.36, 0.62},
     kWhite,
     kWhite,
     Metal::kCopper,
     {0.92, 0.92, 0.90}},
    // 8: black kite with flames, gold barrel.
    {FlightShape::kKite,
     FlightPattern::kFlame,
     {0.12, 0.12, 0.14},
     {1.0, 0.42, 0.05},
     {1.0, 0.86, 0.20},
     Metal::kGold,
     {0.80, 0.12, 0.10}},
    // 9: white diamond with blue and green bands, blue barrel.
    {FlightShape::kDiamond,
     FlightPattern::kBands,
     kWhite,
     {0.12, 0.35, 0.85},
     {0.10, 0.65, 0.35},
     Metal::kBlue,
     {0.12, 0.35, 0.85}},
};

struct tMetal {
  Rgb base, light, dark;
};

tMetal MetalColours(Metal m) {
  switch (m) {
    case Metal::kGold:
      return {{0.86, 0.66, 0.20}, {1.0, 0.94, 0.60}, {0.42, 0.28, 0.05}};
    case Metal::kBlack:
      return {{0.22, 0.22, 0.25}, {0.62, 0.63, 0.68}, {0.05, 0.05, 0.07}};
    case Metal::kCopper:
      return {{0.80, 0.45, 0.24}, {1.0, 0.80, 0.60}, {0.38, 0.16, 0.07}};
    case Metal::kBlue:
      return {{0.22, 0.46, 0.86}, {0.72, 0.86, 1.0}, {0.06, 0.14, 0.40}};
    case Metal::kSilver:
    default:
      return {{0.72, 0.74, 0.78}, {0.98, 0.99, 1.0}, {0.32, 0.34, 0.40}};
  }
}

constexpr tMetal kSteel{{0.78, 0.79, 0.82}, {1.0, 1.0, 1.0}, {0.40, 0.41, 0.45}};

// Dart proportions, in dart lengths along the axis from the tip.
constexpr double kPointEnd = 0.25;
constexpr double kBarrelEnd = 0.53;
constexpr double kShaftEnd = 0.80;
constexpr double kFlightStart = 0.64;
constexpr double kFlightEnd = 1.0;
constexpr double kFlightHalf = 0.17;  // vane width
constexpr double kShaftRadius = 0.012;

// Radius of the body at distance z from the tip.
double BodyRadius(double z) {
  if (z <= kPointEnd) return 0.003 + (0.010 - 0.003) * z / kPointEnd;
  if (z <= kBarrelEnd) {
    double t = (z - kPointEnd) / (kBarrelEnd - kPointEnd);
    // a torpedo: quick swell, long even middle, short taper at the back
    if (t < 0.2) return 0.014 + (0.031 - 0.014) * std::sin(t / 0.2 * M_PI / 2);
    if (t < 0.82) return 0.031;
    return 0.031 - (0.031 - 0.017) * (t - 0.82) / 0.18;
  }
  return kShaftRadius;
}

struct P2 {
  double x, y;
};

// Outline of one vane in its own plane: u runs from the front of the flight
// (0) to its back (1), w outward from the shaft (0) to the full width (1).
std::vector<P2> VaneOutline(FlightShape s) {
  std::vector<P2> p;
  switch (s) {
    case FlightShape::kStandard:
      return {{0, 0}, {0, 0.05}, {0.44, 0.94}, {0.52, 1.0}, {0.96, 1.0}, {1.0, 0.95}, {1.0, 0}};
    case FlightShape::kSlim:
      return {{0, 0}, {0, 0.05}, {0.50, 0.58}, {0.57, 0.62}, {0.96, 0.62}, {1.0, 0.58}, {1.0, 0}};
    case FlightShape::kKite:
      return {{0, 0}, {0, 0.05}, {0.60, 0.97}, {0.66, 1.0}, {0.71, 0.95}, {1.0, 0.28}, {1.0, 0}};
    case FlightShape::kPear:
      p.push_back({0, 0});
      for (int i = 0; i <= 24; ++i) {
        double u = i / 24.0;
        double w;
        if (u < 0.5) {
          w = 0.06 + 0.86 * std::pow(u / 0.5, 0.75);
        } else {
          double t = (u - 0.5) / 0.5;
          w = 0.92 * std::sqrt(std::max(0.0, 1 - t * t)) + 0.06 * (1 - t);
        }
        p.push_back({u, w});
      }
      break;
    case FlightShape::kHeart: {
      // Half of a heart, its point at the front and the notch between its
      // two lobes on the shaft at the back.
      p.push_back({0, 0});
      for (int i = 0; i <= 40; ++i) {
        double t = M_PI - M_PI * i / 40.0;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({(y + 17.0) / 29.0, x / 16.0});
      }
      break;
    }
    case FlightShape::kFantail:
      return {{0, 0},      {0, 0.05},    {0.30, 0.26}, {0.62, 0.58}, {0.90, 0.92},
              {1.0, 1.06}, {1.04, 0.75}, {1.05, 0.40}, {1.0, 0}};
    case FlightShape::kShield:
      return {{0, 0},       {0, 0.12},    {0.04, 0.50}, {0.12, 0.76}, {0.26, 0.88},
              {0.78, 0.88}, {0.92, 0.80}, {0.99, 0.58}, {1.0, 0}};
    case FlightShape::kDiamond:
      return {{0, 0}, {0, 0.05}, {0.50, 1.0}, {0.55, 0.98}, {1.0, 0.12}, {1.0, 0}};
  }
  return p;
}

std::vector<P2> Circle(double cu, double cw, double ru, double rw, int n) {
  std::vector<P2> p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    p.push_back({cu + ru * std::cos(a), cw + rw * std::sin(a)});
  }
  return p;
}

std::vector<P2> Band(double u0, double u1) { return {{u0, -1}, {u1, -1}, {u1, 2}, {u0, 2}}; }

// The pattern of a flight as polygons in vane coordinates, each with the
// colour index (1: flight2, 2: flight3). They are clipped to the vane.
struct tPatch {
  std::vector<P2> poly;
  int colour;
};

std::vector<tPatch> PatternPatches(const tDartDesign& d) {
  std::vector<tPatch> out;
  switch (d.pattern) {
    case FlightPattern::kStripe:
      out.push_back({Band(0.50, 0.66), 1});
      break;
    case FlightPattern::kStripes:
      out.push_back({Band(0.30, 0.42), 1});
      out.push_back({Band(0.56, 0.68), 1});
      out.push_back({Band(0.82, 0.94), 1});
      break;
    case FlightPattern::kSplit:
      out.push_back({{{-1, 0.52 - 0.5 * 0.25}, {2, 0.52 + 2 * 0.25}, {2, 3}, {-1, 3}}, 1});
      break;
    case FlightPattern::kDot:
      out.push_back({Circle(0.66, 0.52, 0.20, 0.30, 28), 1});
      break;
    case FlightPattern::kChevron:
      out.push_back({{{0.30, 0}, {1.1, 0.82}, {1.1, 1.12}, {0.30, 0.30}}, 1});
      break;
    case FlightPattern::kStar: {
      std::vector<P2> star;
      for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + M_PI * i / 5;
        double r = (i % 2) ? 0.40 : 1.0;
        star.push_back({0.60 + 0.24 * r * std::sin(a), 0.50 - 0.36 * r * std::cos(a)});
      }
      out.push_back({star, 1});
      break;
    }
    case FlightPattern::kFlame: {
      // Tongues of flame licking back from the front of the flight.
      std::vector<P2> outer = {{-0.1, 0},    {-0.1, 0.3},  {0.30, 0.55}, {0.42, 0.92},
                               {0.50, 0.60}, {0.66, 0.86}, {0.70, 0.46}, {0.88, 0.62},
                               {0.84, 0.24}, {1.02, 0.30}, {0.92, 0.0}};
      std::vector<P2> inner = {{-0.1, 0},    {0.28, 0.35}, {0.40, 0.60}, {0.45, 0.40},
                               {0.60, 0.55}, {0.60, 0.28}, {0.76, 0.30}, {0.70, 0.0}};
      out.push_back({outer, 1});
      out.push_back({inner, 2});
      break;
    }
    case FlightPattern::kBands:
      out.push_back({{{0.20, -1}, {0.42, -1}, {0.62, 2}, {0.40, 2}}, 1});
      out.push_back({{{0.50, -1}, {0.66, -1}, {0.86, 2}, {0.70, 2}}, 2});
      break;
    case FlightPattern::kBorder:
    case FlightPattern::kPlain:
      break;
  }
  return out;
}

Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Mul(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The view's geometry: where a point of the dart lands on the screen.
class Projector {
 public:
  explicit Projector(const tDartView& v) : v_(v) {
    a_ = Normalised(v.axis);
    Vec3 up{0, -1, 0};
    if (std::fabs(Dot(up, a_)) > 0.95) up = {1, 0, 0};
    Vec3 e1 = Normalised(Cross(a_, up));
    Vec3 e2 = Normalised(Cross(a_, e1));
    double c = std::cos(v.roll), s = std::sin(v.roll);
    e1_ = Add(Mul(e1, c), Mul(e2, s));
    e2_ = Add(Mul(e2, c), Mul(e1, -s));
    f_ = v.scale * v.depth;
  }
  // Camera-space point at distance z along the axis, r from it, at angle phi.
  Vec3 At(double z, double r, double phi) const {
    Vec3 p{0, 0, v_.depth};
    p = Add(p, Mul(a_, z - v_.sink));
    p = Add(p, Mul(e1_, r * std::cos(phi)));
    return Add(p, Mul(e2_, r * std::sin(phi)));
  }
  P2 Screen(Vec3 p) const {
    double z = std::max(p.z, 0.05);
    return {v_.tipX + f_ * p.x / z, v_.tipY + f_ * p.y / z};
  }
  double PixelsAt(Vec3 p) const { return f_ / std::max(p.z, 0.05); }
  Vec3 Radial(double phi) const { return Add(Mul(e1_, std::cos(phi)), Mul(e2_, std::sin(phi))); }
  Vec3 Axis() const { return a_; }

 private:
  tDartView v_;
  Vec3 a_, e1_, e2_;
  double f_;
};

void PolyPath(cairo_t* cr, const std::vector<P2>& p) {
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

const Vec3 kLight = Normalised({-0.5, -0.75, -0.45});  // towards the lamp

// A piece of the body, z0 to z1 along the axis, as a screen polygon plus
// round ends so that it still reads when seen end on.
struct tBodyPiece {
  std::vector<P2> poly;
  P2 c0, c1;
  double r0, r1;
  P2 mid;
  double rMid;
};

tBodyPiece BodyPiece(const Projector& pr, double z0, double z1, P2 n) {
  tBodyPiece b;
  const int steps = 10;
  std::vector<P2> left, right;
  for (int i = 0; i <= steps; ++i) {
    double z = z0 + (z1 - z0) * i / steps;
    Vec3 c = pr.At(z, 0, 0);
    P2 s = pr.Screen(c);
    double r = BodyRadius(std::min(z, z1 - 1e-6) + (i == 0 ? 1e-6 : 0)) * pr.PixelsAt(c);
    left.push_back({s.x + n.x * r, s.y + n.y * r});
    right.push_back({s.x - n.x * r, s.y - n.y * r});
    if (i == 0) b.c0 = s, b.r0 = r;
    if (i == steps) b.c1 = s, b.r1 = r;
    if (i == steps / 2) b.mid = s, b.rMid = r;
  }
  b.poly = left;
  for (auto it = right.rbegin(); it != right.rend(); ++it) b.poly.push_back(*it);
  return b;
}

void BodyPath(cairo_t* cr, const tBodyPiece& b, bool capFront, bool capBack) {
  PolyPath(cr, b.poly);
  if (capFront) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.c0.x, b.c0.y, b.r0, 0, 2 * M_PI);
  }
  if (capBack) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.c1.x, b.c1.y, b.r1, 0, 2 * M_PI);
  }
}

void MetalSource(cairo_t* cr, const tMetal& m, P2 mid, P2 n, double r) {
  cairo_pattern_t* g = cairo_pattern_create_linear(mid.x + n.x * r, mid.y + n.y * r,
                                                   mid.x - n.x * r, mid.y - n.y * r);
  cairo_pattern_add_color_stop_rgb(g, 0.0, m.base.r, m.base.g, m.base.b);
  cairo_pattern_add_color_stop_rgb(g, 0.22, m.light.r, m.light.g, m.light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.50, m.base.r, m.base.g, m.base.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, m.dark.r, m.dark.g, m.dark.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

Rgb Shade(Rgb c, double k) {
  return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)};
}

struct tVane {
  std::vector<P2> screen;
  double depth;
  double phi;
};

}  // namespace

Vec3 Normalised(Vec3 v) {
  double l = std::sqrt(Dot(v, v));
  if (l < 1e-12) return {0, 0, 1};
  return Mul(v, 1.0 / l);
}

const tDartDesign& DartDesign(int n) { return kDarts[std::clamp(n, 0, kDartDesigns - 1)]; }

void DrawDart(cairo_t* cr, int n, const tDartView& view) {
  const tDartDesign& d = DartDesign(n);
  Projector pr(view);
  const double line = view.line;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Across the body on screen: perpendicular to its projected axis, turned
  // towards the light.
  P2 tip = pr.Screen(pr.At(0, 0, 0));
  P2 tail = pr.Screen(pr.At(1, 0, 0));
  P2 dir{tail.x - tip.x, tail.y - tip.y};
  double dl = std::hypot(dir.x, dir.y);
  P2 across = dl > 1e-6 ? P2{-dir.y / dl, dir.x / dl} : P2{1, 0};
  if (across.x * -0.6 + across.y * -0.8 < 0) across = {-across.x, -across.y};

  // Vanes: four at right angles, each an outline in its own plane.
  std::vector<P2> outline = VaneOutline(d.shape);
  std::vector<tVane> vanes;
  for (int k = 0; k < 4; ++k) {
    tVane v;
    v.phi = M_PI / 4 + k * M_PI / 2;
    double zsum = 0;
    for (const P2& q : outline) {
      Vec3 p = pr.At(kFlightStart + q.x * (kFlightEnd - kFlightStart),
                     kShaftRadius + q.y * kFlightHalf, v.phi);
      v.screen.push_back(pr.Screen(p));
      zsum += p.z;
    }
    v.depth = zsum / outline.size();
    vanes.push_back(v);
  }
  double bodyDepth = pr.At(kFlightStart + 0.55 * (kFlightEnd - kFlightStart), 0, 0).z;

  auto drawBody = [&]() {
    tBodyPiece point = BodyPiece(pr, std::min(view.sink, kPointEnd - 0.02), kPointEnd, across);
    tBodyPiece barrel = BodyPiece(pr, kPointEnd, kBarrelEnd, across);
    tBodyPiece shaft = BodyPiece(pr, kBarrelEnd, kShaftEnd, across);
    struct tPart {
      const tBodyPiece* piece;
      int kind;  // 0 point, 1 barrel, 2 shaft
    };
    std::vector<tPart> parts = {{&point, 0}, {&barrel, 1}, {&shaft, 2}};
    // Farther pieces first: the tip is farther when the tail comes towards us.
    if (pr.Axis().z > 0) std::reverse(parts.begin(), parts.end());
    for (const tPart& part : parts) {
      const tBodyPiece& b = *part.piece;
      BodyPath(cr, b, true, true);
      SetColour(cr, palette::kOutline);
      cairo_set_line_width(cr, 2 * line);
      cairo_stroke_preserve(cr);
      if (part.kind == 0) {
        MetalSource(cr, kSteel, b.mid, across, std::max(b.rMid, 0.8));
      } else if (part.kind == 1) {
        MetalSource(cr, MetalColours(d.barrel), b.mid, across, std::max(b.rMid, 0.8));
      } else {
        cairo_pattern_t* g =
            cairo_pattern_create_linear(b.mid.x + across.x * b.rMid, b.mid.y + across.y * b.rMid,
                                        b.mid.x - across.x * b.rMid, b.mid.y - across.y * b.rMid);
        Rgb hi = MixRgb(d.shaft, {1, 1, 1}, 0.45), lo = ScaleRgb(d.shaft, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0.0, d.shaft.r, d.shaft.g, d.shaft.b);
        cairo_pattern_add_color_stop_rgb(g, 0.25, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
      }
      cairo_fill(cr);
      if (part.kind == 1) {
        // Grip rings cut into the middle of the barrel.
        const tMetal m = MetalColours(d.barrel);
        for (int i = 0; i < 7; ++i) {
          double z = kPointEnd + (kBarrelEnd - kPointEnd) * (0.28 + 0.08 * i);
          Vec3 c = pr.At(z, 0, 0);
          P2 s = pr.Screen(c);
          double r = BodyRadius(z) * pr.PixelsAt(c) * 0.92;
          cairo_move_to(cr, s.x + across.x * r, s.y + across.y * r);
          cairo_line_to(cr, s.x - across.x * r, s.y - across.y * r);
        }
        SetColour(cr, m.dark, 0.8);
        cairo_set_line_width(cr, std::max(0.6, 0.8 * line));
        cairo_stroke(cr);
      }
      if (part.kind == 2) {
        // The collar at the front of the shaft.
        Vec3 c = pr.At(kBarrelEnd + 0.035, 0, 0);
        P2 s = pr.Screen(c);
        double r = kShaftRadius * pr.PixelsAt(c) * 1.25;
        cairo_move_to(cr, s.x + across.x * r, s.y + across.y * r);
        cairo_line_to(cr, s.x - across.x * r, s.y - across.y * r);
        SetColour(cr, palette::kOutline, 0.7);
        cairo_set_line_width(cr, std::max(0.6, 0.8 * line));
        cairo_stroke(cr);
      }
    }
  };

  auto drawVane = [&](const tVane& v) {
    Vec3 normal = Cross(pr.Axis(), pr.Radial(v.phi));
    double lit = 0.78 + 0.34 * std::fabs(Dot(normal, kLight));
    // How squarely the vane faces the eye: seen edge on it shrinks to a
    // line, drawn thin and in its own colour rather than as a black bar.
    Vec3 centre = pr.At(kFlightStart + 0.5 * (kFlightEnd - kFlightStart), 0.5 * kFlightHalf, v.phi);
    double facing = std::fabs(Dot(normal, Normalised(centre)));
    double edge = std::clamp(facing / 0.3, 0.0, 1.0);
    PolyPath(cr, v.screen);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, (1.2 + 0.8 * edge) * line);
    cairo_stroke_preserve(cr);
    SetColour(cr, Shade(d.flight, lit));
    cairo_fill_preserve(cr);
    if (edge < 1) {
      cairo_set_line_width(cr, 0.9 * line * (1 - edge));
      cairo_stroke_preserve(cr);
    }
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (const tPatch& patch : PatternPatches(d)) {
      std::vector<P2> s;
      for (const P2& q : patch.poly) {
        s.push_back(pr.Screen(pr.At(kFlightStart + q.x * (kFlightEnd - kFlightStart),
                                    kShaftRadius + q.y * kFlightHalf, v.phi)));
      }
      PolyPath(cr, s);
      SetColour(cr, Shade(patch.colour == 1 ? d.flight2 : d.flight3, lit));
      cairo_fill(cr);
    }
    if (d.pattern == FlightPattern::kBorder) {
      // A rim just inside the edge, as wide as a fifth of the vane looks.
      Vec3 c0 = pr.At(kFlightEnd, kShaftRadius, v.phi);
      Vec3 c1 = pr.At(kFlightEnd, kShaftRadius + kFlightHalf, v.phi);
      P2 s0 = pr.Screen(c0), s1 = pr.Screen(c1);
      double w = std::hypot(s1.x - s0.x, s1.y - s0.y);
      w = std::max(w, 0.35 * kFlightHalf * pr.PixelsAt(c1));
      PolyPath(cr, v.screen);
      SetColour(cr, Shade(d.flight2, lit));
      cairo_set_line_width(cr, 0.36 * w);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The outline once more, over the pattern's edges.
    PolyPath(cr, v.screen);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, (0.6 + 0.4 * edge) * line);
    cairo_stroke(cr);
  };

  // Painter's order: farthest first.
  std::vector<std::pair<double, int>> order;  // (depth, -1 body or vane index)
  order.push_back({bodyDepth, -1});
  for (int k = 0; k < 4; ++k) order.push_back({vanes[k].depth, k});
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& o : order) {
    if (o.second < 0) {
      drawBody();
    } else {
      drawVane(vanes[o.second]);
    }
  }
  cairo_restore(cr);
}

void DrawDartShadow(cairo_t* cr, int n, const tDartView& view, Vec3 light) {
  Projector pr(view);
  light = Normalised(light);
  const double wall = view.depth;
  auto onWall = [&](Vec3 p) {
    double t = (wall - p.z) / light.z;
    return pr.Screen(Add(p, Mul(light, t)));
  };
  cairo_save(cr);
  // The body as a line of shadow as thick as the body, then the vanes.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 24; ++i) {
    double z0 = view.sink + i / 24.0 * (kShaftEnd - view.sink);
    double z1 = view.sink + (i + 1) / 24.0 * (kShaftEnd - view.sink);
    P2 a = onWall(pr.At(z0, 0, 0)), b = onWall(pr.At(z1, 0, 0));
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, 2 * BodyRadius(z0) * pr.PixelsAt(pr.At(z0, 0, 0)));
    cairo_stroke(cr);
  }
  std::vector<P2> outline = VaneOutline(DartDesign(n).shape);
  for (int k = 0; k < 4; ++k) {
    double phi = M_PI / 4 + k * M_PI / 2;
    std::vector<P2> s;
    for (const P2& q : outline) {
      s.push_back(onWall(pr.At(kFlightStart + q.x * (kFlightEnd - kFlightStart),
                               kShaftRadius + q.y * kFlightHalf, phi)));
    }
    PolyPath(cr, s);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace fig
}  // namespace resgen
