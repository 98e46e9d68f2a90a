// The small pictures: the glowing letter and digit strips, the floating
// score digits, the spark, the one-pixel probe and the bitmap-font sheet.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common.h"
#include "modules.h"

namespace resgen {

namespace {

// A plane of values 0..1.
struct Plane {
  Plane(int width, int height)
      : w(width), h(height), v(static_cast<std::size_t>(width) * height, 0.0f) {}
  int w, h;
  std::vector<float> v;
  float& At(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
  float At(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
};

double Clamp01(double x) { return std::max(0.0, std::min(1.0, x)); }
double SmoothStep(double a, double b, double x) {
  double t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}
std::uint32_t Argb(double a, double r, double g, double b) {
  auto c = [](double x) { return static_cast<std::uint32_t>(std::lround(Clamp01(x) * 255.0)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Unhinted outlines, so that supersampled glyphs keep their true shapes.
void PlainOutlines(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Cap height of the display font as a part of its size.
double DisplayCapHeight() {
  Canvas c(8, 8);
  PlainOutlines(c.cr);
  UseDisplayFont(c.cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(c.cr, "H", &e);
  return -e.y_bearing / 100.0;
}

// Where and how big a glyph of the display font is drawn in its cell.
struct GlyphFit {
  double capHeight;  // pixels
  double condense;   // horizontal scale of every glyph
  double maxWidth;   // widest ink allowed, pixels; wider glyphs are squeezed to it
  double centreX;    // the ink is centred here
  double baseline;
  double embolden;  // extra stroke round the outline, pixels
};

// Coverage of one glyph of the display font in a cell of w x h, rendered
// at four times the size and averaged down.
Plane GlyphCoverage(int w, int h, const std::string& glyph, const GlyphFit& fit) {
  const int ss = 4;
  Canvas c(w * ss, h * ss);
  cairo_t* cr = c.cr;
  PlainOutlines(cr);
  cairo_scale(cr, ss, ss);
  UseDisplayFont(cr, fit.capHeight / DisplayCapHeight());
  cairo_text_extents_t e;
  cairo_text_extents(cr, glyph.c_str(), &e);
  double sx = std::min(fit.condense, (fit.maxWidth - fit.embolden) / std::max(1.0, e.width));
  cairo_save(cr);
  cairo_translate(cr, fit.centreX, fit.baseline);
  cairo_scale(cr, sx, 1.0);
  cairo_move_to(cr, -(e.x_bearing + e.width / 2.0), 0);
  cairo_text_path(cr, glyph.c_str());
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  // The squeeze thins the upright strokes; a stroke of even width round the
  // outline gives them back some weight.
  cairo_set_line_width(cr, fit.embolden);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (fit.embolden > 0) cairo_stroke(cr);
  cairo_new_path(cr);
  Plane p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      for (int j = 0; j < ss; ++j) {
        for (int i = 0; i < ss; ++i) sum += (c.Pixel(x * ss + i, y * ss + j) >> 24) / 255.0;
      }
      p.At(x, y) = static_cast<float>(sum / (ss * ss));
    }
  }
  return p;
}

Plane Blur(const Plane& in, double sigma) {
  int r = static_cast<int>(std::ceil(sigma * 3));
  std::vector<double> k(static_cast<std::size_t>(2 * r + 1));
  double sum = 0;
  for (int i = -r; i <= r; ++i)
    sum += k[static_cast<std::size_t>(i + r)] = std::exp(-0.5 * i * i / (sigma * sigma));
  for (double& x : k) x /= sum;
  Plane tmp(in.w, in.h), out(in.w, in.h);
  for (int y = 0; y < in.h; ++y) {
    for (int x = 0; x < in.w; ++x) {
      double s = 0;
      for (int i = -r; i <= r; ++i) {
        int xx = x + i;
        if (xx >= 0 && xx < in.w) s += k[static_cast<std::size_t>(i + r)] * in.At(xx, y);
      }
      tmp.At(x, y) = static_cast<float>(s);
    }
  }
  for (int y = 0; y < in.h; ++y) {
    for (int x = 0; x < in.w; ++x) {
      double s = 0;
      for (int i = -r; i <= r; ++i) {
        int yy = y + i;
        if (yy >= 0 && yy < in.h) s += k[static_cast<std::size_t>(i + r)] * tmp.At(x, yy);
      }
      out.At(x, y) = static_cast<float>(s);
    }
  }
  return out;
}

struct GlowLook {
  double coreSigma, innerSigma, haloSigma;
  double innerGain, haloGain;
  double edgeGap, edgeRamp;  // the glow is faded out towards the cell's sides
};

// One glowing glyph into its cell of the strip: a white-yellow hot core,
// orange body, an orange glow fading to pure black well inside the cell.
void PaintGlowCell(std::vector<std::uint32_t>& sheet, int sheetWidth, int cellX, const Plane& m,
                   const GlowLook& look) {
  Plane core = Blur(m, look.coreSigma);
  Plane inner = Blur(m, look.innerSigma);
  Plane halo = Blur(m, look.haloSigma);
  const Rgb haloColour{1.0, 0.36, 0.03};
  const Rgb innerColour{1.0, 0.58, 0.12};
  const Rgb bodyColour{1.0, 0.62, 0.16};
  const Rgb hotColour{1.0, 0.95, 0.74};
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      double edge = std::min(std::min(x + 0.5, m.w - x - 0.5), std::min(y + 0.5, m.h - y - 0.5));
      double window = SmoothStep(look.edgeGap, look.edgeGap + look.edgeRamp, edge);
      double hg = std::min(1.0, halo.At(x, y) * look.haloGain) * window;
      double ig = std::min(1.0, inner.At(x, y) * look.innerGain) * window;
      hg *= hg;  // a softer foot
      double r = haloColour.r * hg * 0.9 + innerColour.r * ig * 0.6;
      double g = haloColour.g * hg * 0.9 + innerColour.g * ig * 0.6;
      double b = haloColour.b * hg * 0.9 + innerColour.b * ig * 0.6;
      double a = m.At(x, y);
      double hot = 0.9 * SmoothStep(0.62, 0.97, core.At(x, y));
      r = r * (1 - a) + (bodyColour.r + (hotColour.r - bodyColour.r) * hot) * a;
      g = g * (1 - a) + (bodyColour.g + (hotColour.g - bodyColour.g) * hot) * a;
      b = b * (1 - a) + (bodyColour.b + (hotColour.b - bodyColour.b) * hot) * a;
      // Nothing faint enough to be lost is left to add up into a visible
      // cell rectangle.
      if (std::max(r, std::max(g, b)) < 2.5 / 255.0) r = g = b = 0;
      sheet[static_cast<std::size_t>(y) * sheetWidth + cellX + x] = Argb(1, r, g, b);
    }
  }
}

void MakeGlowStrip(const std::string& relative, const std::string& glyphs, int cellW, int cellH,
                   const GlyphFit& fit, const GlowLook& look) {
  int width = cellW * static_cast<int>(glyphs.size());
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(width) * cellH, 0xFF000000u);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    Plane m = GlyphCoverage(cellW, cellH, std::string(1, glyphs[i]), fit);
    PaintGlowCell(sheet, width, static_cast<int>(i) * cellW, m, look);
  }
  SavePixels(sheet, width, cellH, relative, PngKind::kRgb);
}

// Letters: 36 x 43 cells set 17 pixels apart, so a glyph's ink stays within
// about 15 pixels round the cell's middle and its glow within the cell.
void MakeLetterGlows() {
  GlyphFit fit{21.0, 0.68, 14.5, 18.0, 30.5, 0.7};
  GlowLook look{0.8, 1.3, 2.6, 1.2, 2.2, 1.5, 5.0};
  MakeGlowStrip("general/letterglows.png", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789-_", 36, 43, fit,
                look);
}

// Digits: 63 x 81 cells set 37 pixels apart.
void MakeNumberGlows() {
  GlyphFit fit{46.0, 0.82, 31.0, 31.5, 63.5, 1.2};
  GlowLook look{1.4, 2.4, 4.6, 1.2, 2.2, 2.0, 8.0};
  MakeGlowStrip("general/numberglows.png", "0123456789", 63, 81, fit, look);
}

// Floating score digits, drawn alpha-blended over the board: white turning
// yellow downwards, with a dark outline, soft edges.
void MakeScoreDigits() {
  Canvas c(220, 26);
  c.Clear();
  cairo_t* cr = c.cr;
  PlainOutlines(cr);
  UseDisplayFont(cr, 19.0 / DisplayCapHeight());
  for (int d = 0; d < 10; ++d) {
    std::string t = std::to_string(d);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.c_str(), &e);
    double sx = std::min(0.92, 15.0 / e.width);
    double cx = d * 22 + 11.0;
    double baseline = 22.5;
    cairo_save(cr);
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, sx, 1.0);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2.0), 0);
    cairo_text_path(cr, t.c_str());
    cairo_restore(cr);
    SetColour(cr, palette::kOutline, 0.95);
    cairo_set_line_width(cr, 3.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - 19, 0, baseline);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 1.0, 0.92);
    cairo_pattern_add_color_stop_rgb(fill, 0.45, 1.0, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 1.0, 0.78, 0.08);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
  }
  SavePng(c, "general/nums.png", PngKind::kRgba);
}

// The spark: a grey-white glow, white at the centre, pure black at the
// edges; it is added as light, tinted and five times enlarged.
void MakeParticle() {
  const int n = 16;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(n) * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
      double r = std::sqrt(dx * dx + dy * dy) / 7.5;
      double v = r >= 1 ? 0 : std::pow(1 - r, 2.0) * 0.85 + std::exp(-r * r * 28.0) * 0.35;
      px[static_cast<std::size_t>(y) * n + x] = Argb(1, v, v, v);
    }
  }
  SavePixels(px, n, n, "general/particle.png", PngKind::kRgb);
}

// The probe of pixel-exact button hits: one dark pixel.
void MakeFakeMouse() { SavePixels({0xFF070707u}, 1, 1, "general/fakemouse.png", PngKind::kRgb); }

// Unicode of a Windows-1252 code from 32 to 255; 0 for the codes that have
// no character (and the non-breaking space, which shows nothing).
std::uint32_t FromWindows1252(int code) {
  static const std::uint16_t k80[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (code <= 32 || code == 127 || code == 0xA0) return 0;
  if (code >= 0x80 && code < 0xA0) return k80[code - 0x80];
  if (code == 0xAD) return '-';  // the soft hyphen, shown as a hyphen
  return static_cast<std::uint32_t>(code);
}

std::string Utf8(std::uint32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

// The bitmap-font sheet: 19 x 12 cells of 13 x 13, cell n the glyph of
// Windows-1252 code 32 + n. Text is set 9 pixels a character with every
// cell opaque, so each glyph keeps to the left 9 columns of its cell: light
// blue with a dark rim on the input field's dark teal.
void MakeFontSheet() {
  const int cols = 19, rows = 12, cell = 13;
  const int width = cols * cell, height = rows * cell;
  const Rgb background{0.0, 48 / 255.0, 64 / 255.0};
  const Rgb rim{0.0, 14 / 255.0, 30 / 255.0};
  const Rgb ink{0.70, 0.87, 1.0};
  const double baseline = 10.0, centreX = 4.5, maxInk = 7.4;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(width) * height,
                                   Argb(1, background.r, background.g, background.b));
  for (int n = 0; n < 224; ++n) {
    std::uint32_t u = FromWindows1252(32 + n);
    if (u == 0) continue;
    std::string glyph = Utf8(u);
    Canvas c(cell, cell);
    c.Clear();
    cairo_t* cr = c.cr;
    UseTextFont(cr, 11.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, glyph.c_str(), &e);
    if (e.width <= 0) continue;
    // Squeeze what is too wide for the 9-pixel advance, or too tall for the
    // cell (accented capitals, deep descenders).
    double sx = std::min(1.0, maxInk / e.width);
    double top = baseline + e.y_bearing, bottom = top + e.height;
    double sy = 1.0;
    if (top < 0.6) sy = std::min(sy, (baseline - 0.6) / -e.y_bearing);
    if (bottom > cell - 0.6)
      sy = std::min(sy, (cell - 0.6 - baseline) / std::max(0.1, bottom - baseline));
    cairo_translate(cr, centreX, baseline);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2.0), 0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, glyph.c_str());
    Plane a(cell, cell);
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) a.At(x, y) = (c.Pixel(x, y) >> 24) / 255.0f;
    }
    int cx0 = (n % cols) * cell, cy0 = (n / cols) * cell;
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        // The rim: the glyph grown by a pixel.
        double grown = 0;
        for (int j = -1; j <= 1; ++j) {
          for (int i = -1; i <= 1; ++i) {
            int xx = x + i, yy = y + j;
            if (xx < 0 || yy < 0 || xx >= cell || yy >= cell) continue;
            double w = (i != 0 && j != 0) ? 0.6 : 1.0;
            grown = std::max(grown, a.At(xx, yy) * w);
          }
        }
        double cov = a.At(x, y);
        double rr = background.r + (rim.r - background.r) * grown;
        double gg = background.g + (rim.g - background.g) * grown;
        double bb = background.b + (rim.b - background.b) * grown;
        rr += (ink.r - rr) * cov;
        gg += (ink.g - gg) * cov;
        bb += (ink.b - bb) * cov;
        sheet[static_cast<std::size_t>(cy0 + y) * width + cx0 + x] = Argb(1, rr, gg, bb);
      }
    }
  }
  SavePixels(sheet, width, height, "general/font.png", PngKind::kRgb);
}

}  // namespace

void MakeSmallArt() {
  MakeLetterGlows();
  MakeNumberGlows();
  MakeScoreDigits();
  MakeParticle();
  MakeFakeMouse();
  MakeFontSheet();
}

}  // namespace resgen
