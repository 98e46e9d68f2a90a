// Pictures that are mostly words: the skill cards, the pop-up words, the
// title logo and the publisher's logo.

#include <algorithm>
#include <cmath>
#include <string>

#include "interface_common.h"
#include "interface_makers.h"

namespace resgen {
namespace ui {

namespace {

// Builds the outline only; the caller paints it. The ten corners lie 36 degrees apart, starting
// straight up because y grows downwards, and alternate between r and 0.45 r. For r = 20 the inner
// corners sit at 9.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2) ? r * 0.45 : r;
    if (i == 0) {
      cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    } else {
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
  }
  cairo_close_path(cr);
}

// The outline is stroked before the fill, so the fill covers its inner half. At r = 15 the line is
// 3.3 wide and about 1.65 of it shows outside the star. Leave that margin when spacing stars.
void GoldStar(cairo_t* cr, double cx, double cy, double r) {
  StarPath(cr, cx, cy, r);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, std::max(2.0, r * 0.22));
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.60);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.76, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.45, 0.04);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// Draws a 3 by 3 sheet of 150-pixel cells in row order: level 5 has its corner at (300, 150). The
// names and the card colours are parallel arrays indexed by level, so a reordering must change
// both.
void MakeSkills() {
  const char* names[9] = {"Human", "Rookie",   "Novice", "Amateur", "Fair",
                          "Good",  "Semi-Pro", "Pro",    "Ace"};
  // Card colours warm up with the level: cool greens for beginners, hot reds
  // for the strong players, black and gold for the ace.
  const Rgb cards[9] = {{0.16, 0.42, 0.62}, {0.22, 0.48, 0.28}, {0.16, 0.46, 0.42},
                        {0.20, 0.34, 0.62}, {0.36, 0.28, 0.60}, {0.55, 0.24, 0.52},
                        {0.72, 0.32, 0.14}, {0.74, 0.14, 0.12}, {0.16, 0.14, 0.12}};
  Canvas c(450, 450);
  cairo_t* cr = c.cr;
  for (int level = 0; level < 9; ++level) {
    double ox = 150 * (level % 3), oy = 150 * (level / 3);
    Rgb card = cards[level];
    cairo_save(cr);
    RoundedRectPath(cr, ox + 2, oy + 2, 146, 146, 14);
    SetColour(cr, palette::kOutline);
    cairo_fill(cr);
    // Gradient coordinates belong to the canvas, not to the shape being filled, so the row offset
    // has to be included for the lower rows to get their full light-to-dark run.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, oy, 0, oy + 150);
    Rgb hi = Mix(card, {1, 1, 1}, 0.25), lo = Scale(card, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    RoundedRectPath(cr, ox + 5, oy + 5, 140, 140, 11);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (level == 8) {
      RoundedRectPath(cr, ox + 7, oy + 7, 136, 136, 9);
      SetColour(cr, {0.95, 0.72, 0.20});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    // A spotlight behind the picture.
    g = cairo_pattern_create_radial(ox + 75, oy + 55, 0, ox + 75, oy + 55, 60);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.35);
    // A gradient carries its last stop on past its radius, so zero alpha here leaves the corners
    // of the card unchanged.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, g);
    RoundedRectPath(cr, ox + 5, oy + 5, 140, 140, 11);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (level == 0) {
      // A person: the thrower of the buttons, ready to throw.
      Thrower(cr, ox + 64, oy + 107, 90, 0, {0.85, 0.30, 0.15});
    } else {
      // One star per level, in one or two rows.
      int n = level;
      // Up to three stars stay in a single row of larger stars. Above that they split, the odd one
      // going below: 5 gives 2 over 3, 7 gives 3 over 4, 8 gives 4 over 4.
      int top = n <= 3 ? 0 : n / 2, bottom = n - top;
      double r = n <= 3 ? 19 : 15;
      auto row = [&](int k, double y) {
        double spacing = r * 2.15;
        for (int i = 0; i < k; ++i) {
          // Offsets are symmetrical about the card's middle: four stars stand at -1.5, -0.5, 0.5
          // and 1.5 spacings. With r = 15 the outermost centres are about 48 pixels out, which
          // keeps their tips inside the 140-pixel face.
          GoldStar(cr, ox + 75 + (i - (k - 1) / 2.0) * spacing, y, r);
        }
      };
      if (top == 0) {
        row(bottom, oy + 58);
      } else {
        row(top, oy + 40);
        row(bottom, oy + 76);
      }
    }
    // The level's name.
    double size = 27;
    UseDisplayFont(cr, size);
    double w = TextWidth(cr, names[level]);
    // Names are only ever shrunk. One measuring 160 wide at size 27 drops to 21.6, and the font
    // must then be selected again, as the measuring call left it at the old size.
    if (w > 128) size *= 128 / w;
    UseDisplayFont(cr, size);
    OutlinedText(cr, names[level], ox + 75, oy + 134, 2.2, 1.0, 0.96, 0.86);
    cairo_restore(cr);
  }
  HardenOver(c, palette::kOutline);
  SavePng(c, "English/skills.png", PngKind::kRgba);
}

namespace {

// Chooses what is drawn behind a word. kBurst and kSparkles share the ray code, with 16 and 12
// rays, and kSparkles also gets twinkles on top at the end.
enum class Backing { kBurst, kRings, kJagged, kSparkles };

// A pop-up word for the board: big outlined letters over a soft burst, all
// with soft alpha for alpha blending.
void PopupWord(const std::string& file, const std::string& text, Rgb top, Rgb bottom, Rgb glow,
               Backing backing) {
  // The layers go on from back to front: blurred backing, dark field, lettering, gleam, twinkles.
  // The backing and the field have canvases of their own so that blurring them leaves the rest
  // sharp.
  const int W = 300, H = 150;
  const double cx = W / 2.0, cy = H / 2.0;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  {
    Canvas b(W, H);
    cairo_t* bc = b.cr;
    cairo_save(bc);
    cairo_translate(bc, cx, cy);
    if (backing == Backing::kRings) {
      cairo_scale(bc, 2.0, 1.0);
      const Rgb rings[] = {palette::kBoardGreen, palette::kBoardCream, palette::kBoardRed,
                           palette::kBoardCream, palette::kBoardGreen, palette::kBoardRed};
      // The radii must run from large to small, since each disc is painted over the middle of the
      // one before. The doubled x scale turns the outermost into an ellipse 248 by 124.
      const double radii[] = {62, 54, 46, 36, 27, 16};
      for (int i = 0; i < 6; ++i) {
        cairo_arc(bc, 0, 0, radii[i], 0, 2 * M_PI);
        SetColour(bc, rings[i], 0.5);
        // Replaces the pixels below instead of blending with them. With the default operator the
        // half-transparent discs would add up and the centre would turn nearly opaque with mixed
        // colours.
        cairo_set_operator(bc, CAIRO_OPERATOR_SOURCE);
        cairo_fill(bc);
      }
    } else if (backing == Backing::kJagged) {
      Rng rng(7);
      const int points = 18;
      for (int i = 0; i < 2 * points; ++i) {
        double a = i * M_PI / points;
        double r = (i % 2) ? rng.Range(40, 48) : rng.Range(62, 68);
        // The stretch is worked into the points rather than set with cairo_scale, so the 3-pixel
        // outline keeps an even width. A radius of 68 reaches 136 across and about 65 down, inside
        // the half sizes of 150 and 75.
        double x = std::cos(a) * r * 2.0, y = std::sin(a) * r * 0.95;
        if (i == 0) {
          cairo_move_to(bc, x, y);
        } else {
          cairo_line_to(bc, x, y);
        }
      }
      cairo_close_path(bc);
      SetColour(bc, glow, 0.8);
      cairo_fill_preserve(bc);
      SetColour(bc, palette::kOutline, 0.8);
      cairo_set_line_width(bc, 3);
      cairo_stroke(bc);
    } else {
      cairo_scale(bc, 2.0, 1.0);
      const int rays = backing == Backing::kSparkles ? 12 : 16;
      for (int i = 0; i < rays; ++i) {
        // A ray fills half of its slot: with 12 rays the slots are 30 degrees and the wedges 15.
        // The wedges gather in one path, which a single fill then paints with the shared gradient.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(bc, 0, 0);
        cairo_arc(bc, 0, 0, 66, a0, a1);
        cairo_close_path(bc);
      }
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 66);
      cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.85);
      cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0.0);
      cairo_set_source(bc, g);
      cairo_fill(bc);
      cairo_pattern_destroy(g);
    }
    cairo_restore(bc);
    Blur(b, backing == Backing::kJagged ? 2 : 5);
    cairo_set_source_surface(cr, b.surface, 0, 0);
    cairo_paint(cr);
  }
  // Letters as tall as the picture allows, a long word squeezed across
  // rather than shrunk.
  LetterStyle st;
  st.size = 112;
  UseDisplayFont(cr, st.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Scales the font so that the ink is about 92 pixels high: an ink height of 80 at size 112 gives
  // size 128.8. The text must have visible ink, because its height is the divisor.
  st.size *= 92.0 / e.height;
  UseDisplayFont(cr, st.size);
  cairo_text_extents(cr, text.c_str(), &e);
  const double room = 270;
  // Width is squeezed to 0.62 at the least, and only then does the size give way. A width of 300
  // needs just 0.9. A width of 600 stops at 0.62, still 372 wide, so the size is cut by 270 / 372.
  st.squeeze = std::max(0.62, std::min(1.0, room / e.width));
  if (e.width * st.squeeze > room) {
    st.size *= room / (e.width * st.squeeze);
    UseDisplayFont(cr, st.size);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  // From here on e must describe the final font size, because the dark field, the baseline and the
  // gleam are all derived from it.
  const double textW = e.width * st.squeeze, textH = e.height;
  // Under the letters, a dark field that gives them the same contrast over
  // a pale board as over a dark one; the backing's colours show round it.
  {
    Canvas f(W, H);
    cairo_save(f.cr);
    cairo_translate(f.cr, cx, cy);
    // Makes an ellipse from a unit circle: text 270 by 92 gives half-axes of 145 and 55. The path
    // keeps its shape after the restore, as points are transformed when they are added.
    cairo_scale(f.cr, textW / 2 + 10, textH / 2 + 9);
    cairo_arc(f.cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(f.cr);
    SetColour(f.cr, {0.03, 0.02, 0.02}, 0.8);
    cairo_fill(f.cr);
    Blur(f, 6);
    cairo_set_source_surface(cr, f.surface, 0, 0);
    cairo_paint(cr);
  }
  st.top = top;
  st.bottom = bottom;
  st.outline = std::max(5.0, st.size * 0.07);
  st.outlineColour = {0.02, 0.01, 0.01};
  // A tight dark rim round the outline rather than a wide soft halo.
  st.glowRadius = 4;
  // Black on purpose of contrast; the glow argument colours only the backing.
  st.glow = {0.0, 0.0, 0.0};
  st.glowStrength = 0.9;
  st.shadow = 4;
  // y_bearing is negative for ink above the baseline, so this centres the ink rather than the
  // font's line box. With a bearing of -92 and a height of 92 the baseline is 121 and the ink runs
  // from 29 to 121.
  double baseline = cy - (e.y_bearing + e.height / 2);
  Lettering(c, text, cx, baseline, st);
  // A white gleam across the top of the letters.
  cairo_save(cr);
  // The inner save holds the squeeze and the outer one the clip. The text path survives the inner
  // restore, so the clip is made in plain canvas coordinates and lasts until the outer restore.
  cairo_save(cr);
  cairo_translate(cr, cx, 0);
  cairo_scale(cr, st.squeeze, 1);
  cairo_move_to(cr, -(e.x_bearing + e.width / 2), baseline);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);
  cairo_clip(cr);
  cairo_pattern_t* g =
      cairo_pattern_create_linear(0, baseline + e.y_bearing, 0, baseline + e.y_bearing * 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  if (backing == Backing::kSparkles) {
    // Twinkles round the number.
    const double spots[][3] = {{28, 30, 11},   {272, 36, 13}, {46, 122, 9},
                               {258, 118, 10}, {150, 14, 8},  {214, 136, 7}};
    for (const auto& p : spots) {
      double x = p[0], y = p[1], r = p[2];
      cairo_move_to(cr, x, y - r);
      // Both control points lie on the centre, which pulls the sides inwards and leaves four thin
      // points at distance r.
      cairo_curve_to(cr, x, y, x, y, x + r, y);
      cairo_curve_to(cr, x, y, x, y, x, y + r);
      cairo_curve_to(cr, x, y, x, y, x - r, y);
      cairo_curve_to(cr, x, y, x, y, x, y - r);
      SetColour(cr, {1, 1, 0.85});
      cairo_fill(cr);
    }
  }
  FadeEdges(c, 4);
  SavePng(c, file, PngKind::kRgba);
}

}  // namespace

void MakePopupWords() {
  PopupWord("English/bullseye.png", "BULLSEYE!", {1.0, 0.95, 0.55}, {1.0, 0.45, 0.10},
            palette::kBoardRed, Backing::kRings);
  PopupWord("English/bust.png", "BUST!", {1.0, 0.62, 0.55}, {0.85, 0.05, 0.05}, {0.35, 0.02, 0.02},
            Backing::kJagged);
  // The file name and the word drawn are independent arguments; changing the word leaves the
  // output path as it is.
  PopupWord("English/doh.png", "OOPS!", {0.80, 0.95, 1.0}, {0.20, 0.55, 1.0}, {0.55, 0.30, 0.95},
            Backing::kBurst);
  PopupWord("general/180.png", "180", {1.0, 0.98, 0.75}, {1.0, 0.68, 0.05}, {1.0, 0.55, 0.10},
            Backing::kSparkles);
}

void MakeTitleLogo() {
  // The logo drawn 23 pixels down keeps all of it, glow included, within
  // the middle 90 % of the picture's height, so the title screen, which
  // centres the picture 185 pixels down and stretches it up to 110 % high,
  // never cuts its top.
  Canvas c(594, 371);
  TitleLogo(c, 0, 23, 594, 371);
  FadeEdges(c, 4);
  SavePng(c, "English/title.png", PngKind::kRgba);
}

// The lamp is painted from back to front, so the body hides the ends of the handle and the top of
// the stem. Its parts use fixed pixel positions; fx and fy move only the flame, its glow and the
// upper end of the wick, not the spout.
void MakePublisherLogo() {
  // "Lampwick Games": an oil lamp beside the wordmark, on white so that it
  // melts into the white splash screen.
  const int W = 393, H = 201;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const Rgb ink{0.24, 0.13, 0.07};
  // The caller owns the returned pattern. Passing it to outlineFill hands it over, as that
  // destroys it after use.
  auto brass = [&](double x0, double y0, double x1, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.90, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.88, 0.62, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.50, 0.30, 0.06);
    return g;
  };
  // Works on the current path and uses it up. The fill hides the inner half of the 3.5-pixel
  // stroke.
  auto outlineFill = [&](cairo_pattern_t* g) {
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  // The flame's warm glow on the paper.
  const double fx = 128, fy = 78;
  {
    cairo_pattern_t* g = cairo_pattern_create_radial(fx, fy, 0, fx, fy, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.75, 0.25, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.85, 0.5, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  // Handle loop at the back.
  cairo_new_path(cr);
  // Runs from 63 to 315 degrees, leaving the gap on the right, where the body covers it.
  cairo_arc(cr, 26, 124, 15, M_PI * 0.35, M_PI * 1.75);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 10);
  // This cap stays in force for the rest of the picture, so the shine, the wick and the two rules
  // also get round ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.80, 0.55, 0.15);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  // Foot.
  cairo_save(cr);
  cairo_translate(cr, 66, 150);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
  // The scale is undone before the stroke, otherwise the pen would be flattened along with the
  // circle and the outline would thin out at top and bottom.
  cairo_restore(cr);
  outlineFill(brass(40, 140, 92, 160));
  cairo_rectangle(cr, 58, 134, 16, 14);
  outlineFill(brass(58, 134, 74, 148));
  // Body with the spout reaching up to the wick.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 122);
  cairo_curve_to(cr, 22, 98, 60, 96, 84, 104);
  cairo_curve_to(cr, 100, 100, 112, 92, 122, 86);
  cairo_line_to(cr, 130, 92);
  cairo_curve_to(cr, 118, 108, 112, 120, 96, 128);
  cairo_curve_to(cr, 78, 140, 22, 142, 22, 122);
  cairo_close_path(cr);
  outlineFill(brass(30, 96, 100, 140));
  // Lid and knob.
  cairo_save(cr);
  cairo_translate(cr, 54, 102);
  cairo_scale(cr, 1, 0.4);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_restore(cr);
  outlineFill(brass(36, 96, 72, 108));
  cairo_arc(cr, 54, 93, 6, 0, 2 * M_PI);
  outlineFill(brass(48, 87, 60, 99));
  // Shine on the body.
  cairo_move_to(cr, 36, 114);
  cairo_curve_to(cr, 44, 108, 60, 107, 72, 109);
  SetColour(cr, {1, 1, 0.9}, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Wick and flame.
  cairo_move_to(cr, 124, 88);
  // The wick ends just above the flame's lowest edge, so the flame painted next covers its tip.
  cairo_line_to(cr, fx, fy + 8);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, fx, fy - 40);
  cairo_curve_to(cr, fx + 6, fy - 22, fx + 16, fy - 8, fx + 12, fy + 2);
  cairo_curve_to(cr, fx + 9, fy + 11, fx - 9, fy + 11, fx - 12, fy + 2);
  cairo_curve_to(cr, fx - 16, fy - 8, fx - 4, fy - 22, fx, fy - 40);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, fy - 40, 0, fy + 10);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.30, 0.05);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 1.0, 0.62, 0.10);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.90, 0.45);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, {0.75, 0.25, 0.02});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, fx, fy - 16);
  cairo_curve_to(cr, fx + 5, fy - 6, fx + 5, fy + 4, fx, fy + 5);
  cairo_curve_to(cr, fx - 5, fy + 4, fx - 5, fy - 6, fx, fy - 16);
  SetColour(cr, {1.0, 0.98, 0.85});
  cairo_fill(cr);

  // The wordmark.
  UseDisplayFont(cr, 60);
  double w = TextWidth(cr, "Lampwick");
  // The name may be at most 222 wide, which from x = 158 ends at 380 on a 393-pixel canvas. A
  // width of 300 at size 60 gives size 44.4.
  double size = 60 * std::min(1.0, 222.0 / w);
  UseDisplayFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "Lampwick", &e);
  const double textX = 158;
  // Removing the bearing puts the first letter's ink, not its origin, on textX, in line with the
  // rule that starts there.
  cairo_move_to(cr, textX - e.x_bearing, 118);
  SetColour(cr, ink);
  cairo_show_text(cr, "Lampwick");
  const double lineW = e.width;
  // "GAMES", spaced out to the width of the name, between two rules.
  UseDisplayFont(cr, 24);
  const char* games = "GAMES";
  double gw = TextWidth(cr, games);
  // Five letters have four gaps, so the 4 here and in the next line must follow any change of the
  // word. With a line of 222 and letters totalling 80, each gap is about 14.4.
  double spacing = (lineW * 0.62 - gw) / 4;
  double gx = textX + lineW / 2 - (gw + 4 * spacing) / 2;
  cairo_set_source_rgb(cr, 0.88, 0.45, 0.08);
  for (const char* p = games; *p; ++p) {
    char letter[2] = {*p, 0};
    cairo_move_to(cr, gx, 152);
    cairo_show_text(cr, letter);
    gx += TextWidth(cr, letter) + spacing;
  }
  cairo_set_line_width(cr, 2.5);
  // The word takes the middle 62 % of the line, from 19 % to 81 %, so rules ending at 16 % and
  // resuming at 84 % leave a 3 % space on either side.
  cairo_move_to(cr, textX, 143);
  cairo_line_to(cr, textX + lineW * 0.16, 143);
  cairo_move_to(cr, textX + lineW * 0.84, 143);
  cairo_line_to(cr, textX + lineW, 143);
  cairo_stroke(cr);
  SavePng(c, "pelmaroc.png", PngKind::kRgb);
}

}  // namespace ui
}  // namespace resgen
