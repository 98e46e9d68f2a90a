/*
 * Paints a dart board pixel by pixel from a table of colour designs and tells the plain colour of
 * a bed. RenderBoard first classifies every pixel into a table, which the wire shadow, the wire
 * glow and the legibility check read for neighbouring pixels. Each pixel then gets its material
 * and light, wire effects, number, rim, clamping, legibility check and edge treatment, in that
 * order, because each step works on the colour left by the one before. Offsets dx and dy are
 * measured from the centre, with y growing downwards.
 */
#include "board_designs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace resgen {

namespace {

constexpr int kSize = kBoardArtSize;
constexpr int kCentre = kBoardArtCentre;
// The drawn edge of the board: just inside the picture on all four sides, so
// the board looks round; the two rings of pixels beyond it that still score
// (up to distance 276) are painted in the backing colour.
constexpr double kVisualEdge = 274.5;
// The rim runs from here to kVisualEdge, 8.5 pixels wide.
constexpr double kRimInner = 266.0;
// About midway between kNumberClip and the rim, so the numbers sit in the middle of the visible
// ring.
constexpr double kNumberRadius = 242.0;
constexpr double kNumberFontSize = 46.0;
// Numbers stay clear of the radial wires, which end at distance 218.
constexpr double kNumberClip = 219.5;
// Direction the light travels: from the upper left towards the lower right.
constexpr double kLightX = 0.7071;
// With kLightX this makes a vector of length one, so its product with a unit normal stays within
// -1 to 1.
constexpr double kLightY = 0.7071;

// Values are matched to the fields of BoardDesign by position, so a field added or moved there
// must be added or moved in every entry here. The order of the entries is the index that
// BoardDesignAt takes.
std::vector<BoardDesign> MakeDesigns() {
  auto c = Rgb255;
  std::vector<BoardDesign> d;
  d.push_back({"tournament", c(24, 22, 22), c(238, 224, 188), c(210, 34, 40), c(22, 142, 72),
               c(210, 34, 40), c(22, 142, 72), c(18, 18, 18), c(160, 166, 178), c(250, 250, 248),
               c(250, 250, 248), c(0, 0, 0), c(92, 92, 96), NumberStyle::kShadow,
               RingFinish::kMatte, 1.0, 0.0});
  d.push_back({"night", c(16, 26, 64), c(104, 146, 206), c(236, 186, 62), c(22, 48, 140),
               c(236, 186, 62), c(22, 48, 140), c(10, 15, 38), c(196, 206, 226), c(244, 200, 86),
               c(244, 200, 86), c(52, 34, 8), c(170, 136, 58), NumberStyle::kOutline,
               RingFinish::kStars, 0.8, 0.0});
  d.push_back({"pub", c(60, 38, 24), c(224, 198, 150), c(190, 34, 30), c(36, 96, 56),
               c(190, 34, 30), c(36, 96, 56), c(132, 80, 40), c(178, 142, 66), c(242, 228, 192),
               c(242, 228, 192), c(40, 22, 10), c(96, 56, 26), NumberStyle::kOutline,
               RingFinish::kWood, 1.2, 0.0});
  d.push_back({"neon", c(14, 10, 28), c(60, 24, 104), c(255, 46, 170), c(0, 214, 250),
               c(255, 46, 170), c(0, 214, 250), c(8, 6, 16), c(226, 206, 255), c(255, 90, 190),
               c(60, 230, 255), c(255, 255, 255), c(130, 70, 210), NumberStyle::kGlow,
               RingFinish::kMatte, 0.6, 0.5});
  d.push_back({"ice", c(156, 196, 228), c(246, 249, 253), c(242, 164, 190), c(88, 190, 166),
               c(242, 164, 190), c(88, 190, 166), c(74, 104, 152), c(104, 124, 156),
               c(255, 255, 255), c(255, 255, 255), c(30, 50, 90), c(196, 214, 238),
               NumberStyle::kOutline, RingFinish::kFrost, 0.6, 0.0});
  d.push_back({"pro", c(16, 16, 17), c(244, 128, 24), c(238, 238, 232), c(60, 70, 160),
               c(244, 128, 24), c(238, 238, 232), c(14, 14, 15), c(96, 98, 104), c(250, 140, 30),
               c(250, 140, 30), c(0, 0, 0), c(64, 64, 68), NumberStyle::kShadow,
               RingFinish::kPinstripe, 0.8, 0.0});
  return d;
}

bool IsWire(Bed b) { return b == Bed::kRingWire || b == Bed::kRadialWire; }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Shifts all three channels equally and keeps alpha. The result may leave 0 to 1; RenderBoard
// clamps it later.
Colour Add(const Colour& c, double v) {
  const float k = static_cast<float>(v);
  return {c.r + k, c.g + k, c.b + k, c.a};
}

// Sisal fibres: fine speckle plus short streaks along the radius, -1..1.
double SisalTexture(int dx, int dy) {
  const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  const double ang = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // Angle times radius is the distance along the arc, so a streak is equally wide near the bull
  // and near the doubles. The smaller factor on r makes the noise change more slowly outwards than
  // sideways, which stretches it into radial streaks.
  const double streak = SmoothNoise(r * 0.22, ang * std::max(r, 1.0) * 0.85, 11);
  const double speckle = HashNoise(dx, dy, 5);
  const double patch = SmoothNoise(dx * 0.05, dy * 0.05, 17);
  return 1.1 * (streak - 0.5) + 0.8 * (speckle - 0.5) + 0.5 * (patch - 0.5);
}

// Brightness of the lamp light over the face: brighter towards the upper
// left, slightly darker towards the edge.
double LightAt(int dx, int dy) {
  const double lx = dx / static_cast<double>(kCentre);
  const double ly = dy / static_cast<double>(kCentre);
  const double towards = -(lx * kLightX + ly * kLightY);
  // A soft round hot spot up and left of the centre. At the centre itself it is exp(-0.325 / 0.3),
  // about 0.34, and the other two terms vanish, so the light there is about 1.017.
  const double hot = std::exp(-((lx + 0.35) * (lx + 0.35) + (ly + 0.45) * (ly + 0.45)) / 0.3);
  return 1.0 + 0.05 * towards - 0.07 * (lx * lx + ly * ly) + 0.05 * hot;
}

// Metallic shine of a wire pixel.
double WireShine(const BoardSpot& spot, int dx, int dy) {
  const double r = std::max(1.0, std::sqrt(static_cast<double>(dx) * dx + dy * dy));
  double facing;
  if (spot.bed == Bed::kRingWire) {
    facing = -(dx * kLightX + dy * kLightY) / r;  // outward normal against the light
  } else {
    // A radial wire has its sides facing along the arc, and either side may catch the light, hence
    // the absolute value.
    facing = std::fabs((-dy * kLightX + dx * kLightY) / r);  // across the wire
  }
  // The high power keeps the glint to wires facing the light almost squarely. A ring wire at the
  // upper left has facing 1 and gets 0.95 + 0.07 + 0.12 = 1.14; at the lower right facing is -1,
  // the glint is 0 and it gets 0.88.
  const double glint = std::pow(std::max(0.0, facing), 10.0);
  return 0.95 + 0.07 * facing + 0.12 * glint;
}

Colour WoodGrain(const BoardDesign& design, int dx, int dy) {
  const double warp = FractalNoise(dx * 0.012, dy * 0.05, 41, 3);
  // The grain follows dy, so it runs across the picture, and the noise bends it. The sine below
  // repeats about every 11 pixels of u.
  const double u = dy + 26.0 * warp + 4.0 * SmoothNoise(dx * 0.08, dy * 0.3, 43);
  const double rings = 0.5 + 0.5 * std::sin(u * 0.55);
  // Dividing dx by 3 as integers gives neighbouring pixels in a row the same value, which makes
  // short flecks along the grain.
  const double fine = HashNoise(dx / 3, dy, 47);
  const double f = 0.78 + 0.22 * std::pow(rings, 3.0) + 0.08 * (fine - 0.5);
  return Scaled(Opaque(design.numberRing), f);
}

Colour RingFinishAt(const BoardDesign& design, int dx, int dy, double r) {
  Colour c = Opaque(design.numberRing);
  const double speck = HashNoise(dx, dy, 23);
  switch (design.ringFinish) {
    case RingFinish::kMatte:
      return Add(Scaled(c, 1.0 + 0.06 * (speck - 0.5)), 0.01 * (speck - 0.5));
    case RingFinish::kWood:
      return WoodGrain(design, dx, dy);
    case RingFinish::kStars: {
      const double s = HashNoise(dx, dy, 29);
      // The high threshold leaves only sparse stars; a second hash with another seed varies their
      // brightness independently of the choice.
      if (s > 0.9965)
        return Mix(c, Opaque(Rgb255(235, 240, 255)), 0.35 + 0.65 * HashNoise(dx, dy, 31));
      return Add(c, 0.012 * (speck - 0.5));
    }
    case RingFinish::kFrost: {
      const double frost = std::pow(FractalNoise(dx * 0.09, dy * 0.09, 37, 3), 2.0);
      return Mix(Add(c, 0.03 * (speck - 0.5)), Opaque(Rgb255(230, 240, 255)), 0.18 * frost);
    }
    case RingFinish::kPinstripe: {
      Colour base = Add(c, 0.01 * (speck - 0.5));
      // A thin line centred on radius 262: full strength there, fading to nothing 1.1 pixels to
      // either side, so it ends before the rim begins.
      const double band = 1.0 - std::min(1.0, std::fabs(r - 262.0) / 1.1);
      return Mix(base, Opaque(design.numberFill), 0.9 * std::max(0.0, band));
    }
  }
  return c;
}

// The raised rim at the outer edge, lit from the upper left.
Colour RimAt(const BoardDesign& design, const Colour& under, int dx, int dy, double r) {
  // The blend at the end is zero up to kRimInner - 0.5, so pixels well inside can leave early
  // unchanged.
  if (r < kRimInner - 1.0) return under;
  const double nx = dx / std::max(r, 1.0);
  const double ny = dy / std::max(r, 1.0);
  const double toLight = -(nx * kLightX + ny * kLightY);  // outward normal against the light
  // Position across the rim, 0 at its inner side and 1 at the drawn edge; radius 270.25 gives 0.5.
  const double u = Clamp01((r - kRimInner) / (kVisualEdge - kRimInner));
  const double slope = u < 0.45 ? -toLight : toLight;  // inner slope faces in, outer out
  double f = 0.9 + 0.45 * slope;
  f *= 1.0 - 0.45 * std::pow(Clamp01((u - 0.8) / 0.2), 2.0);  // dark lip at the very edge
  Colour rim = Scaled(Opaque(design.rim), f);
  if (design.ringFinish == RingFinish::kWood) {
    // With the wood finish the rim shows the same grain as the ring, darkened, and the design's
    // rim colour is not used.
    rim = Scaled(WoodGrain(design, dx, dy), 0.72 * f);
  }
  // Fades the rim in over one pixel, from 265.5 to 266.5, to avoid a jagged inner circle.
  const double in = Clamp01(r - (kRimInner - 0.5));
  return Mix(under, rim, in);
}

// The twenty numbers on a transparent layer, upright, centred in their sectors.
Picture NumberLayer(const BoardDesign& design) {
  Canvas canvas(kSize, kSize);
  canvas.Clear();
  cairo_t* cr = canvas.cr;
  // The font must be set before the loop below, since the extents are measured with it.
  UseDisplayFont(cr, kNumberFontSize);
  struct Placed {
    std::string text;
    double x, y;
    Rgb fill;
  };
  std::vector<Placed> placed;
  for (int k = 0; k < 20; ++k) {
    // The angle starts at the top and grows clockwise, 18 degrees a sector: k = 5 gives 90
    // degrees, sine 1 and cosine 0, a place straight to the right.
    const double a = k * 18.0 * M_PI / 180.0;
    const std::string t = std::to_string(kBoardNumbers[k]);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.c_str(), &e);
    const double cx = kCentre + 0.5 + std::sin(a) * kNumberRadius;
    const double cy = kCentre + 0.5 - std::cos(a) * kNumberRadius;
    // Centres the inked box rather than the text origin. With a bearing of 3 and a width of 40 the
    // origin goes 23 left of the wanted centre.
    placed.push_back({t, cx - (e.x_bearing + e.width / 2), cy - (e.y_bearing + e.height / 2),
                      k % 2 == 0 ? design.numberFill : design.numberFillAlt});
  }
  // Starts a fresh path for one number, shifted by the given offset. It is called again for each
  // pass because a plain cairo_fill consumes the path.
  auto path = [&](const Placed& p, double ox, double oy) {
    cairo_new_path(cr);
    cairo_move_to(cr, p.x + ox, p.y + oy);
    cairo_text_path(cr, p.text.c_str());
  };
  switch (design.numberStyle) {
    case NumberStyle::kShadow:
      // All shadows are filled before any number, so no shadow falls on a neighbouring digit.
      for (const Placed& p : placed) {
        path(p, 1.6, 2.2);
        SetColour(cr, design.numberEdge, 0.75);
        cairo_fill(cr);
      }
      for (const Placed& p : placed) {
        path(p, 0, 0);
        SetColour(cr, p.fill);
        cairo_fill(cr);
      }
      break;
    case NumberStyle::kOutline:
      for (const Placed& p : placed) {
        path(p, 0, 0);
        SetColour(cr, design.numberEdge);
        cairo_set_line_width(cr, 4.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the outline, so the fill that follows covers its inner half and
        // leaves 2 of the 4 pixels as the edge. Preserving the path lets the fill reuse it.
        cairo_stroke_preserve(cr);
        SetColour(cr, p.fill);
        cairo_fill(cr);
      }
      break;
    case NumberStyle::kGlow: {
      for (const Placed& p : placed) {
        path(p, 0, 0);
        SetColour(cr, p.fill);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
      }
      Picture halo = FromCanvas(canvas);
      BlurPicture(halo, 4);
      // Blurring thins the alpha, so it is raised again, limited to 1, before the sharp cores are
      // drawn on top.
      for (Colour& c : halo.px) c.a = std::min(1.0f, c.a * 1.6f);
      ToCanvas(halo, canvas);
      for (const Placed& p : placed) {
        path(p, 0, 0);
        const Rgb core{(p.fill.r + design.numberEdge.r) / 2, (p.fill.g + design.numberEdge.g) / 2,
                       (p.fill.b + design.numberEdge.b) / 2};
        SetColour(cr, core);
        cairo_fill(cr);
      }
      break;
    }
  }
  return FromCanvas(canvas);
}

// Plain distance between the red, green and blue values; alpha plays no part.
double Distance(const Colour& a, const Colour& b) {
  const double r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return std::sqrt(r * r + g * g + bl * bl);
}

// Texture, light, shadows and anti-aliasing must never make a pixel look more
// like a neighbouring bed (or wire) than like its own: where they would, the
// pixel is pulled back towards its own bed colour just far enough. Bed pixels
// on a wire's anti-aliased edge are weighed against the wire only, since they
// are meant to blend into it.
template <typename SpotAt>
Colour KeepLegible(const Colour& c, int x, int y, const BoardDesign& design, const SpotAt& spotAt) {
  const BoardSpot& own = spotAt(x, y);
  if (own.bed == Bed::kNumberRing || own.bed == Bed::kOff) return c;
  const Colour ownColour = Opaque(BedColour(design, own));
  const bool ownWire = IsWire(own.bed);
  const bool fringe = !ownWire && WireCoverage(x - kCentre, y - kCentre) > 0;
  std::vector<Colour> others;
  for (int j = -3; j <= 3; ++j) {
    for (int i = -3; i <= 3; ++i) {
      const BoardSpot& o = spotAt(x + i, y + j);
      if (o.bed == Bed::kOff || o.bed == Bed::kNumberRing) continue;
      if (fringe && !IsWire(o.bed)) continue;
      const Colour oc = Opaque(BedColour(design, o));
      // A neighbour of the same colour would always fail the test below, as d is less than d *
      // 1.15 + 0.01, and every pixel would be flattened to its bed colour.
      if (Distance(oc, ownColour) < 1e-6) continue;
      others.push_back(oc);
    }
  }
  auto legible = [&](const Colour& v) {
    const double d = Distance(v, ownColour);
    for (const Colour& o : others) {
      // Each other colour must be at least 15 percent plus 0.01 farther away than the own one: at
      // d = 0.2 it must be 0.24 or more away.
      if (Distance(v, o) < d * 1.15 + 0.01) return false;
    }
    return true;
  };
  if (legible(c)) return c;
  // Moves in steps of 5 percent and stops at the first that passes, so as much texture and light
  // as possible survives.
  for (int step = 1; step <= 20; ++step) {
    const Colour v = Mix(c, ownColour, step / 20.0);
    if (legible(v)) return v;
  }
  // Reached when even the pure bed colour fails, which takes a neighbouring colour less than 0.01
  // away.
  return ownColour;
}

}  // namespace

const BoardDesign& BoardDesignAt(int index) {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<BoardDesign> designs = MakeDesigns();
  // An index out of range gives the nearest design, so -1 gives the first. The element access is
  // unchecked, so kBoardDesignCount must not exceed the number of entries in MakeDesigns.
  return designs[static_cast<std::size_t>(std::clamp(index, 0, kBoardDesignCount - 1))];
}

Rgb BedColour(const BoardDesign& design, const BoardSpot& spot) {
  // Even sectors are dark. A spot without a sector, marked by a negative number, counts as light,
  // which matters only for singles, trebles and doubles.
  const bool dark = spot.sector >= 0 && spot.sector % 2 == 0;
  switch (spot.bed) {
    case Bed::kBull:
      return design.bull;
    case Bed::kOuterBull:
      return design.outerBull;
    case Bed::kInnerSingle:
    case Bed::kOuterSingle:
      return dark ? design.darkSingle : design.lightSingle;
    case Bed::kTreble:
    case Bed::kDouble:
      return dark ? design.darkBed : design.lightBed;
    case Bed::kNumberRing:
      return design.numberRing;
    case Bed::kRingWire:
    case Bed::kRadialWire:
      return design.wire;
    case Bed::kOff:
      break;
  }
  return kBoardBacking;
}

Picture RenderBoard(const BoardDesign& design, BoardEdge edge) {
  std::vector<BoardSpot> spots(static_cast<std::size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      spots[static_cast<std::size_t>(y) * kSize + x] = ClassifyBoardPoint(x - kCentre, y - kCentre);
    }
  }
  // Positions outside the picture read as off the board, so callers can look at neighbours without
  // checking bounds.
  auto spotAt = [&](int x, int y) -> const BoardSpot& {
    static const BoardSpot off{Bed::kOff, -1, -1};
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return off;
    return spots[static_cast<std::size_t>(y) * kSize + x];
  };
  const Picture numbers = NumberLayer(design);
  const Colour wire = Opaque(design.wire);
  const Colour backing = Opaque(kBoardBacking);

  Picture out(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - kCentre;
      const int dy = y - kCentre;
      const BoardSpot& spot = spotAt(x, y);
      const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
      Colour c = Opaque(BedColour(design, spot));
      if (IsWire(spot.bed)) {
        c = Scaled(wire, WireShine(spot, dx, dy) * LightAt(dx, dy));
      } else if (spot.bed == Bed::kNumberRing || spot.bed == Bed::kOff) {
        c = Scaled(RingFinishAt(design, dx, dy, r), LightAt(dx, dy));
      } else {
        const double n = SisalTexture(dx, dy) * design.sisal;
        // Scaling alone would barely show on dark beds, so the fibres also add a small amount that
        // does not depend on the bed colour.
        c = Add(Scaled(c, 1.0 + 0.05 * n), 0.015 * n);
        c = Scaled(c, LightAt(dx, dy));
      }
      if (!IsWire(spot.bed) && r < 222.0) {
        // The wires stand proud of the board: a soft shadow to the lower
        // right, their anti-aliased edges, and (neon) their glow.
        double shadow = 0;
        // Light comes from the upper left, so a pixel is shaded by a wire above it, to its left or
        // diagonally between: 0.03 for the diagonal and 0.03 for either straight neighbour.
        if (IsWire(spotAt(x - 1, y - 1).bed)) shadow += 0.03;
        if (IsWire(spotAt(x - 1, y).bed) || IsWire(spotAt(x, y - 1).bed)) shadow += 0.03;
        c = Scaled(c, 1.0 - std::min(shadow, 0.07));
        const double cover = WireCoverage(dx, dy);
        // The share of wire colour stops at 0.3, so a bed pixel beside a wire still shows mostly
        // its bed.
        c = Mix(c, Scaled(wire, 0.95 * LightAt(dx, dy)), std::min(cover, 0.3));
        if (design.wireGlow > 0) {
          int near = 0;
          for (int j = -2; j <= 2; ++j) {
            for (int i = -2; i <= 2; ++i) {
              if (IsWire(spotAt(x + i, y + j).bed))
                near += (std::abs(i) <= 1 && std::abs(j) <= 1) ? 2 : 1;
            }
          }
          const double g = design.wireGlow * std::min(1.0, near / 10.0) * 0.35;
          c = {c.r + wire.r * static_cast<float>(g), c.g + wire.g * static_cast<float>(g),
               c.b + wire.b * static_cast<float>(g), c.a};
        }
      }
      if (spot.bed == Bed::kNumberRing && r >= kNumberClip) {
        c = Over(numbers.At(x, y), c);
      }
      c = RimAt(design, c, dx, dy, r);
      // Light, fibres and glow can push channels out of range; they are clamped first so that
      // KeepLegible compares the colours that will be stored.
      c.r = static_cast<float>(Clamp01(c.r));
      c.g = static_cast<float>(Clamp01(c.g));
      c.b = static_cast<float>(Clamp01(c.b));
      // Nothing after this changes the colour of a pixel this far in, as the edge lies well
      // outside, so the legibility it ensures holds in the result.
      if (r < 222.0) c = KeepLegible(c, x, y, design, spotAt);
      const double inside = DiscCoverage(dx, dy, kVisualEdge);
      if (edge == BoardEdge::kMask) {
        // Here alpha is a hard mask of the spots that belong to the board, and the round edge is
        // smoothed by blending into the backing colour. The other mode puts the smooth edge into
        // alpha instead.
        c = Mix(backing, c, inside);
        c.a = spot.bed == Bed::kOff ? 0.0f : 1.0f;
      } else {
        c.a = static_cast<float>(inside);
      }
      out.At(x, y) = c;
    }
  }
  return out;
}

}  // namespace resgen
