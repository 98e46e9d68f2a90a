// The full-screen and panel pictures: the match background, the
// announcement box, the options screen, the bracket and the player dialog.

#include <cmath>
#include <string>

#include "interface_common.h"
#include "interface_makers.h"

namespace resgen {
namespace ui {

namespace {

// The board is drawn with its centre on the screen centre; its art is 549
// pixels across.
constexpr double kBoardCx = 400, kBoardCy = 300;
constexpr double kBoardRadius = 274;
constexpr double kBackingRadius = 283;
// Panels keep this far from the board centre.
constexpr double kPanelClearance = 289;

const Rgb kPanelInk{0.055, 0.045, 0.040};  // the near-black inside score panels

// Restricts drawing to the part of the canvas outside a circle.
void ClipOutsideCircle(cairo_t* cr, double w, double h, double cx, double cy, double r) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A soft shadow cast by a rounded rectangle onto the wall.
void PanelShadow(Canvas& c, double x, double y, double w, double h, double r, double offset,
                 double strength) {
  Canvas sh(c.width, c.height);
  RoundedRectPath(sh.cr, x + offset * 0.5, y + offset, w, h, r);
  cairo_set_source_rgba(sh.cr, 0, 0, 0, strength);
  cairo_fill(sh.cr);
  Blur(sh, static_cast<int>(offset * 2));
  cairo_set_source_surface(c.cr, sh.surface, 0, 0);
  cairo_paint(c.cr);
}

// A small brass screw head.
void Screw(cairo_t* cr, double x, double y, double r) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, 0, x, y, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.38, 0.12);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, x - r * 0.6, y + r * 0.3);
  cairo_line_to(cr, x + r * 0.6, y - r * 0.3);
  SetColour(cr, {0.35, 0.22, 0.06});
  cairo_set_line_width(cr, std::max(0.8, r * 0.35));
  cairo_stroke(cr);
}

// A wood-framed dark panel, cut where it would reach under the board.
void ScorePanel(Canvas& c, double x, double y, double w, double h, double frame,
                std::uint32_t seed) {
  cairo_t* cr = c.cr;
  const double r = 10;
  cairo_save(cr);
  ClipOutsideCircle(cr, c.width, c.height, kBoardCx, kBoardCy, kPanelClearance - 2);
  PanelShadow(c, x, y, w, h, r, 5, 0.8);
  cairo_restore(cr);

  Canvas wood(c.width, c.height);
  WoodPlanks(wood, x, y, w, h, false, seed, 1.05);
  cairo_save(cr);
  RoundedRectPath(cr, x, y, w, h, r);
  cairo_clip(cr);
  ClipOutsideCircle(cr, c.width, c.height, kBoardCx, kBoardCy, kPanelClearance);
  cairo_set_source_surface(cr, wood.surface, 0, 0);
  cairo_paint(cr);
  // Bevel light from above.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.6, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.85, 0.6, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Outer outline, along the rectangle and along the cut.
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 2.5);
  RoundedRectPath(cr, x, y, w, h, r);
  cairo_stroke(cr);
  cairo_arc(cr, kBoardCx, kBoardCy, kPanelClearance, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);

  // The dark face.
  cairo_save(cr);
  RoundedRectPath(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, r - frame * 0.5);
  cairo_clip(cr);
  ClipOutsideCircle(cr, c.width, c.height, kBoardCx, kBoardCy, kPanelClearance + frame);
  SetColour(cr, {0.02, 0.015, 0.012});
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  RoundedRectPath(cr, x + frame + 1.5, y + frame + 1.5, w - 2 * frame - 3, h - 2 * frame - 3,
                  r - frame * 0.5);
  cairo_clip(cr);
  ClipOutsideCircle(cr, c.width, c.height, kBoardCx, kBoardCy, kPanelClearance + frame + 1.5);
  g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, kPanelInk.r * 1.5, kPanelInk.g * 1.5, kPanelInk.b * 1.5);
  cairo_pattern_add_color_stop_rgb(g, 0.3, kPanelInk.r, kPanelInk.g, kPanelInk.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kPanelInk.r * 0.8, kPanelInk.g * 0.8, kPanelInk.b * 0.8);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// A small dart icon, tip at (x, y), pointing left (dir -1) or right (dir 1).
void DartIcon(cairo_t* cr, double x, double y, double len, int dir) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (dir > 0) cairo_scale(cr, -1, 1);
  DartShape(cr, len, {0.85, 0.45, 0.10}, {0.75, 0.62, 0.30});
  cairo_restore(cr);
}

// The big heading of a menu screen.
void ScreenHeading(Canvas& c, const std::string& text, double cx, double baseline, double size) {
  LetterStyle st;
  st.size = size;
  st.outline = size * 0.06;
  st.glowRadius = size * 0.28;
  st.glowStrength = 0.7;
  st.shadow = size * 0.07;
  Lettering(c, text, cx, baseline, st);
}

// A small heading inside a panel.
void PanelHeading(Canvas& c, const std::string& text, double cx, double baseline, double size) {
  LetterStyle st;
  st.size = size;
  st.outline = 2;
  st.top = {1.0, 0.93, 0.74};
  st.bottom = {0.95, 0.70, 0.36};
  st.shadow = 2;
  Lettering(c, text, cx, baseline, st);
}

// A wood-framed panel with a flat face (inner rectangle x+frame .. ).
void FramedPanel(Canvas& c, double x, double y, double w, double h, double frame, Rgb face,
                 std::uint32_t seed) {
  PanelShadow(c, x, y, w, h, 10, 6, 0.75);
  WoodFrame(c, x, y, w, h, 10, frame, seed);
  cairo_t* cr = c.cr;
  RoundedRectPath(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, 4);
  SetColour(cr, face);
  cairo_fill(cr);
  // A soft inner shadow below the top edge of the frame.
  cairo_save(cr);
  RoundedRectPath(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, 4);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y + frame, 0, y + frame + 8);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// A dark recessed field under glow lettering or a picture.
void GlowWell(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, {0.01, 0.008, 0.008});
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
  SetColour(cr, colours::kGlowField);
  cairo_fill(cr);
  // Light catches the lower lip.
  cairo_move_to(cr, x + 0.5, y + h - 0.5);
  cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
  cairo_line_to(cr, x + w - 0.5, y + 0.5);
  SetColour(cr, {1, 0.85, 0.65}, 0.18);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A shallow round recess in a shelf for a round button to sit in: a soft
// shadow inside its upper edge and a faint lip of light along its lower one.
void ButtonSocket(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 3, r - 6, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.5);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, cx, cy, r, 0.2 * M_PI, 0.8 * M_PI);
  SetColour(cr, {0.86, 0.66, 0.34}, 0.28);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A one-pixel dark frame just outside a picture slot.
void SlotFrame(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, h + 1);
  SetColour(cr, {0.0, 0.0, 0.0});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

void MakeMatchBackground() {
  Canvas c(800, 600);
  cairo_t* cr = c.cr;
  BrickWall(c, 0, 0, 800, 600, 11, 0.62);
  // Lamp light from above the board and a darker room at the edges.
  LampGlow(cr, 400, -60, 620, 0.30);
  LampGlow(cr, 400, 300, 420, 0.12);
  Vignette(cr, 800, 600, 0.85);

  // The board backing: a shadow on the wall, a bevelled rim, a dark face.
  {
    Canvas sh(800, 600);
    cairo_arc(sh.cr, kBoardCx + 4, kBoardCy + 8, kBackingRadius + 4, 0, 2 * M_PI);
    cairo_set_source_rgba(sh.cr, 0, 0, 0, 0.85);
    cairo_fill(sh.cr);
    Blur(sh, 16);
    cairo_set_source_surface(cr, sh.surface, 0, 0);
    cairo_paint(cr);
  }
  cairo_arc(cr, kBoardCx, kBoardCy, kBackingRadius + 1.5, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  {
    cairo_pattern_t* g =
        cairo_pattern_create_linear(kBoardCx - 200, kBoardCy - 280, kBoardCx + 200, kBoardCy + 280);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.24, 0.20);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.12, 0.10, 0.09);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.05, 0.04);
    cairo_arc(cr, kBoardCx, kBoardCy, kBackingRadius, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  {
    cairo_pattern_t* g = cairo_pattern_create_radial(kBoardCx, kBoardCy, kBoardRadius - 20,
                                                     kBoardCx, kBoardCy, kBackingRadius - 3);
    cairo_pattern_add_color_stop_rgb(g, 0, 20 / 255.0, 16 / 255.0, 14 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.85, 22 / 255.0, 18 / 255.0, 15 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 30 / 255.0, 24 / 255.0, 20 / 255.0);
    cairo_arc(cr, kBoardCx, kBoardCy, kBackingRadius - 3, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }

  // Score panels in the top corners: name, skill and points.
  ScorePanel(c, 4, 6, 182, 162, 6, 21);
  ScorePanel(c, 614, 6, 182, 162, 6, 22);
  // Dart panels below them, three rows each, with a dart marking every row.
  ScorePanel(c, 8, 236, 106, 140, 6, 23);
  ScorePanel(c, 686, 237, 110, 140, 6, 24);
  for (int i = 0; i < 3; ++i) {
    DartIcon(cr, 35, 255 + 34 * i + 21.5, 16, 1);
    DartIcon(cr, 766, 256 + 34 * i + 21.5, 16, -1);
  }
  // Brass screws in the panel corners.
  auto screws = [&](double x, double y, double w, double h) {
    for (double sx : {x + 3, x + w - 3}) {
      for (double sy : {y + 3, y + h - 3}) {
        if (std::hypot(sx - kBoardCx, sy - kBoardCy) > kPanelClearance + 4) Screw(cr, sx, sy, 2.2);
      }
    }
  };
  screws(4, 6, 182, 162);
  screws(614, 6, 182, 162);
  screws(8, 236, 106, 140);
  screws(686, 237, 110, 140);

  // The title logo, small, in the bottom right corner beside the board.
  TitleLogo(c, 620, 490, 176, 110);
  SavePng(c, "general/dartboardbg.png", PngKind::kRgb);
}

void MakeMessageBox() {
  Canvas c(210, 137);
  cairo_t* cr = c.cr;
  SetColour(cr, {0.01, 0.01, 0.012});
  cairo_paint(cr);
  // A brushed grey frame, 7 pixels wide, lit from the top left.
  const double f = 7;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, 210, 137);
  cairo_rectangle(cr, f, f, 210 - 2 * f, 137 - 2 * f);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 120, 137);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.86, 0.88);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.56, 0.56, 0.60);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.36, 0.40);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColour(cr, {0.10, 0.10, 0.11});
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, 209, 136);
  cairo_stroke(cr);
  cairo_rectangle(cr, f - 0.5, f - 0.5, 210 - 2 * f + 1, 137 - 2 * f + 1);
  cairo_stroke(cr);
  // Bevel: a light line inside the outer edge, a dark one inside the inner.
  SetColour(cr, {1, 1, 1}, 0.5);
  cairo_move_to(cr, 1.5, 135.5);
  cairo_line_to(cr, 1.5, 1.5);
  cairo_line_to(cr, 208.5, 1.5);
  cairo_stroke(cr);
  SetColour(cr, {0.25, 0.25, 0.28});
  cairo_move_to(cr, f + 0.5, 137 - f - 0.5);
  cairo_line_to(cr, f + 0.5, f + 0.5);
  cairo_line_to(cr, 210 - f - 0.5, f + 0.5);
  cairo_stroke(cr);
  // Tiny rivets at the corners.
  for (double x : {3.5, 206.5}) {
    for (double y : {3.5, 133.5}) {
      cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
      SetColour(cr, {0.95, 0.95, 0.97});
      cairo_fill(cr);
    }
  }
  SavePng(c, "general/message.png", PngKind::kRgb);
}

void MakeOptionsScreen() {
  Canvas c(800, 600);
  cairo_t* cr = c.cr;
  BrickWall(c, 0, 0, 800, 600, 31, 0.55);
  LampGlow(cr, 400, -80, 560, 0.35);
  Vignette(cr, 800, 600, 0.8);
  ScreenHeading(c, "Game Options", 400, 72, 62);

  // The player list: eight rows, each 43 pixels of text from y = 106 + 56 r.
  FramedPanel(c, 4, 92, 574, 466, 7, {0.045, 0.036, 0.032}, 41);
  for (int r = 0; r < 8; ++r) {
    double y = 106 + 56 * r;
    RoundedRectPath(cr, 13, y - 4, 556, 49, 6);
    SetColour(cr, {0.015, 0.012, 0.01});
    cairo_fill(cr);
    RoundedRectPath(cr, 14, y - 3, 554, 47, 5);
    SetColour(cr, colours::kPlayerRow);
    cairo_fill(cr);
    // Lip of light along the top edge of the row.
    cairo_move_to(cr, 19, y - 2.5);
    cairo_line_to(cr, 563, y - 2.5);
    SetColour(cr, {1, 0.85, 0.65}, 0.10);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Wells for the row number, the name and the skill.
    GlowWell(cr, 17, y + 1, 53, 41);
    GlowWell(cr, 73, y + 1, 150, 41);
    GlowWell(cr, 226, y + 1, 152, 41);
    // Slots for the small hand and dart pictures.
    SlotFrame(cr, 381, y + 1, 39, 39);
    SlotFrame(cr, 423, y + 1, 39, 39);
  }

  // The settings panel: entrant count, dartboard and game type.
  const Rgb face = colours::kOptionsPanel;
  FramedPanel(c, 580, 92, 216, 396, 7, face, 42);
  // A groove across the panel between two settings: a dark line over a lit one.
  auto divider = [&](double y) {
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 592, y + 0.5);
    cairo_line_to(cr, 784, y + 0.5);
    SetColour(cr, {0, 0, 0}, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 592, y + 1.5);
    cairo_line_to(cr, 784, y + 1.5);
    SetColour(cr, {1, 0.85, 0.65}, 0.12);
    cairo_stroke(cr);
  };
  // Each heading sits just above its controls, its descenders clear of them.
  PanelHeading(c, "Players", 683, 123, 22);
  GlowWell(cr, 634, 131, 99, 74);
  divider(212);
  PanelHeading(c, "Dartboard", 683, 235, 22);
  SlotFrame(cr, 633, 240, 100, 100);
  divider(347);
  PanelHeading(c, "Game Type", 683, 370, 22);
  SlotFrame(cr, 633, 377, 100, 100);

  // A shelf under the Play and Cancel buttons.
  FramedPanel(c, 580, 492, 216, 92, 6, {0.07, 0.055, 0.05}, 43);
  SavePng(c, "English/gameoptions.png", PngKind::kRgb);
}

void MakeGameTypes() {
  Canvas c(200, 100);
  cairo_t* cr = c.cr;
  for (int t = 0; t < 2; ++t) {
    double ox = 100 * t;
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, 100, 100);
    cairo_clip(cr);
    // Dark wood, like the board previews beside it, lit from above.
    WoodPlanks(c, ox, 0, 100, 100, true, 71 + t, 0.75);
    cairo_pattern_t* g = cairo_pattern_create_radial(ox + 50, 30, 10, ox + 50, 50, 80);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const double bx = ox + (t == 0 ? 57 : 50), by = 33, br = 22;
    if (t == 0) {
      // A board with a dart in the treble twenty and the 501 to play.
      cairo_arc(cr, bx, by, br + 2, 0, 2 * M_PI);
      SetColour(cr, palette::kOutline);
      cairo_fill(cr);
      DrawSimpleBoard(cr, bx, by, br, false);
      cairo_save(cr);
      cairo_translate(cr, bx + 1, by - br * 0.42);
      cairo_rotate(cr, -0.5);
      DartShape(cr, 26, palette::kBoardRed, {0.80, 0.66, 0.30});
      cairo_restore(cr);
      UseDisplayFont(cr, 16);
      OutlinedText(cr, "501", ox + 19, 26, 2, 1.0, 0.85, 0.30);
    } else {
      // A board with an arrow running round it like a clock hand's path.
      cairo_arc(cr, bx, by, br - 4 + 2, 0, 2 * M_PI);
      SetColour(cr, palette::kOutline);
      cairo_fill(cr);
      DrawSimpleBoard(cr, bx, by, br - 4, false);
      const double ar = br + 3;
      const double a0 = -M_PI / 2 + 0.35, a1 = a0 + 2 * M_PI - 0.9;
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_arc(cr, bx, by, ar, a0, a1);
      SetColour(cr, palette::kOutline);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      cairo_arc(cr, bx, by, ar, a0, a1);
      SetColour(cr, {1.0, 0.80, 0.25});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      double hx = bx + std::cos(a1) * ar, hy = by + std::sin(a1) * ar;
      double tx = -std::sin(a1), ty = std::cos(a1);  // clockwise tangent
      double nx = std::cos(a1), ny = std::sin(a1);
      cairo_move_to(cr, hx + tx * 8, hy + ty * 8);
      cairo_line_to(cr, hx + nx * 6 - tx * 1, hy + ny * 6 - ty * 1);
      cairo_line_to(cr, hx - nx * 6 - tx * 1, hy - ny * 6 - ty * 1);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      SetColour(cr, palette::kOutline);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke_preserve(cr);
      SetColour(cr, {1.0, 0.80, 0.25});
      cairo_fill(cr);
    }
    // The name in two lines.
    const char* lines[2][2] = {{"Normal", "Game"}, {"Around", "The Clock"}};
    for (int i = 0; i < 2; ++i) {
      double size = 19;
      UseDisplayFont(cr, size);
      double w = TextWidth(cr, lines[t][i]);
      if (w > 90) size *= 90 / w;
      UseDisplayFont(cr, size);
      OutlinedText(cr, lines[t][i], ox + 50, 77 + 18 * i, 1.6, 1.0, 0.95, 0.82);
    }
    cairo_restore(cr);
  }
  SavePng(c, "English/gametypes.png", PngKind::kRgb);
}

namespace {

// A name box of the bracket around a glow-text line whose first cell's
// top-left corner is (x, y).
void NameBox(Canvas& c, double x, double y, bool champion) {
  cairo_t* cr = c.cr;
  const double bx = x - 9, by = y - 5, bw = 173, bh = 53;
  PanelShadow(c, bx, by, bw, bh, 7, 3, 0.8);
  RoundedRectPath(cr, bx, by, bw, bh, 7);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, by, 0, by + bh);
  Rgb hi = champion ? Rgb{1.0, 0.88, 0.45} : Rgb{0.62, 0.45, 0.28};
  Rgb lo = champion ? Rgb{0.62, 0.40, 0.08} : Rgb{0.30, 0.19, 0.11};
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  RoundedRectPath(cr, bx + 1.5, by + 1.5, bw - 3, bh - 3, 6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  GlowWell(cr, bx + 5, by + 5, bw - 10, bh - 10);
}

// The champion's cup.
void Trophy(cairo_t* cr, double cx, double top, double h) {
  const double w = h * 0.8;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto gold = [&](double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, y0, cx + w / 2, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.95, 0.70, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.33, 0.05);
    return g;
  };
  auto outlineFill = [&](cairo_pattern_t* g) {
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  // Handles.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * w * 0.42, top + h * 0.22, h * 0.13, 0, 2 * M_PI);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, h * 0.075);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = gold(top, top + h * 0.4);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, h * 0.04);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
  // Bowl.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.42, top);
  cairo_line_to(cr, cx + w * 0.42, top);
  cairo_curve_to(cr, cx + w * 0.42, top + h * 0.45, cx + w * 0.2, top + h * 0.55, cx + w * 0.07,
                 top + h * 0.58);
  cairo_line_to(cr, cx - w * 0.07, top + h * 0.58);
  cairo_curve_to(cr, cx - w * 0.2, top + h * 0.55, cx - w * 0.42, top + h * 0.45, cx - w * 0.42,
                 top);
  cairo_close_path(cr);
  outlineFill(gold(top, top + h * 0.6));
  // Stem and foot.
  cairo_rectangle(cr, cx - w * 0.06, top + h * 0.57, w * 0.12, h * 0.2);
  outlineFill(gold(top + h * 0.5, top + h * 0.8));
  RoundedRectPath(cr, cx - w * 0.28, top + h * 0.76, w * 0.56, h * 0.1, 3);
  outlineFill(gold(top + h * 0.7, top + h * 0.9));
  RoundedRectPath(cr, cx - w * 0.36, top + h * 0.86, w * 0.72, h * 0.14, 3);
  cairo_pattern_t* base = cairo_pattern_create_linear(0, top + h * 0.86, 0, top + h);
  cairo_pattern_add_color_stop_rgb(base, 0, 0.35, 0.22, 0.14);
  cairo_pattern_add_color_stop_rgb(base, 1, 0.18, 0.10, 0.06);
  outlineFill(base);
  // A shine on the bowl and a small board emblem.
  cairo_move_to(cr, cx - w * 0.30, top + h * 0.06);
  cairo_curve_to(cr, cx - w * 0.30, top + h * 0.3, cx - w * 0.2, top + h * 0.42, cx - w * 0.1,
                 top + h * 0.47);
  SetColour(cr, {1, 1, 1}, 0.6);
  cairo_set_line_width(cr, h * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx + w * 0.04, top + h * 0.24, h * 0.115, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  DrawSimpleBoard(cr, cx + w * 0.04, top + h * 0.24, h * 0.1, false);
  cairo_restore(cr);
}

// A bracket line through n points joined by straight runs, drawn as a brass
// rod with a dark edge.
void BracketLine(cairo_t* cr, const double* xs, const double* ys, int n) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, xs[0], ys[0]);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, xs[i], ys[i]);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (pass == 0) {
      SetColour(cr, palette::kOutline);
      cairo_set_line_width(cr, 6);
    } else {
      SetColour(cr, {0.86, 0.66, 0.34});
      cairo_set_line_width(cr, 3);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

void MakeBracket() {
  Canvas c(800, 600);
  cairo_t* cr = c.cr;
  BrickWall(c, 0, 0, 800, 600, 51, 0.58);
  LampGlow(cr, 690, 120, 380, 0.30);
  LampGlow(cr, 300, -60, 520, 0.20);
  Vignette(cr, 800, 600, 0.8);

  const double colX[4] = {35, 227, 419, 611};
  const double colY[4] = {56, 88, 152, 280};
  const double step[4] = {64, 128, 256, 256};
  const int count[4] = {8, 4, 2, 1};
  // Lines first, so the boxes sit on their ends.
  for (int col = 0; col < 3; ++col) {
    double right = colX[col] + 163, nextLeft = colX[col + 1] - 9;
    double xm = (right + nextLeft) / 2;
    for (int m = 0; m < count[col] / 2; ++m) {
      double ya = colY[col] + step[col] * (2 * m) + 21.5;
      double yb = colY[col] + step[col] * (2 * m + 1) + 21.5;
      double yn = colY[col + 1] + step[col + 1] * m + 21.5;
      const double xs[] = {right - 2, xm, xm, right - 2};
      const double ys[] = {ya, ya, yb, yb};
      BracketLine(cr, xs, ys, 4);
      const double xs2[] = {xm, nextLeft + 2};
      const double ys2[] = {yn, yn};
      BracketLine(cr, xs2, ys2, 2);
    }
  }
  for (int col = 0; col < 4; ++col) {
    for (int s = 0; s < count[col]; ++s) NameBox(c, colX[col], colY[col] + step[col] * s, col == 3);
  }
  Trophy(cr, 688, 150, 112);
  ScreenHeading(c, "Tournament", 605, 92, 58);
  // The shelf for the buttons, centred on "Play" and "Cancel" (589 and 701,
  // 75 wide, at 500), with a round socket in it centred on "Continue" alone
  // (616, 506), so that either layout sits in the middle of a frame.
  FramedPanel(c, 574, 488, 217, 104, 6, {0.07, 0.055, 0.05}, 43);
  ButtonSocket(cr, 616 + 37.5, 506 + 37.5, 43);
  FlattenOver(c, {0, 0, 0});
  SavePng(c, "English/tournament.png", PngKind::kRgba);
}

void MakePlayerDialog() {
  const int W = 610, H = 430;
  const Rgb face = colours::kDialogPanel;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  // The wooden frame and the leather face.
  Canvas wood(W, H);
  WoodPlanks(wood, 0, 0, W, H, false, 61, 1.1);
  RoundedRectPath(cr, 0, 0, W, H, 18);
  cairo_set_source_surface(cr, wood.surface, 0, 0);
  cairo_fill(cr);
  cairo_save(cr);
  RoundedRectPath(cr, 0, 0, W, H, 18);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W * 0.3, H);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.7, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.9, 0.7, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.4);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, 3);
  RoundedRectPath(cr, 1.5, 1.5, W - 3, H - 3, 17);
  cairo_stroke(cr);
  const double f = 11;
  RoundedRectPath(cr, f - 1.5, f - 1.5, W - 2 * f + 3, H - 2 * f + 3, 9);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  RoundedRectPath(cr, f, f, W - 2 * f, H - 2 * f, 8);
  SetColour(cr, face);
  cairo_fill(cr);
  // Stitching along the edge of the leather.
  cairo_save(cr);
  double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  RoundedRectPath(cr, f + 4.5, f + 4.5, W - 2 * f - 9, H - 2 * f - 9, 5);
  SetColour(cr, {0.95, 0.80, 0.55}, 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  ScreenHeading(c, "Player Options", W / 2.0, 60, 42);
  // Grooves round the three pickers: hand, dart and skill, each an arrow,
  // a picture and an arrow.
  auto groove = [&](double x, double y, double w, double h) {
    RoundedRectPath(cr, x + 0.5, y + 0.5, w, h, 6);
    SetColour(cr, {0.05, 0.02, 0.02}, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRectPath(cr, x + 1.5, y + 1.5, w, h, 6);
    SetColour(cr, {1, 0.8, 0.7}, 0.15);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  groove(16, 76, 278, 158);
  groove(316, 76, 278, 158);
  groove(16, 256, 278, 158);
  // The name field under its label.
  PanelHeading(c, "Name", 497, 252, 21);
  groove(406, 255, 182, 56);
  GlowWell(cr, 409, 258, 176, 50);
  HardenOver(c, palette::kOutline);
  SavePng(c, "English/playeroptions.png", PngKind::kRgba);
}

}  // namespace ui
}  // namespace resgen
