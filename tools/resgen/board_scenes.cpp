#include "board_scenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board_designs.h"
#include "board_image.h"
#include "common.h"

namespace resgen {

namespace {

// Paints a board picture (soft edge) scaled about its centre onto (cx, cy),
// squeezed horizontally by squeezeX.
void PaintBoard(cairo_t* cr, const Canvas& board, double cx, double cy, double scale,
                double squeezeX = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale * squeezeX, scale);
  cairo_translate(cr, -(kBoardArtCentre + 0.5), -(kBoardArtCentre + 0.5));
  cairo_set_source_surface(cr, board.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::unique_ptr<Canvas> BoardCanvas(const BoardDesign& design) {
  auto canvas = std::make_unique<Canvas>(kBoardArtSize, kBoardArtSize);
  ToCanvas(RenderBoard(design, BoardEdge::kSoft), *canvas);
  return canvas;
}

// Dark stained wood, planks running across.
Colour DarkWood(int x, int y, int seed) {
  const double warp = FractalNoise(x * 0.01, y * 0.06, seed, 3);
  const double u = y + 18.0 * warp;
  const double grain =
      0.5 + 0.5 * std::sin(u * 0.8 + 3.0 * SmoothNoise(x * 0.05, y * 0.2, seed + 3));
  const double fine = HashNoise(x / 4, y, seed + 5);
  const double f = 0.82 + 0.18 * std::pow(grain, 2.5) + 0.06 * (fine - 0.5);
  return Scaled(Opaque(Rgb255(58, 34, 20)), f);
}

}  // namespace

void MakeBoardPreviews() {
  constexpr int kCell = 100;
  Picture back(kCell * kBoardDesignCount, kCell);
  for (int y = 0; y < back.height; ++y) {
    for (int x = 0; x < back.width; ++x) {
      Colour c = DarkWood(x, y, 61);
      // Each cell is a little panel: lit at its top left, shaded at its edges.
      const int cx = x % kCell;
      const double ex = std::min(cx, kCell - 1 - cx) / 6.0;
      const double ey = std::min(y, kCell - 1 - y) / 6.0;
      const double edge = std::min(1.0, std::min(ex, ey));
      c = Scaled(c, 0.55 + 0.45 * edge);
      if (cx == 0 || y == 0) c = Scaled(Opaque(Rgb255(110, 72, 44)), 1.0);
      back.At(x, y) = c;
    }
  }
  Canvas canvas(back.width, back.height);
  ToCanvas(back, canvas);
  cairo_t* cr = canvas.cr;
  for (int i = 0; i < kBoardDesignCount; ++i) {
    const double cx = i * kCell + kCell / 2.0;
    const double cy = kCell / 2.0;
    // Soft shadow below right.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx + 3, cy + 4, 30, cx + 3, cy + 4, 50);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.65);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_arc(cr, cx + 3, cy + 4, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    std::unique_ptr<Canvas> board = BoardCanvas(BoardDesignAt(i));
    PaintBoard(cr, *board, cx, cy, 44.5 / kBoardArtCentre);
  }
  SavePicture(FromCanvas(canvas), "general/dartboards.png", PngKind::kRgb, 1.0);
}

namespace {

// The turn, in degrees about the vertical axis, at which a disc of the given
// diameter and rim thickness shows the given width.
double TurnForWidth(double diameter, double thickness, double width) {
  double lo = 0, hi = 89.9;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    const double t = mid * M_PI / 180.0;
    const double w = diameter * std::cos(t) + thickness * std::sin(t);
    (w > width ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

void MakeMiniBoardStrip() {
  constexpr int kCell = 48;
  constexpr double kRadius = kCell / 2.0;
  constexpr double kThickness = 6.0;
  // Drawn as light at 40 %: the black beds are lifted to a grey so that the
  // whole face shows, and the colours are kept strong.
  BoardDesign bright = BoardDesignAt(0);
  bright.darkSingle = Rgb255(92, 90, 104);
  bright.numberRing = Rgb255(64, 62, 76);
  bright.darkBed = Rgb255(240, 50, 56);
  bright.bull = bright.darkBed;
  bright.lightBed = Rgb255(40, 200, 100);
  bright.outerBull = bright.lightBed;
  bright.wire = Rgb255(210, 214, 224);
  bright.rim = Rgb255(150, 150, 160);
  std::unique_ptr<Canvas> board = BoardCanvas(bright);

  // Cell 0 turned far one way, face on at cells 7 to 9, cell 15 turned the
  // other way a little less far.
  const double firstTurn = TurnForWidth(kCell, kThickness, 28.0);
  const double lastTurn = -TurnForWidth(kCell, kThickness, 31.0);
  Canvas strip(kCell * 4, kCell * 4);
  strip.Clear();
  cairo_t* cr = strip.cr;
  // The first turned cell on either side is already clearly narrower than
  // the face; from there the board slows like a swing towards its far turn.
  constexpr double kNearTurn = 24.0;
  auto swing = [&](double far, int step, int steps) {
    const double x = static_cast<double>(step - 1) / (steps - 1);
    return kNearTurn + (far - kNearTurn) * std::sin(0.4 * M_PI * x) / std::sin(0.4 * M_PI);
  };
  for (int i = 0; i < 16; ++i) {
    double turn = 0;
    if (i < 7) turn = swing(firstTurn, 7 - i, 7);
    if (i > 9) turn = -swing(-lastTurn, i - 9, 6);
    const double t = turn * M_PI / 180.0;
    // Slightly turned, the rim makes the silhouette a little wider than the
    // face: shrink those cells just enough to fit.
    const double wide = kCell * std::cos(t) + kThickness * std::fabs(std::sin(t));
    const double fit = std::min(1.0, kCell / wide);
    const double radius = kRadius * fit;
    const double half = radius * std::cos(t);
    const double band = kThickness * fit * std::fabs(std::sin(t));
    const double left = (kCell - (2 * half + band)) / 2.0;
    // Turned one way the rim shows on the left of the face, the other way on the right.
    const double front = turn > 0 ? left + band + half : left + half;
    const double back = turn > 0 ? left + half : left + half + band;
    cairo_save(cr);
    cairo_rectangle(cr, (i % 4) * kCell, (i / 4) * kCell, kCell, kCell);
    cairo_clip(cr);
    cairo_translate(cr, (i % 4) * kCell, (i / 4) * kCell);
    if (band > 0.01) {
      // The rim: the back face's outline joined to the front by the edge band.
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, back, kRadius);
      cairo_scale(cr, std::max(half, 0.01), radius);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_rectangle(cr, std::min(front, back), kRadius - radius, std::fabs(front - back),
                      2 * radius);
      cairo_pattern_t* edge = cairo_pattern_create_linear(0, 0, 0, kCell);
      cairo_pattern_add_color_stop_rgb(edge, 0.0, 0.55, 0.50, 0.46);
      cairo_pattern_add_color_stop_rgb(edge, 0.5, 0.36, 0.31, 0.28);
      cairo_pattern_add_color_stop_rgb(edge, 1.0, 0.20, 0.17, 0.15);
      cairo_set_source(cr, edge);
      cairo_fill(cr);
      cairo_pattern_destroy(edge);
    }
    PaintBoard(cr, *board, front, kRadius, radius / (kBoardArtCentre + 0.5), std::cos(t));
    // A sheen that slides across the face as it turns.
    cairo_save(cr);
    cairo_translate(cr, front, kRadius);
    cairo_scale(cr, std::max(half, 0.01), radius);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    const double shift = std::sin(t) * half;
    cairo_pattern_t* sheen =
        cairo_pattern_create_linear(front - half + shift, 0, front + half + shift, kCell);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 0.35, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(sheen, 0.6, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
  }
  SavePng(strip, "general/mini-dartboard.png", PngKind::kRgba);
}
namespace {

struct DartLook {
  Rgb barrelDark, barrelLight, shaft, flight, flightLight, edge;
};

// A dart seen from the side, its point at (x, y) and its body running back
// along the direction angle (degrees, screen convention: 0 right, -90 up),
// length about 200 x scale.
void DrawDart(cairo_t* cr, double x, double y, double angle, double scale, const DartLook& look) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * M_PI / 180.0);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto across = [&](double x0, double half, Rgb dark, Rgb light) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, -half, x0, half);
    cairo_pattern_add_color_stop_rgb(p, 0.0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.28, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, (dark.r + light.r) / 2, (dark.g + light.g) / 2,
                                     (dark.b + light.b) / 2);
    cairo_pattern_add_color_stop_rgb(p, 1.0, dark.r * 0.6, dark.g * 0.6, dark.b * 0.6);
    return p;
  };
  auto fillWith = [&](cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, look.edge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  };
  // Lower flight wing, behind the shaft.
  cairo_new_path(cr);
  cairo_move_to(cr, 128, 2);
  cairo_line_to(cr, 156, 24);
  cairo_line_to(cr, 198, 28);
  cairo_line_to(cr, 194, 2);
  cairo_close_path(cr);
  fillWith(across(0, 30, look.flight, look.flightLight));
  // Point.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -0.6);
  cairo_line_to(cr, 16, -2.0);
  cairo_line_to(cr, 16, 2.0);
  cairo_line_to(cr, 0, 0.6);
  cairo_close_path(cr);
  fillWith(across(0, 2, Rgb255(120, 130, 150), Rgb255(235, 240, 250)));
  // Barrel: a taper, then the grip.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, -2.5);
  cairo_line_to(cr, 26, -6.5);
  cairo_line_to(cr, 84, -6.5);
  cairo_line_to(cr, 90, -4.5);
  cairo_line_to(cr, 90, 4.5);
  cairo_line_to(cr, 84, 6.5);
  cairo_line_to(cr, 26, 6.5);
  cairo_line_to(cr, 14, 2.5);
  cairo_close_path(cr);
  fillWith(across(0, 6.5, look.barrelDark, look.barrelLight));
  for (double gx = 34; gx <= 76; gx += 4.5) {
    cairo_move_to(cr, gx, -6.3);
    cairo_line_to(cr, gx, 6.3);
  }
  SetColour(cr, look.edge, 0.55);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Shaft.
  cairo_new_path(cr);
  cairo_rectangle(cr, 90, -3.2, 106, 6.4);
  fillWith(
      across(0, 3.2, look.shaft, Rgb{look.shaft.r * 2.2, look.shaft.g * 2.2, look.shaft.b * 2.2}));
  // Upper flight wing, in front.
  cairo_new_path(cr);
  cairo_move_to(cr, 126, -2);
  cairo_line_to(cr, 150, -36);
  cairo_line_to(cr, 200, -42);
  cairo_line_to(cr, 196, -2);
  cairo_close_path(cr);
  fillWith(across(0, 40, look.flightLight, look.flight));
  // The wing that points at the viewer: a narrow strip along the shaft.
  cairo_new_path(cr);
  cairo_move_to(cr, 130, -1.5);
  cairo_line_to(cr, 198, -3.5);
  cairo_line_to(cr, 198, 3.5);
  cairo_line_to(cr, 130, 1.5);
  cairo_close_path(cr);
  fillWith(across(0, 3.5, look.flight, look.flightLight));
  cairo_restore(cr);
}

// Board colours turned into shades of blue, keeping their light and dark.
void TintBlue(Picture& p) {
  const Colour deep = Opaque(Rgb255(6, 12, 34));
  const Colour mid = Opaque(Rgb255(40, 80, 150));
  const Colour pale = Opaque(Rgb255(185, 215, 250));
  for (Colour& c : p.px) {
    const double lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    Colour t = lum < 0.5 ? Mix(deep, mid, lum / 0.5) : Mix(mid, pale, (lum - 0.5) / 0.5);
    t = Mix(t, Colour{c.r * 0.5f + t.r * 0.5f, c.g * 0.5f + t.g * 0.5f, c.b * 0.5f + t.b * 0.5f, 1},
            0.15);
    t.a = c.a;
    c = t;
  }
}

// Brick wall in dark blue.
Colour BlueBrick(int x, int y) {
  constexpr int kW = 66, kH = 28, kMortar = 4;
  const int row = y / kH;
  const int shift = (row % 2) * (kW / 2);
  const int col = (x + shift) / kW;
  const int bx = (x + shift) % kW;
  const int by = y % kH;
  const double tone = HashNoise(col, row, 71);
  const double grain = FractalNoise(x * 0.15, y * 0.15, 73, 3);
  Colour brick = Mix(Opaque(Rgb255(22, 34, 66)), Opaque(Rgb255(36, 52, 92)), tone);
  brick = Scaled(brick, 0.82 + 0.3 * grain);
  // Rounded brick edges catch a little light at the top and fall into shade below.
  const double top = std::min(1.0, by / 3.0);
  const double bottom = std::min(1.0, (kH - kMortar - by) / 3.0);
  brick = Scaled(brick, 0.8 + 0.2 * top);
  brick = Scaled(brick, 0.75 + 0.25 * std::max(0.0, bottom));
  const Colour mortar = Scaled(Opaque(Rgb255(12, 16, 30)), 0.8 + 0.4 * HashNoise(x, y, 79));
  if (by >= kH - kMortar || bx >= kW - kMortar) return mortar;
  return brick;
}

}  // namespace

void MakeTitleBackground() {
  constexpr int kW = 800, kH = 600;
  constexpr double kBoardX = 400, kBoardY = 640, kBoardRadius = 320;
  Picture wall(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Colour c = BlueBrick(x, y);
      // Behind the logo the wall is hazed by the lamp light, so the logo sits on calm.
      const double hx = (x - 400) / 340.0, hy = y / 330.0;
      const double haze = 0.75 * std::exp(-(hx * hx + hy * hy));
      c = Mix(c, Opaque(Rgb255(34, 54, 98)), haze);
      wall.At(x, y) = c;
    }
  }
  Canvas canvas(kW, kH);
  ToCanvas(wall, canvas);
  cairo_t* cr = canvas.cr;

  // The board's dark backing and its shadow on the wall.
  cairo_pattern_t* shade = cairo_pattern_create_radial(
      kBoardX + 10, kBoardY + 14, kBoardRadius, kBoardX + 10, kBoardY + 14, kBoardRadius + 70);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0.02, 0.8);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.02, 0);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_arc(cr, kBoardX, kBoardY, kBoardRadius + 22, 0, 2 * M_PI);
  SetColour(cr, Rgb255(8, 12, 26));
  cairo_fill(cr);

  Picture board = RenderBoard(BoardDesignAt(0), BoardEdge::kSoft);
  TintBlue(board);
  BlurPicture(board, 1);  // a touch out of focus behind the dart
  for (Colour& c : board.px) c = Scaled(c, 0.88);
  Canvas boardCanvas(kBoardArtSize, kBoardArtSize);
  ToCanvas(board, boardCanvas);
  PaintBoard(cr, boardCanvas, kBoardX, kBoardY, kBoardRadius / (kBoardArtCentre + 0.5));

  // The dart in the treble 20, its shadow thrown down and right on the board.
  const double tipX = kBoardX + 3;
  const double tipY = kBoardY - 113.0 * kBoardRadius / (kBoardArtCentre + 0.5);
  const DartLook look{Rgb255(50, 70, 110),  Rgb255(200, 220, 250), Rgb255(14, 20, 40),
                      Rgb255(30, 110, 220), Rgb255(120, 200, 255), Rgb255(4, 8, 20)};
  {
    Canvas shadow(kW, kH);
    shadow.Clear();
    const DartLook dark{Rgb255(0, 0, 8), Rgb255(0, 0, 8), Rgb255(0, 0, 8),
                        Rgb255(0, 0, 8), Rgb255(0, 0, 8), Rgb255(0, 0, 8)};
    DrawDart(shadow.cr, tipX + 9, tipY + 11, -18.0, 1.05, dark);
    Picture soft = FromCanvas(shadow);
    BlurPicture(soft, 4);
    for (Colour& c : soft.px) c.a *= 0.6f;
    ToCanvas(soft, shadow);
    cairo_set_source_surface(cr, shadow.surface, 0, 0);
    cairo_paint(cr);
  }
  DrawDart(cr, tipX, tipY, -33.0, 1.15, look);

  // Lamp light from above: a soft glow over the top, a pool of light on the
  // dart, and the lower corners left in the dark for the buttons.
  Picture lit = FromCanvas(canvas);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double gx = (x - 400) / 420.0, gy = (y + 60) / 380.0;
      const double glow = std::exp(-(gx * gx + gy * gy));
      const double px = (x - 440) / 210.0, py = (y - 450) / 150.0;
      const double pool = std::exp(-(px * px + py * py));
      const double cx = (x - 400) / 400.0, cy = (y - 260) / 340.0;
      double light = std::clamp(1.0 - 0.5 * (cx * cx + cy * cy), 0.25, 1.0);
      for (double bx : {150.0, 650.0}) {
        const double qx = (x - bx) / 170.0, qy = (y - 490) / 170.0;
        light *= 1.0 - 0.62 * std::exp(-(qx * qx + qy * qy));
      }
      // Two faint beams falling from the lamp above the screen.
      double beam = 0;
      for (double side : {-1.0, 1.0}) {
        const double along = (y + 120) / 720.0;
        const double edge = 400 + side * (60 + 330 * along);
        beam += 0.05 * std::exp(-std::pow((x - edge) / (40 + 90 * along), 2.0)) * (1 - along);
      }
      const double haze = FractalNoise(x * 0.006, y * 0.01, 91, 4);
      Colour c = lit.At(x, y);
      c = Scaled(c, (0.58 + 0.45 * glow + 0.5 * pool) * light);
      c = Mix(c, Opaque(Rgb255(120, 160, 230)), 0.08 * glow + beam + 0.05 * (haze - 0.3));
      c.a = 1;
      lit.At(x, y) = c;
    }
  }
  SavePicture(lit, "general/titlescreen.png", PngKind::kRgb, 1.0);
}

namespace {

// Text with a soft glow of its own colour, left-aligned at (x, baseline y).
void GlowText(Canvas& canvas, const std::string& text, double x, double y, double size, Rgb top,
              Rgb bottom, double glow) {
  cairo_t* cr = canvas.cr;
  {
    Canvas halo(canvas.width, canvas.height);
    halo.Clear();
    UseDisplayFont(halo.cr, size);
    cairo_move_to(halo.cr, x, y);
    cairo_text_path(halo.cr, text.c_str());
    SetColour(halo.cr, bottom);
    cairo_set_line_width(halo.cr, size * 0.08);
    cairo_stroke_preserve(halo.cr);
    cairo_fill(halo.cr);
    Picture soft = FromCanvas(halo);
    BlurPicture(soft, static_cast<int>(size * 0.12));
    for (Colour& c : soft.px) c.a *= static_cast<float>(glow);
    ToCanvas(soft, halo);
    cairo_set_source_surface(cr, halo.surface, 0, 0);
    cairo_paint(cr);
  }
  UseDisplayFont(cr, size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, size * 0.06);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - size * 0.72, 0, y);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

}  // namespace

void MakeLoadingPicture() {
  constexpr int kW = 433, kH = 161;
  constexpr double kBoardX = 356, kBoardY = 80, kBoardRadius = 70;
  Canvas canvas(kW, kH);
  cairo_t* cr = canvas.cr;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);

  // Lamp light falling on the board from above. The glow reaches past the
  // picture's top and right edges, so it fades out before them: on the
  // black loading screen no edge of the picture may show.
  {
    Canvas light(kW, kH);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(kBoardX, kBoardY - 10, 10, kBoardX, kBoardY, 92);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.75, 0.45, 0.28);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.75, 0.45, 0.0);
    cairo_set_source(light.cr, glow);
    cairo_paint(light.cr);
    cairo_pattern_destroy(glow);
    Picture soft = FromCanvas(light);
    constexpr double kFade = 12.0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double edge = std::min({x, kW - 1 - x, y, kH - 1 - y}) / kFade;
        const double t = std::clamp(edge, 0.0, 1.0);
        soft.At(x, y).a *= static_cast<float>(t * t * (3 - 2 * t));
      }
    }
    ToCanvas(soft, light);
    cairo_set_source_surface(cr, light.surface, 0, 0);
    cairo_paint(cr);
  }
  std::unique_ptr<Canvas> board = BoardCanvas(BoardDesignAt(0));
  PaintBoard(cr, *board, kBoardX, kBoardY, kBoardRadius / (kBoardArtCentre + 0.5));

  GlowText(canvas, "Loading", 14, 68, 62, Rgb255(255, 214, 120), Rgb255(255, 128, 20), 0.55);
  GlowText(canvas, "Please Wait", 18, 146, 32, Rgb255(255, 250, 235), Rgb255(226, 214, 190), 0.25);

  // A dart on its way in, with streaks of speed behind it.
  const double tipX = kBoardX - 72, tipY = kBoardY + 24;
  const double angle = 183.0;  // body runs back to the left, tail a little high
  const double a = angle * M_PI / 180.0;
  for (int i = 0; i < 4; ++i) {
    const double off = (i - 1.5) * 5.0;
    const double sx = tipX + std::cos(a) * 92 - std::sin(a) * off;
    const double sy = tipY + std::sin(a) * 92 + std::cos(a) * off;
    const double len = 70 + 30 * (i % 2);
    cairo_pattern_t* streak =
        cairo_pattern_create_linear(sx, sy, sx + std::cos(a) * len, sy + std::sin(a) * len);
    cairo_pattern_add_color_stop_rgba(streak, 0, 1, 0.85, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(streak, 1, 1, 0.85, 0.6, 0.0);
    cairo_set_source(cr, streak);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + std::cos(a) * len, sy + std::sin(a) * len);
    cairo_stroke(cr);
    cairo_pattern_destroy(streak);
  }
  const DartLook look{Rgb255(90, 90, 100), Rgb255(235, 235, 240), Rgb255(30, 30, 34),
                      Rgb255(200, 30, 36), Rgb255(255, 120, 90),  Rgb255(10, 8, 8)};
  DrawDart(cr, tipX, tipY, angle, 0.44, look);
  SavePicture(FromCanvas(canvas), "English/loading.png", PngKind::kRgb, 1.0);
}

}  // namespace resgen
