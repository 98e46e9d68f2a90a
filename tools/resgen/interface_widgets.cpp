// The menu widgets: the round animated buttons, the red change button and
// the arrow keys.

#include <cmath>
#include <string>

#include "interface_common.h"
#include "interface_makers.h"

namespace resgen {
namespace ui {

namespace {

// One round button strip: its file, word, cell size, rim colour and the
// thrower's shirt.
struct RoundButton {
  // Passed to SavePng unchanged, so it holds the subfolder as well as the name.
  const char* file;
  const char* word;
  // Cells are square: a strip is 12 * size wide and size high, and almost every measure in
  // DrawRoundCell is a fraction of it.
  int size;
  // The rim's highlight and shade and the band behind the word are all mixed from this one colour,
  // so a new button needs no other shades.
  Rgb rim;
  Rgb shirt;
};

// Where the dart is in cell k of the throw: 0 in the hand, 1 flying,
// 2 in the board.
int DartPhase(int k) {
  // Cells 0 to 2 hold the dart, 3 to 6 fly it and 7 onwards show it stuck. The four flying cells
  // match the four entries of kAlong in DrawRoundCell, which is indexed by k - 3, so moving either
  // limit means changing that table too.
  if (k <= 2) return 0;
  if (k <= 6) return 1;
  return 2;
}

// One cell of a round button, drawn into the canvas at (ox, 0).
void DrawRoundCell(Canvas& c, double ox, const RoundButton& b, int k) {
  const double s = b.size;
  // The radius stops half a pixel short of the cell's edge, so the softened outline does not spill
  // into the next cell of the strip. A 75 pixel cell gives R = 37.
  const double cx = ox + s / 2, cy = s / 2, R = s / 2 - 0.5;
  const double rimW = s * 0.075;
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // Outer dark edge, then the rim.
  cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  // The dark edge never gets thinner than 1.2 pixels: at size 75 the fraction gives 1.125, so 1.2
  // is used, while size 200 gives 3.
  double rr = R - std::max(1.2, s * 0.015);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - R, cy - R, cx + R * 0.6, cy + R);
  Rgb hi = Mix(b.rim, {1, 1, 1}, 0.45), lo = Scale(b.rim, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, b.rim.r, b.rim.g, b.rim.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The scene inside the rim.
  const double ri = rr - rimW;
  // This disc is slightly larger than the scene's clip circle below, and what sticks out stays
  // visible as a thin dark ring between rim and scene.
  cairo_arc(cr, cx, cy, ri + std::max(1.0, s * 0.012), 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, ri, 0, 2 * M_PI);
  // From here to cairo_reset_clip everything is cut to the inner circle, which lets the wall,
  // board and thrower be drawn without regard to the rim.
  cairo_clip(cr);
  // Wall and floor of the pub.
  g = cairo_pattern_create_linear(0, cy - ri, 0, cy + ri);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.15, 0.10);
  // Two stops at the same offset make a hard change of colour, and that is the line where wall
  // meets floor.
  cairo_pattern_add_color_stop_rgb(g, 0.62, 0.55, 0.25, 0.15);
  cairo_pattern_add_color_stop_rgb(g, 0.62, 0.36, 0.22, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.13, 0.07);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // A few brick joints on the wall.
  if (s >= 100) {
    cairo_set_line_width(cr, s * 0.008);
    SetColour(cr, {0.20, 0.08, 0.05}, 0.6);
    for (int row = 0; row < 6; ++row) {
      double y = cy - ri + s * 0.07 * (row + 1);
      // Stops the bricks at the floor. The gradient runs from cy - ri to cy + ri, so its 0.62 stop
      // lies at -1 + 2 * 0.62 = 0.24 of ri below the centre.
      if (y > cy + ri * 0.24) break;
      cairo_move_to(cr, ox, y);
      cairo_line_to(cr, ox + s, y);
      for (int col = 0; col < 8; ++col) {
        // Odd rows shift by 0.07, half of the 0.14 brick length, which staggers the upright
        // joints.
        double x = ox + s * 0.14 * col + (row % 2) * s * 0.07;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - s * 0.07);
      }
    }
    // All joints go into one path and one stroke, so the translucent lines do not darken where
    // they cross.
    cairo_stroke(cr);
  }
  // Soft lamp light on the board.
  g = cairo_pattern_create_radial(cx + s * 0.2, cy - s * 0.18, 0, cx + s * 0.2, cy - s * 0.18,
                                  s * 0.4);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.5, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.5, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);

  // The board on the wall, right of centre.
  const double bx = cx + s * 0.19, by = cy - s * 0.15, br = s * 0.165;
  cairo_arc(cr, bx + s * 0.01, by + s * 0.015, br * 1.08, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, bx, by, br * 1.06, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  DrawSimpleBoard(cr, bx, by, br, false);
  // The thrower on the left, facing the board.
  const double feetX = cx - s * 0.19, feetY = cy + s * 0.25, h = s * 0.54;
  Thrower(cr, feetX, feetY, h, k, b.shirt);
  // The dart: in flight along an arc, then stuck near the bull.
  int phase = DartPhase(k);
  // A little up and left of the board's centre. The flight, the burst and the stuck dart all use
  // this point, which is why the dart does not jump between cells 6 and 7.
  const double landX = bx - br * 0.12, landY = by - br * 0.10;
  if (phase == 1) {
    static const double kAlong[4] = {0.12, 0.38, 0.62, 0.86};
    // Phase 1 means k is 3 to 6, so the index stays within 0 to 3.
    double t = kAlong[k - 3];
    double sx = feetX + h * 0.30, sy = feetY - h * 0.80;
    double x = sx + (landX - sx) * t;
    // A straight line from hand to board, lifted by a half sine that is zero at both ends and at
    // most 0.02 of the size, 4 pixels on a 200 pixel cell. It is subtracted because y grows
    // downwards.
    double y = sy + (landY - sy) * t - std::sin(t * M_PI) * s * 0.02;
    // The tilt added to the straight direction goes from (0.5 - 0.12) * -24, about -9 degrees, in
    // the first flying cell to about +9 in the last, so the dart first points up and then dips.
    double slope = std::atan2(landY - sy, landX - sx) + Rad((0.5 - t) * -24);
    // Speed streaks behind it.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, slope);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, -s * 0.15, i * s * 0.018);
      // The comparison counts as 1 for the middle streak only, making it reach 0.25 of the size
      // instead of 0.22.
      cairo_line_to(cr, -s * (0.22 + 0.03 * (i == 0)), i * s * 0.018);
    }
    SetColour(cr, {1, 0.95, 0.8}, 0.55);
    cairo_stroke(cr);
    // The streaks are already stroked, with minus x trailing the flight, so this mirroring turns
    // only the dart.
    cairo_scale(cr, -1, 1);
    DartShape(cr, s * 0.12, palette::kBoardRed, {0.80, 0.66, 0.30});
    cairo_restore(cr);
  } else if (phase == 2) {
    // Only the first cell after landing shows the burst; cells 8 to 11 show the stuck dart alone.
    if (k == 7) {
      // A burst where it strikes.
      cairo_save(cr);
      cairo_translate(cr, landX, landY);
      for (int i = 0; i < 8; ++i) {
        double a = Rad(i * 45 + 22);
        cairo_move_to(cr, std::cos(a) * br * 0.25, std::sin(a) * br * 0.25);
        cairo_line_to(cr, std::cos(a) * br * 0.7, std::sin(a) * br * 0.7);
      }
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, std::max(1.2, s * 0.018));
      SetColour(cr, {1, 0.95, 0.4});
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, landX, landY);
    cairo_rotate(cr, Rad(195));  // the dart sticks out towards the thrower
    DartShape(cr, s * 0.15, palette::kBoardRed, {0.80, 0.66, 0.30});
    cairo_restore(cr);
  }
  // The band has to cross the rim, so the scene's clip must go before it is drawn.
  cairo_reset_clip(cr);

  // The word on a band across the lower part, over the rim.
  const double bandY = cy + s * 0.15, bandH = s * 0.22;
  const double line = std::max(1.0, s * 0.014);
  cairo_save(cr);
  // Clipping to the rim's outer radius rounds off the ends of the band and leaves the button's
  // dark edge uncovered.
  cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_rectangle(cr, ox, bandY, s, bandH);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  g = cairo_pattern_create_linear(0, bandY, 0, bandY + bandH);
  Rgb p0 = Scale(b.rim, 0.62), p1 = Scale(b.rim, 0.34);
  cairo_pattern_add_color_stop_rgb(g, 0, p0.r, p0.g, p0.b);
  cairo_pattern_add_color_stop_rgb(g, 1, p1.r, p1.g, p1.b);
  // The coloured part is inset by line at top and bottom, so the dark rectangle beneath shows as
  // two thin borders.
  cairo_rectangle(cr, ox, bandY + line, s, bandH - 2 * line);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // Fit the word to the band's width at its middle.
  double mid = bandY + bandH / 2 - cy;
  // The circle's width at the height of the band's middle, less 12 percent for margin. At size
  // 200, rr is 96.5 and mid is 52, so the half chord is about 81.3 and the word may take about 143
  // pixels. The inner max keeps the square root from getting a negative number.
  double chord = 2 * std::sqrt(std::max(0.0, rr * rr - mid * mid)) * 0.88;
  double size = s * 0.19;
  UseDisplayFont(cr, size);
  double tw = TextWidth(cr, b.word);
  // Long words shrink in proportion and short ones keep the full size, so the font has to be set
  // again before measuring for the baseline.
  if (tw > chord) size *= chord / tw;
  UseDisplayFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, b.word, &e);
  // Centres the inked height of this word on the band. y_bearing is negative for letters that rise
  // above the baseline, so the baseline ends up below the middle.
  double baseline = bandY + bandH / 2 - (e.y_bearing + e.height / 2);
  OutlinedText(cr, b.word, cx, baseline, std::max(1.1, size * 0.09), 1.0, 0.96, 0.84);
  // Gloss over the upper rim.
  cairo_save(cr);
  // With y pointing down, 200 to 340 degrees passes over the top. The second arc runs back along
  // the inner radius, so the closed path is a curved strip of the rim and not a wedge.
  cairo_arc(cr, cx, cy, rr, Rad(200), Rad(340));
  cairo_arc_negative(cr, cx, cy, ri, Rad(340), Rad(200));
  cairo_close_path(cr);
  SetColour(cr, {1, 1, 1}, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// An arrow key on a flat background, normal (pressed false) or pressed.
void ArrowCell(Canvas& c, double ox, double oy, double w, double h, bool right, bool pressed,
               Rgb background) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // The clip keeps the key inside its own cell, and cairo_paint then fills just that cell with the
  // background.
  cairo_rectangle(cr, ox, oy, w, h);
  cairo_clip(cr);
  SetColour(cr, background);
  cairo_paint(cr);
  double m = 2.5, r = std::min(w, h) * 0.22;
  double dy = pressed ? 1.5 : 0;
  // Shadow below the key (none when pressed in).
  if (!pressed) {
    RoundedRectPath(cr, ox + m, oy + m + 2, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
  }
  // The normal key is one pixel shorter, which leaves more of the shadow showing below it.
  RoundedRectPath(cr, ox + m, oy + m + dy, w - 2 * m, h - 2 * m - (pressed ? 0 : 1), r);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  double k = pressed ? 0.7 : 1.0;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, oy, 0, oy + h);
  Rgb top = Scale({0.46, 0.31, 0.20}, k), bottom = Scale({0.20, 0.12, 0.08}, k);
  // Swapping the darkened colours puts the dark end at the top, so the pressed key looks hollow
  // instead of raised.
  if (pressed) std::swap(top, bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  RoundedRectPath(cr, ox + m + 1.5, oy + m + 1.5 + dy, w - 2 * m - 3, h - 2 * m - 4, r - 1.5);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The arrow head.
  double ax = ox + w / 2, ay = oy + h / 2 + dy - 0.5;
  // The height is capped by the key or by the head's own width, whichever is less. A 42 by 101 key
  // gives aw = 19.24 and ah = 36.6 from the width; at 42 by 73 the key's height decides, with
  // 30.7.
  double aw = (w - 2 * m) * 0.52, ah = std::min(h * 0.42, aw * 1.9);
  double dir = right ? 1 : -1;
  // dir mirrors the x offsets about the centre, so one set of numbers serves both directions.
  cairo_move_to(cr, ax + dir * aw * 0.55, ay);
  cairo_line_to(cr, ax - dir * aw * 0.45, ay - ah / 2);
  cairo_line_to(cr, ax - dir * aw * 0.45, ay + ah / 2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 3);
  // The path is kept for the fill that follows, which covers the inner half of the 3 pixel line
  // and leaves 1.5 pixels of outline.
  cairo_stroke_preserve(cr);
  g = cairo_pattern_create_linear(0, ay - ah / 2, 0, ay + ah / 2);
  Rgb a0 = Scale({1.0, 0.86, 0.45}, k), a1 = Scale({0.95, 0.50, 0.08}, k);
  cairo_pattern_add_color_stop_rgb(g, 0, a0.r, a0.g, a0.b);
  cairo_pattern_add_color_stop_rgb(g, 1, a1.r, a1.g, a1.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A thin gloss line on the upper edge of the key.
  if (!pressed) {
    cairo_move_to(cr, ox + m + r, oy + m + 2.5);
    cairo_line_to(cr, ox + w - m - r, oy + m + 2.5);
    SetColour(cr, {1, 0.9, 0.75}, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Writes two pictures per call, left then right, each with the normal key in the left half and the
// pressed key in the right. The background is painted in and the file has no alpha, so the colour
// must match the panel the key will lie on.
void ArrowPair(const std::string& name, int w, int h, Rgb background) {
  for (int right = 0; right < 2; ++right) {
    Canvas c(2 * w, h);
    ArrowCell(c, 0, 0, w, h, right, false, background);
    ArrowCell(c, w, 0, w, h, right, true, background);
    SavePng(c, "general/" + name + (right ? "-right.png" : "-left.png"), PngKind::kRgb);
  }
}

}  // namespace

void MakeRoundButtons() {
  const Rgb green{0.12, 0.62, 0.28}, red{0.80, 0.14, 0.12}, blue{0.16, 0.42, 0.78};
  const RoundButton buttons[] = {
      {"English/play.png", "Play", 75, green, {0.15, 0.45, 0.80}},
      {"English/cancel.png", "Cancel", 75, red, {0.15, 0.45, 0.80}},
      {"English/continue.png", "Continue", 75, blue, {0.85, 0.30, 0.15}},
      {"English/ok.png", "OK", 75, green, {0.85, 0.30, 0.15}},
      {"English/icon-title-play.png", "Play", 200, green, {0.15, 0.45, 0.80}},
      {"English/icon-title-exit.png", "Exit", 200, red, {0.15, 0.45, 0.80}},
  };
  for (const RoundButton& b : buttons) {
    // Twelve cells side by side: 900 by 75 pixels for the small buttons, 2400 by 200 for the title
    // icons.
    Canvas c(12 * b.size, b.size);
    for (int k = 0; k < 12; ++k) DrawRoundCell(c, k * b.size, b, k);
    // Hard edges for mask drawing; the rim's dark edge is what the
    // half-covered pixels blend with.
    HardenOver(c, palette::kOutline);
    SavePng(c, b.file, PngKind::kRgba);
  }
}

// The two states are stacked here, normal above pressed, each 41 pixels high, unlike the arrows,
// which lie side by side. The row colour is painted in and saved without alpha.
void MakeChangeButton() {
  Canvas c(100, 82);
  cairo_t* cr = c.cr;
  for (int cell = 0; cell < 2; ++cell) {
    bool pressed = cell == 1;
    double oy = 41 * cell;
    cairo_save(cr);
    cairo_rectangle(cr, 0, oy, 100, 41);
    cairo_clip(cr);
    SetColour(cr, colours::kPlayerRow);
    cairo_paint(cr);
    double dy = pressed ? 1.5 : 0;
    if (!pressed) {
      // Two pixels lower than the key's face, ending at oy + 39, so the shadow still fits in the
      // 41 pixel cell.
      RoundedRectPath(cr, 3, oy + 5, 94, 34, 9);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
      cairo_fill(cr);
    }
    RoundedRectPath(cr, 3, oy + 3 + dy, 94, 34, 9);
    SetColour(cr, palette::kOutline);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, oy + 4, 0, oy + 37);
    double k = pressed ? 0.72 : 1.0;
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98 * k, 0.38 * k, 0.32 * k);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.80 * k, 0.10 * k, 0.10 * k);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.52 * k, 0.05 * k, 0.06 * k);
    RoundedRectPath(cr, 4.5, oy + 4.5 + dy, 91, 31, 7.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!pressed) {
      // Gloss on the upper half.
      RoundedRectPath(cr, 8, oy + 6, 84, 12, 6);
      SetColour(cr, {1, 1, 1}, 0.18);
      cairo_fill(cr);
    }
    UseDisplayFont(cr, 21);
    OutlinedText(cr, "Change", 50, oy + 28 + dy, 1.6, 1.0, 0.97 * k, 0.90 * k);
    cairo_restore(cr);
  }
  SavePng(c, "English/button-change.png", PngKind::kRgb);
}

// Each call fixes a cell size and a background together; "button" with 60 by 150, for example,
// yields general/button-left.png and general/button-right.png, both 120 by 150.
void MakeArrows() {
  ArrowPair("button-board", 42, 101, colours::kOptionsPanel);
  ArrowPair("button-players", 42, 73, colours::kOptionsPanel);
  ArrowPair("button", 60, 150, colours::kDialogPanel);
}

}  // namespace ui
}  // namespace resgen
