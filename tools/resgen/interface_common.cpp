/*
 * Draws the shared scenery, lettering and figures of the interface pictures with cairo, and adds
 * effects that cairo does not offer, such as blur, edge fade and grain, by editing pixels
 * directly. The pixel passes go through Raw, which tells cairo when memory is about to be read and
 * when it has changed. Brick, wood and grain take their variation from an Rng, so the number and
 * order of draws are part of the picture. Larger pieces such as WoodFrame, Lettering and TitleLogo
 * build layers on transparent scratch canvases and then paint them in back-to-front order.
 */
#include "interface_common.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace resgen {
namespace ui {

// Zero maps to itself under these shifts, so the state has to be nonzero. Seed 0 still works
// because the constructor adds a nonzero constant.
std::uint32_t Rng::Bits() {
  // xorshift32
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

// Dropping the low 8 bits leaves 24, and dividing by 2^24 keeps the result below 1: the largest
// value is 16777215 / 16777216.
double Rng::Unit() { return (Bits() >> 8) / 16777216.0; }

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Only the upper end is clamped. Brightening a channel of 0.96 by 1.18 would give about 1.13 and
// is held at 1, which can shift the hue of very light colours.
Rgb Scale(Rgb c, double k) {
  return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)};
}

// Appends to the current path instead of replacing it, so two calls can form a ring, as WoodFrame
// does. The radius is held to half the shorter side: a 100 x 20 box with r = 40 gets r = 10 and
// round ends.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would join any current point to the start of the first arc with
  // a straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {

// Raw premultiplied pixels of a canvas.
struct Raw {
  // Pending cairo drawing must reach memory before the pixels are read; the destructor then marks
  // the surface dirty so that cairo notices the edits. Do not draw on the canvas through cairo
  // while a Raw for it is alive.
  explicit Raw(Canvas& c) : canvas(c) {
    cairo_surface_flush(c.surface);
    data = cairo_image_surface_get_data(c.surface);
    stride = cairo_image_surface_get_stride(c.surface);
  }
  ~Raw() { cairo_surface_mark_dirty(canvas.surface); }
  // The stride is in bytes and may exceed width * 4, so rows are stepped by stride and not by
  // width. There is no bounds check; callers keep x and y inside the canvas.
  std::uint32_t& At(int x, int y) {
    return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
  }
  Canvas& canvas;
  unsigned char* data;
  int stride;
};

// Clamps each channel to 0..255 on its own. It does not hold colours at or below alpha, which
// premultiplied pixels need, so callers see to that.
std::uint32_t Pack(int a, int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<std::uint32_t>(std::max(0, std::min(255, v))); };
  return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// One horizontal or vertical box-blur pass over premultiplied channels.
void BlurPass(std::vector<float>& buf, int w, int h, int radius, bool horizontal) {
  // The same code serves both directions: n is the length of a line and lines is how many there
  // are, while src and dst below map (line, position) to the row-major buffer.
  int n = horizontal ? w : h;
  int lines = horizontal ? h : w;
  std::vector<float> line(static_cast<std::size_t>(n) * 4), out(line.size());
  float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < n; ++i) {
      std::size_t src = horizontal ? (static_cast<std::size_t>(l) * w + i)
                                   : (static_cast<std::size_t>(i) * w + l);
      for (int ch = 0; ch < 4; ++ch) line[i * 4 + ch] = buf[src * 4 + ch];
    }
    for (int ch = 0; ch < 4; ++ch) {
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < n) sum += line[i * 4 + ch];
      }
      for (int i = 0; i < n; ++i) {
        // Results go to a separate buffer because the running sum still has to subtract unblurred
        // samples from line.
        out[i * 4 + ch] = sum * norm;
        int add = i + radius + 1, drop = i - radius;
        if (add < n) sum += line[add * 4 + ch];
        if (drop >= 0) sum -= line[drop * 4 + ch];
      }
    }
    for (int i = 0; i < n; ++i) {
      std::size_t dst = horizontal ? (static_cast<std::size_t>(l) * w + i)
                                   : (static_cast<std::size_t>(i) * w + l);
      for (int ch = 0; ch < 4; ++ch) buf[dst * 4 + ch] = out[i * 4 + ch];
    }
  }
}

}  // namespace

// Works on premultiplied values in float, so transparent pixels do not bleed a colour of their own
// and rounding happens only once, at the end. A radius below 1 leaves the canvas unchanged.
void Blur(Canvas& c, int radius) {
  if (radius < 1) return;
  Raw raw(c);
  int w = c.width, h = c.height;
  std::vector<float> buf(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = raw.At(x, y);
      float* q = &buf[(static_cast<std::size_t>(y) * w + x) * 4];
      q[0] = static_cast<float>(p >> 24);
      q[1] = static_cast<float>((p >> 16) & 255);
      q[2] = static_cast<float>((p >> 8) & 255);
      q[3] = static_cast<float>(p & 255);
    }
  }
  // Each pass uses half the requested radius. A radius of 8 gives boxes of radius 4, and the three
  // passes together reach 12 pixels; content closer than that to the canvas edge loses part of its
  // blur.
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BlurPass(buf, w, h, r, true);
    BlurPass(buf, w, h, r, false);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float* q = &buf[(static_cast<std::size_t>(y) * w + x) * 4];
      int a = static_cast<int>(std::lround(q[0]));
      // Each channel has its own running float sum, so tiny errors could leave a colour above its
      // alpha. The cap keeps the pixel valid as premultiplied data.
      auto ch = [a](float v) { return std::min(a, static_cast<int>(std::lround(v))); };
      raw.At(x, y) = Pack(a, ch(q[1]), ch(q[2]), ch(q[3]));
    }
  }
}

void FadeEdges(Canvas& c, int margin) {
  Raw raw(c);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // Distance to the nearest canvas edge, 0 on the outermost pixels. With margin 10, a pixel at
      // distance 5 keeps half its value and one at distance 0 vanishes. A margin of 0 skips every
      // pixel, so the division below is never reached with it.
      int d = std::min(std::min(x, c.width - 1 - x), std::min(y, c.height - 1 - y));
      if (d >= margin) continue;
      double k = static_cast<double>(d) / margin;
      std::uint32_t p = raw.At(x, y);
      // Colour and alpha are scaled alike because the pixels are premultiplied; scaling alpha
      // alone would leave colours above it.
      auto ch = [k](std::uint32_t v) { return static_cast<int>(std::lround(v * k)); };
      raw.At(x, y) = Pack(ch(p >> 24), ch((p >> 16) & 255), ch((p >> 8) & 255), ch(p & 255));
    }
  }
}

// The rectangle is cut to the canvas, so it may hang over the edges. One factor is applied to all
// three colours, changing brightness but hardly hue: strength 0.10 gives factors from 0.9 to just
// under 1.1.
void Grain(Canvas& c, Rng& rng, double strength, int x0, int y0, int w, int h) {
  Raw raw(c);
  for (int y = std::max(0, y0); y < std::min(c.height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(c.width, x0 + w); ++x) {
      std::uint32_t p = raw.At(x, y);
      int a = static_cast<int>(p >> 24);
      // Transparent pixels are skipped before a random number is drawn, so the grain pattern also
      // depends on which pixels are covered.
      if (a == 0) continue;
      double k = 1.0 + strength * (rng.Unit() * 2 - 1);
      auto ch = [&](int v) { return std::min(a, static_cast<int>(std::lround(v * k))); };
      raw.At(x, y) = Pack(a, ch((p >> 16) & 255), ch((p >> 8) & 255), ch(p & 255));
    }
  }
}

// All variation comes from one generator in drawing order, so adding or removing a draw changes
// every later brick as well as the final grain.
void BrickWall(Canvas& c, int x, int y, int w, int h, std::uint32_t seed, double brightness) {
  Rng rng(seed);
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The clip area is first flooded with the mortar colour; the joints are simply what the bricks
  // leave uncovered.
  SetColour(cr, Scale({0.20, 0.16, 0.14}, brightness));
  cairo_paint(cr);
  const double bw = 62, bh = 24, mortar = 4;
  int row = 0;
  for (double by = y - 6; by < y + h; by += bh, ++row) {
    // Odd rows move left by half a brick to give the running bond. With x = 0, even rows start at
    // -8 and odd rows at -39; the clip cuts off what lies outside the wall.
    double off = (row % 2) ? -bw / 2 : 0;
    for (double bx = x + off - 8; bx < x + w; bx += bw) {
      double shade = rng.Range(0.72, 1.12);
      Rgb base = Mix(palette::kBrick, {0.62, 0.34, 0.20}, rng.Unit() * 0.6);
      if (rng.Unit() < 0.12) base = Mix(base, {0.30, 0.12, 0.10}, 0.5);  // a burnt brick
      base = Scale(base, shade * brightness);
      double x0 = bx + mortar / 2 + rng.Range(-0.6, 0.6), y0 = by + mortar / 2;
      double ww = bw - mortar, hh = bh - mortar;
      RoundedRectPath(cr, x0, y0, ww, hh, 2.5);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + hh);
      Rgb hi = Scale(base, 1.18), lo = Scale(base, 0.70);
      cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(g, 0.25, base.r, base.g, base.b);
      cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // A few pits and chips.
      int pits = rng.Int(1, 4);
      for (int i = 0; i < pits; ++i) {
        cairo_arc(cr, x0 + rng.Range(3, ww - 3), y0 + rng.Range(3, hh - 3), rng.Range(0.6, 1.8), 0,
                  2 * M_PI);
        SetColour(cr, Scale(base, 0.55), 0.8);
        cairo_fill(cr);
      }
    }
  }
  cairo_restore(cr);
  // Grain edits pixels directly and ignores cairo's clip, so the rectangle is passed again. It
  // runs last so that bricks and mortar are both roughened.
  Grain(c, rng, 0.10, x, y, w, h);
}

// Green and blue fall off faster than red from stop to stop, so the glow turns redder outwards.
// The paint covers the whole clip, but past the radius the last stop has alpha 0 and adds nothing.
// Restoring the state also ends the additive operator.
void LampGlow(cairo_t* cr, double cx, double cy, double radius, double strength) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  Rgb l = palette::kLamp;
  cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g * 0.9, l.b * 0.7, strength);
  cairo_pattern_add_color_stop_rgba(g, 0.45, l.r, l.g * 0.75, l.b * 0.5, strength * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, l.r, l.g * 0.6, l.b * 0.4, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void Vignette(cairo_t* cr, double w, double h, double strength) {
  cairo_save(cr);
  // Half the diagonal, so the corners get the full strength. For 300 x 400 the radius is 250 and
  // darkening starts 87.5 from the centre. Beyond the radius the last colour continues, so
  // anything outside the area is darkened fully unless the caller clips.
  double r = std::hypot(w, h) / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.35, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.01, 0.01, strength);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void WoodPlanks(Canvas& c, double x, double y, double w, double h, bool vertical,
                std::uint32_t seed, double brightness) {
  Rng rng(seed);
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The clip is already fixed in the unrotated frame. After the turn the origin is the rectangle's
  // top right corner, local x runs down and local y runs left, so width and height swap and the
  // loops below need no second version.
  if (vertical) {
    // Work in a rotated frame so the planks run along y.
    cairo_translate(cr, x + w, y);
    cairo_rotate(cr, M_PI / 2);
    std::swap(w, h);
    x = 0;
    y = 0;
  }
  const double plank = 26;
  for (double py = y; py < y + h; py += plank) {
    Rgb base = Scale(Mix(palette::kWood, {0.42, 0.25, 0.13}, rng.Unit()), brightness);
    cairo_rectangle(cr, x, py, w, plank);
    SetColour(cr, base);
    cairo_fill(cr);
    // Grain: long wavy strokes of slightly darker and lighter wood.
    int lines = 9;
    for (int i = 0; i < lines; ++i) {
      double gy = py + rng.Range(2, plank - 2);
      double amp = rng.Range(0.3, 1.6), freq = rng.Range(0.01, 0.03), ph = rng.Range(0, 6.28);
      cairo_move_to(cr, x, gy);
      // The wave is approximated by straight pieces 6 units long, short against its period of at
      // least about 209 units (2 pi / 0.03).
      for (double gx = x; gx <= x + w; gx += 6) {
        cairo_line_to(cr, gx, gy + amp * std::sin(gx * freq + ph));
      }
      bool dark = rng.Unit() < 0.6;
      SetColour(cr, Scale(base, dark ? 0.72 : 1.2), rng.Range(0.25, 0.6));
      cairo_set_line_width(cr, rng.Range(0.6, 1.6));
      cairo_stroke(cr);
    }
    // A knot now and then.
    if (rng.Unit() < 0.35) {
      double kx = x + rng.Range(20, w - 20), ky = py + plank / 2;
      // Rings go from large to small so that the darker inner ones stay visible: i = 3 is drawn at
      // shade 0.85, i = 1 at 0.65. The stretch is undone before filling, as the path already holds
      // the oval.
      for (int i = 3; i >= 1; --i) {
        cairo_save(cr);
        cairo_translate(cr, kx, ky);
        cairo_scale(cr, 2.4, 1);
        cairo_arc(cr, 0, 0, i * 1.6, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Scale(base, 0.55 + 0.1 * i), 0.7);
        cairo_fill(cr);
      }
    }
    // Joint between planks.
    cairo_move_to(cr, x, py + 0.5);
    cairo_line_to(cr, x + w, py + 0.5);
    SetColour(cr, Scale(base, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void WoodFrame(Canvas& c, double x, double y, double w, double h, double r, double width,
               std::uint32_t seed) {
  cairo_t* cr = c.cr;
  // Paint wood into a scratch canvas and use the frame ring as a mask.
  Canvas wood(c.width, c.height);
  // The scratch canvas has the same size as the target, so the wood lines up when it is painted at
  // (0, 0). Planks cover the whole rectangle, though only the ring shows.
  WoodPlanks(wood, x, y, w, h, false, seed, 1.0);
  cairo_save(cr);
  // With the even-odd rule the area inside both rectangles counts as outside, so the clip is just
  // the ring. The inner radius shrinks by the frame width to keep the corners evenly thick.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRectPath(cr, x, y, w, h, r);
  RoundedRectPath(cr, x + width, y + width, w - 2 * width, h - 2 * width, std::max(1.0, r - width));
  cairo_clip(cr);
  cairo_set_source_surface(cr, wood.surface, 0, 0);
  cairo_paint(cr);
  // Bevel: light upper-left edge, dark lower-right edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.7, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.9, 0.7, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // Dark lines at the outer and inner edge.
  cairo_save(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, palette::kOutline);
  // The lines are inset by half their 1.5 width, so the outer one ends flush with the frame's
  // outer edge and the inner one lies wholly on the wood.
  RoundedRectPath(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
  cairo_stroke(cr);
  RoundedRectPath(cr, x + width - 0.75, y + width - 0.75, w - 2 * width + 1.5, h - 2 * width + 1.5,
                  std::max(1.0, r - width));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Lettering(Canvas& c, const std::string& text, double cx, double baseline,
               const LetterStyle& st) {
  // Builds the text path centred on its ink, not on its advance. With x_bearing 2 and width 100
  // the pen starts at -52, so the ink spans -50 to 50 about cx. The font is selected before the
  // save and so stays selected afterwards, which the later measuring relies on.
  auto path = [&](cairo_t* cr, double dx, double dy) {
    UseDisplayFont(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_save(cr);
    cairo_translate(cr, cx + dx, 0);
    cairo_scale(cr, st.squeeze, 1);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), baseline + dy);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);  // the path keeps its squeeze, the strokes do not
  };
  if (st.shadow > 0) {
    // Shadow and glow each get an empty canvas because Blur smears everything on the canvas it is
    // given. They are painted before the letters so that they lie underneath.
    Canvas sh(c.width, c.height);
    path(sh.cr, st.shadow * 0.6, st.shadow);
    cairo_set_line_width(sh.cr, st.outline * 2);
    cairo_set_line_join(sh.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(sh.cr, 0, 0, 0, 0.75);
    cairo_stroke_preserve(sh.cr);
    cairo_fill(sh.cr);
    Blur(sh, static_cast<int>(std::max(2.0, st.shadow)));
    cairo_set_source_surface(c.cr, sh.surface, 0, 0);
    cairo_paint(c.cr);
  }
  if (st.glowRadius > 0) {
    Canvas gl(c.width, c.height);
    path(gl.cr, 0, 0);
    // Stroking wider than the outline pushes the glow out beyond it; otherwise the dark outline
    // would cover most of the light.
    cairo_set_line_width(gl.cr, st.outline * 2 + st.glowRadius * 0.6);
    cairo_set_line_join(gl.cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(gl.cr, st.glow, st.glowStrength);
    cairo_stroke_preserve(gl.cr);
    cairo_fill(gl.cr);
    Blur(gl, static_cast<int>(st.glowRadius));
    cairo_set_source_surface(c.cr, gl.surface, 0, 0);
    cairo_paint(c.cr);
  }
  cairo_t* cr = c.cr;
  cairo_save(cr);
  path(cr, 0, 0);
  if (st.outline > 0) {
    SetColour(cr, st.outlineColour);
    // A stroke is centred on the letter edge, so twice the width leaves the wanted outline
    // outside. The inner half is hidden by the gradient fill, which is why the fill comes second
    // and the path is preserved.
    cairo_set_line_width(cr, st.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // y_bearing is negative for ink above the baseline. With baseline 236, y_bearing -120 and height
  // 150, the gradient runs from 116 to 266, covering descenders too.
  double top = baseline + e.y_bearing, bottom = baseline + e.y_bearing + e.height;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, st.top.r, st.top.g, st.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, st.bottom.r, st.bottom.g, st.bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// Thickness is measured in t, which follows the length but never drops below 1, so small darts
// stay visible: len 135 gives about 7.4. Parts are drawn from the flight to the point, each
// covering the end of the one before.
void DartShape(cairo_t* cr, double len, Rgb flight, Rgb barrel) {
  // Proportions along the dart: point 0-0.22, barrel 0.22-0.55, shaft
  // 0.55-0.74, flight 0.70-1.0.
  double L = len, t = std::max(1.0, len * 0.055);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto outlineFill = [&](Rgb fill) {
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, std::max(1.0, t * 0.55));
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
  };
  // Flight: two fins, one above, one below.
  cairo_move_to(cr, L * 0.70, 0);
  cairo_line_to(cr, L * 0.84, -t * 2.6);
  cairo_line_to(cr, L * 1.0, -t * 2.9);
  cairo_line_to(cr, L * 0.96, 0);
  cairo_line_to(cr, L * 1.0, t * 2.9);
  cairo_line_to(cr, L * 0.84, t * 2.6);
  cairo_close_path(cr);
  outlineFill(flight);
  // Shaft.
  cairo_rectangle(cr, L * 0.52, -t * 0.35, L * 0.26, t * 0.7);
  outlineFill({0.85, 0.85, 0.88});
  // Barrel with knurled rings.
  RoundedRectPath(cr, L * 0.22, -t * 0.75, L * 0.32, t * 1.5, t * 0.6);
  outlineFill(barrel);
  SetColour(cr, Scale(barrel, 0.55));
  cairo_set_line_width(cr, std::max(0.6, t * 0.25));
  // Four rings, at 0.32, 0.38, 0.44 and 0.50 of the length, all within the barrel. They share one
  // path and one stroke.
  for (int i = 1; i < 5; ++i) {
    double bx = L * (0.26 + 0.06 * i);
    cairo_move_to(cr, bx, -t * 0.6);
    cairo_line_to(cr, bx, t * 0.6);
  }
  cairo_stroke(cr);
  // Point.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, L * 0.23, -t * 0.32);
  cairo_line_to(cr, L * 0.23, t * 0.32);
  cairo_close_path(cr);
  outlineFill({0.82, 0.84, 0.88});
  cairo_restore(cr);
}

namespace {

// The forearm angle is absolute, not relative to the upper arm, and y grows downwards, so negative
// angles point up. In the ready pose the upper arm (5) is almost level and the forearm (-62) rises
// steeply. The body's lean turns both arms further.
struct Pose {
  double upper, fore;    // throwing arm: angles in degrees (0 forward, -90 up)
  double upper2, fore2;  // the other arm
  double lean;           // body lean in degrees, positive forward
  double lift;           // jump height as a fraction of the height
  bool dart;             // holding a dart
  bool cheer;            // open mouth
};

Pose PoseFor(int pose) {
  static const Pose kPoses[12] = {
      {5, -62, 105, 95, 0, 0, true, false},     // ready: dart at eye level
      {0, -135, 110, 95, -3, 0, true, false},   // drawing back
      {-5, -165, 112, 98, -5, 0, true, false},  // fully drawn back
      {-8, -20, 105, 92, 8, 0, false, false},   // release
      {10, 15, 100, 92, 10, 0, false, false},   // follow-through
      {14, 25, 100, 92, 9, 0, false, false},        {16, 30, 102, 94, 7, 0, false, false},
      {18, 35, 104, 95, 5, 0, false, false},         // dart lands
      {-30, -75, -130, -110, 0, 0.05, false, true},  // cheering, the front arm clear of the face
      {-36, -86, -120, -100, 0, 0.10, false, true}, {-26, -68, -135, -115, 0, 0.04, false, true},
      {40, 80, 100, 92, 0, 0, false, false},  // settling down
  };
  // The double modulo also wraps negative numbers, which % alone would leave negative: -1 gives 11
  // and 12 gives 0.
  return kPoses[((pose % 12) + 12) % 12];
}

// A limb of two segments with a dark outline; returns the hand position.
void Limb(cairo_t* cr, double sx, double sy, double a1, double a2, double seg, double width,
          Rgb colour, Rgb handColour, double* hx, double* hy) {
  // The elbow lies one segment from the shoulder; the wrist lies 0.95 of a segment from the elbow.
  // The results handed back are in the caller's current transform.
  double ex = sx + std::cos(Rad(a1)) * seg, ey = sy + std::sin(Rad(a1)) * seg;
  double wx = ex + std::cos(Rad(a2)) * seg * 0.95, wy = ey + std::sin(Rad(a2)) * seg * 0.95;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, ex, ey);
  cairo_line_to(cr, wx, wy);
  SetColour(cr, palette::kOutline);
  // The same path is stroked twice, wide and dark, then narrower in colour, leaving a rim: a width
  // of 10 gets a dark stroke of 14.5 beneath it.
  cairo_set_line_width(cr, width + std::max(1.2, width * 0.45));
  cairo_stroke_preserve(cr);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // Hand.
  cairo_arc(cr, wx, wy, width * 0.62, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, std::max(1.0, width * 0.25));
  cairo_stroke_preserve(cr);
  SetColour(cr, handColour);
  cairo_fill(cr);
  *hx = wx;
  *hy = wy;
}

}  // namespace

void Thrower(cairo_t* cr, double x, double y, double h, int poseIndex, Rgb shirt) {
  Pose p = PoseFor(poseIndex);
  const Rgb skin{0.96, 0.76, 0.60}, trousers{0.16, 0.20, 0.34}, hair{0.35, 0.20, 0.10};
  double ol = std::max(1.0, h * 0.022);
  // The jump moves the whole figure, feet included. A lift of 0.10 at h = 50 raises it by 5 units.
  y -= p.lift * h;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double hipX = x, hipY = y - h * 0.42;
  // Legs: back leg first.
  double legW = h * 0.10, dummyX, dummyY;
  // Limb also serves for legs, its hand circle becoming the shoe. The two segments add up to about
  // 0.42 h vertically, which matches the hip height, so changing one means changing the other.
  Limb(cr, hipX - h * 0.02, hipY, 105, 100, h * 0.22, legW, trousers, {0.12, 0.10, 0.10}, &dummyX,
       &dummyY);
  Limb(cr, hipX + h * 0.03, hipY, 75, 88, h * 0.22, legW, trousers, {0.12, 0.10, 0.10}, &dummyX,
       &dummyY);
  // Body, leaning.
  cairo_save(cr);
  // From here to the restore the origin is the hip, so torso, head, arms and dart all lean
  // together while the legs stay put.
  cairo_translate(cr, hipX, hipY);
  cairo_rotate(cr, Rad(p.lean));
  double bodyH = h * 0.36, bodyW = h * 0.27;
  // Back arm (behind the body).
  double sx = 0.0, sy = -bodyH * 0.88, hx, hy;
  Limb(cr, sx - bodyW * 0.15, sy, p.upper2, p.fore2, h * 0.15, h * 0.075, Scale(shirt, 0.8), skin,
       &hx, &hy);
  // The torso extends slightly below the hip to cover the tops of the legs, and it hides the
  // shoulder of the arm drawn before it.
  RoundedRectPath(cr, -bodyW / 2, -bodyH, bodyW, bodyH * 1.05, bodyW * 0.4);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, ol * 2);
  cairo_stroke_preserve(cr);
  SetColour(cr, shirt);
  cairo_fill(cr);
  // Shirt stripe.
  cairo_rectangle(cr, -bodyW / 2 + ol, -bodyH * 0.55, bodyW - 2 * ol, bodyH * 0.12);
  SetColour(cr, Scale(shirt, 1.45));
  cairo_fill(cr);
  // Head.
  double headR = h * 0.13, headX = bodyW * 0.06, headY = -bodyH - headR * 0.92;
  cairo_arc(cr, headX, headY, headR, 0, 2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_set_line_width(cr, ol * 2);
  cairo_stroke_preserve(cr);
  SetColour(cr, skin);
  cairo_fill(cr);
  // Hair: a cap over the back and top of the head.
  cairo_arc(cr, headX, headY, headR, Rad(150), Rad(330));
  cairo_close_path(cr);
  SetColour(cr, hair);
  cairo_fill(cr);
  // Eye and mouth, facing right.
  cairo_arc(cr, headX + headR * 0.45, headY - headR * 0.05, std::max(0.7, headR * 0.13), 0,
            2 * M_PI);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  if (p.cheer) {
    cairo_arc(cr, headX + headR * 0.5, headY + headR * 0.45, headR * 0.24, 0, 2 * M_PI);
    SetColour(cr, {0.45, 0.08, 0.08});
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, std::max(0.6, ol * 0.6));
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, headX + headR * 0.42, headY + headR * 0.30, headR * 0.30, Rad(20), Rad(110));
    SetColour(cr, palette::kOutline);
    cairo_set_line_width(cr, std::max(0.7, ol * 0.7));
    cairo_stroke(cr);
  }
  // Throwing arm, in front.
  Limb(cr, sx + bodyW * 0.12, sy, p.upper, p.fore, h * 0.15, h * 0.075, shirt, skin, &hx, &hy);
  if (p.dart) {
    cairo_save(cr);
    double d = h * 0.26;
    // DartShape extends from its tip along +x, so it is mirrored to point right. The tip is put
    // 0.62 of the length ahead of the hand: at h = 100 the dart is 26 long, with 16.12 in front
    // and the rest behind. This must follow the front arm, which sets hx and hy.
    cairo_translate(cr, hx + d * 0.62, hy);
    cairo_scale(cr, -1, 1);
    DartShape(cr, d, palette::kBoardRed, {0.80, 0.66, 0.30});
    cairo_restore(cr);
  }
  cairo_restore(cr);
  cairo_restore(cr);
}

void TitleLogo(Canvas& c, double x, double y, double w, double h) {
  // Drawn at its own size and painted scaled into the area.
  const int kW = 594, kH = 371;
  // Working at a fixed size keeps blur radii, outlines and offsets in proportion whatever the
  // target area is.
  Canvas logo(kW, kH);
  cairo_t* cr = logo.cr;
  const std::string word = "Quillarby";
  LetterStyle st;
  st.size = 170;
  st.top = {1.0, 0.97, 0.86};
  st.bottom = {1.0, 0.66, 0.14};
  st.outline = 8;
  st.glowRadius = 26;
  st.glow = {1.0, 0.48, 0.06};
  st.glowStrength = 0.9;
  st.shadow = 10;
  UseDisplayFont(cr, st.size);
  // Rescales the font so the word is 525 wide: a measured 600 would turn size 170 into 148.75. The
  // font must then be selected again before the extents are taken.
  st.size *= 525.0 / TextWidth(cr, word);
  UseDisplayFont(cr, st.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, word.c_str(), &e);
  const double baseline = 236;
  // The same pen start that Lettering works out for a squeeze of 1. The highlight and the dart
  // depend on it, so they would drift off the letters if the squeeze or centre changed.
  const double left = kW / 2.0 - (e.x_bearing + e.width / 2);

  // Under the word: a curved band in the colours of a board's double ring.
  {
    // The circle's centre is far above the canvas, so only a shallow arc shows. Its inner edge is
    // lowest in the middle, at y = 280, and rises to about 242 at both ends.
    const double cx = kW / 2.0, cy = -420, r0 = 700, r1 = 726;
    const double span = 0.33;
    Canvas band(kW, kH);
    cairo_t* b = band.cr;
    cairo_arc(b, cx, cy, r1 + 4, M_PI / 2 - span - 0.01, M_PI / 2 + span + 0.01);
    cairo_arc_negative(b, cx, cy, r0 - 4, M_PI / 2 + span + 0.01, M_PI / 2 - span - 0.01);
    cairo_close_path(b);
    SetColour(b, palette::kOutline);
    cairo_fill(b);
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
      double a0 = M_PI / 2 - span + 2 * span * i / segments;
      double a1 = a0 + 2 * span / segments;
      // Each segment spans 0.04125 radians and is trimmed by 0.002 at both ends, so the dark
      // backing shows through as dividers about 2.8 units wide.
      cairo_arc(b, cx, cy, r1, a0 + 0.002, a1 - 0.002);
      cairo_arc_negative(b, cx, cy, r0, a1 - 0.002, a0 + 0.002);
      cairo_close_path(b);
      SetColour(b, (i % 2) ? palette::kBoardGreen : palette::kBoardRed);
      cairo_fill(b);
    }
    // Silver wire along both edges.
    for (double r : {r0 - 1.5, r1 + 1.5}) {
      cairo_arc(b, cx, cy, r, M_PI / 2 - span, M_PI / 2 + span);
      SetColour(b, palette::kWire);
      cairo_set_line_width(b, 1.5);
      cairo_stroke(b);
    }
    Canvas sh(kW, kH);
    cairo_set_source_surface(sh.cr, band.surface, 3, 6);
    cairo_paint(sh.cr);
    // The IN operator keeps the new colour only where the copied band has alpha, turning the copy
    // into a black silhouette at 0.7 opacity before it is blurred.
    cairo_set_operator(sh.cr, CAIRO_OPERATOR_IN);
    cairo_set_source_rgba(sh.cr, 0, 0, 0, 0.7);
    cairo_paint(sh.cr);
    Blur(sh, 8);
    cairo_set_source_surface(cr, sh.surface, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, band.surface, 0, 0);
    cairo_paint(cr);
  }

  Lettering(logo, word, kW / 2.0, baseline, st);
  // A highlight over the upper part of the letters.
  {
    cairo_save(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, word.c_str());
    // Clipping to the bare letter shapes keeps the highlight off the outline. With y_bearing -120
    // it fades out between y = 116 and y = 188 and leaves the rest unchanged.
    cairo_clip(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(0, baseline + e.y_bearing, 0, baseline + e.y_bearing * 0.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  // A dart that has flown in from the upper right and stuck in the top of
  // the "b", with speed lines behind it.
  {
    cairo_text_extents_t pre, bx;
    cairo_text_extents(cr, "Quillar", &pre);
    cairo_text_extents(cr, "b", &bx);
    // The advance of the preceding letters leads to the pen position of the "b"; 16% of its width
    // then lands near its left side. The tip sits 6 units below the letter's top so that it looks
    // embedded.
    double tipX = left + pre.x_advance + bx.x_bearing + bx.width * 0.16;
    double tipY = baseline + bx.y_bearing + 6;
    double back = -0.78;  // from the tip towards the flight: up and to the right
    double ux = std::cos(back), uy = std::sin(back);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
      double off = (i - 1) * 12;
      // The dart is 135 long, so the lines start behind its flight: the outer two run from 150 to
      // 210 and the middle one from 160 to 195. (-uy, ux) is perpendicular to the flight direction
      // and spaces them 12 apart.
      double d0 = 150 + 10 * (i % 2), d1 = 195 + 15 * (i != 1);
      double px = -uy * off, py = ux * off;
      double bx0 = tipX + ux * d0 + px, by0 = tipY + uy * d0 + py;
      double bx1 = tipX + ux * d1 + px, by1 = tipY + uy * d1 + py;
      cairo_pattern_t* g = cairo_pattern_create_linear(bx0, by0, bx1, by1);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.85);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0.0);
      cairo_set_source(cr, g);
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, bx0, by0);
      cairo_line_to(cr, bx1, by1);
      cairo_stroke(cr);
      cairo_pattern_destroy(g);
    }
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, back);
    DartShape(cr, 135, palette::kBoardRed, {0.86, 0.72, 0.34});
    cairo_restore(cr);
  }
  cairo_t* dst = c.cr;
  cairo_save(dst);
  cairo_translate(dst, x, y);
  // Width and height are scaled separately, so an area with other proportions than 594 x 371
  // stretches the logo.
  cairo_scale(dst, w / kW, h / kH);
  cairo_set_source_surface(dst, logo.surface, 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source
  // surface; setting a new source would drop it.
  cairo_pattern_set_filter(cairo_get_source(dst), CAIRO_FILTER_BEST);
  cairo_paint(dst);
  cairo_restore(dst);
}

}  // namespace ui
}  // namespace resgen
