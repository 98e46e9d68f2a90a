/*
 * Holds the pixel work behind the board art: blending colours, moving pictures to and from cairo
 * surfaces, saving, blurring and making noise. Pictures keep straight colour while cairo surfaces
 * hold premultiplied colour, so FromCanvas divides by alpha and ToCanvas multiplies by it again.
 * BlurPicture makes the same conversion internally. The noise functions build on one another, from
 * HashNoise through SmoothNoise to FractalNoise, and depend on nothing but their arguments.
 */
#include "board_image.h"

#include <algorithm>
#include <cmath>

namespace resgen {

// t is not clamped, so a value outside 0..1 extrapolates past a or b.
Colour Mix(const Colour& a, const Colour& b, double t) {
  const float u = static_cast<float>(t);
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
          a.a + (b.a - a.a) * u};
}

Colour Scaled(const Colour& c, double f) {
  const float k = static_cast<float>(f);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Colour Over(const Colour& a, const Colour& b) {
  const float outA = a.a + b.a * (1 - a.a);
  // With both inputs fully transparent there is no colour to recover, and the division below would
  // be by zero.
  if (outA <= 0) return {};
  auto ch = [&](float ca, float cb) { return (ca * a.a + cb * b.a * (1 - a.a)) / outA; };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), outA};
}

Picture::Picture(int w, int h)
    : width(w), height(h), px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

Picture FromCanvas(const Canvas& canvas) {
  cairo_surface_flush(canvas.surface);
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  const int stride = cairo_image_surface_get_stride(canvas.surface);
  Picture p(canvas.width, canvas.height);
  for (int y = 0; y < canvas.height; ++y) {
    // The stride counts bytes, so it is applied to the byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < canvas.width; ++x) {
      const std::uint32_t v = row[x];
      const float a = static_cast<float>(v >> 24) / 255.0f;
      Colour& c = p.At(x, y);
      c.a = a;
      // Fully transparent pixels keep the zero colour they were created with, which avoids
      // dividing by zero.
      if (a > 0) {
        c.r = static_cast<float>((v >> 16) & 255) / 255.0f / a;
        c.g = static_cast<float>((v >> 8) & 255) / 255.0f / a;
        c.b = static_cast<float>(v & 255) / 255.0f / a;
      }
    }
  }
  return p;
}

namespace {
unsigned char Byte(double v) {
  return static_cast<unsigned char>(std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255));
}
}  // namespace

void ToCanvas(const Picture& picture, Canvas& canvas) {
  cairo_surface_flush(canvas.surface);
  unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  const int stride = cairo_image_surface_get_stride(canvas.surface);
  for (int y = 0; y < picture.height && y < canvas.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width && x < canvas.width; ++x) {
      const Colour& c = picture.At(x, y);
      const double a = std::clamp(static_cast<double>(c.a), 0.0, 1.0);
      // Colour is clamped before the multiplication, so no channel can exceed its alpha, as
      // cairo's premultiplied format requires. Red 1.0 at alpha 0.5 stores 128 in both.
      auto pre = [a](float v) { return Byte(std::clamp(static_cast<double>(v), 0.0, 1.0) * a); };
      row[x] = (static_cast<std::uint32_t>(Byte(a)) << 24) |
               (static_cast<std::uint32_t>(pre(c.r)) << 16) |
               (static_cast<std::uint32_t>(pre(c.g)) << 8) | pre(c.b);
    }
  }
  // Tells cairo that the pixels changed behind its back, so it drops anything cached from the
  // surface.
  cairo_surface_mark_dirty(canvas.surface);
}

void SavePicture(const Picture& picture, const std::string& relative, PngKind kind, double dither) {
  // 4 x 4 Bayer matrix, centred on zero.
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<std::uint32_t> argb(picture.px.size());
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Colour& c = picture.At(x, y);
      // At dither 1 the offset stays within 0.47 of a level either way, so exact levels survive. A
      // value of 100.25 rounds up to 101 where the matrix holds 12 to 15, in 4 pixels of 16, which
      // keeps the average.
      const double offset = dither * ((kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5) / 255.0;
      auto ch = [&](float v) { return static_cast<std::uint32_t>(Byte(v + offset)); };
      const std::uint32_t a = kind == PngKind::kRgb ? 255u : Byte(c.a);
      argb[static_cast<std::size_t>(y) * picture.width + x] =
          (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
  }
  SavePixels(argb, picture.width, picture.height, relative, kind);
}

// Works in place at a cost per pixel that does not grow with the radius, since each pass slides a
// running sum. Pixels outside the picture count as transparent, so content touching the border
// fades there: with radius 1, a row of 3, 3, 3 becomes 2, 3, 2 after one horizontal pass.
void BlurPicture(Picture& picture, int radius) {
  if (radius < 1) return;
  const int w = picture.width;
  const int h = picture.height;
  // Premultiply, blur each channel with three box passes each way, unpremultiply.
  std::vector<float> ch[4];
  for (auto& v : ch) v.resize(picture.px.size());
  for (std::size_t i = 0; i < picture.px.size(); ++i) {
    const Colour& c = picture.px[i];
    ch[0][i] = c.r * c.a;
    ch[1][i] = c.g * c.a;
    ch[2][i] = c.b * c.a;
    ch[3][i] = c.a;
  }
  std::vector<float> tmp(std::max(w, h));
  for (auto& v : ch) {
    for (int pass = 0; pass < 3; ++pass) {
      for (int y = 0; y < h; ++y) {
        double sum = 0;
        // Starts with the right half of the window around x = 0; its left half lies outside the
        // picture.
        for (int x = 0; x <= radius && x < w; ++x) sum += v[y * w + x];
        for (int x = 0; x < w; ++x) {
          // Results wait in tmp because the sum must still subtract the unblurred values to the
          // left.
          tmp[x] = static_cast<float>(sum / (2 * radius + 1));
          const int out = x - radius;
          const int in = x + radius + 1;
          if (out >= 0) sum -= v[y * w + out];
          if (in < w) sum += v[y * w + in];
        }
        for (int x = 0; x < w; ++x) v[y * w + x] = tmp[x];
      }
      for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int y = 0; y <= radius && y < h; ++y) sum += v[y * w + x];
        for (int y = 0; y < h; ++y) {
          tmp[y] = static_cast<float>(sum / (2 * radius + 1));
          const int out = y - radius;
          const int in = y + radius + 1;
          if (out >= 0) sum -= v[out * w + x];
          if (in < h) sum += v[in * w + x];
        }
        for (int y = 0; y < h; ++y) v[y * w + x] = tmp[y];
      }
    }
  }
  for (std::size_t i = 0; i < picture.px.size(); ++i) {
    Colour& c = picture.px[i];
    c.a = ch[3][i];
    // Running sums can leave tiny residues where alpha should be zero; dividing by them would give
    // wild colours.
    if (c.a > 1e-6f) {
      c.r = ch[0][i] / c.a;
      c.g = ch[1][i] / c.a;
      c.b = ch[2][i] / c.a;
    } else {
      c = {};
    }
  }
}

double HashNoise(int x, int y, int seed) {
  // Unsigned arithmetic makes overflow wrap predictably and lets negative coordinates in.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits over 2^24 give at most 16777215/16777216, so 1 is not reached.
  return (h & 0xFFFFFF) / 16777216.0;
}

double SmoothNoise(double x, double y, int seed) {
  // Floor, unlike a plain cast, keeps cells continuous below zero: -0.25 lies in cell -1 at
  // fraction 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  double tx = x - fx;
  double ty = y - fy;
  // Flattens the slope at the lattice points so that cell borders do not show as creases; 0.25
  // becomes about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = HashNoise(ix, iy, seed);
  const double b = HashNoise(ix + 1, iy, seed);
  const double c = HashNoise(ix, iy + 1, seed);
  const double d = HashNoise(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Needs at least one octave, since zero would divide 0 by 0.
double FractalNoise(double x, double y, int seed, int octaves) {
  double sum = 0;
  double amp = 1;
  double total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Shifting the seed gives each octave its own lattice values.
    sum += SmoothNoise(x, y, seed + i * 31) * amp;
    total += amp;
    // Slightly more than doubling keeps the lattices of successive octaves from lining up
    // regularly.
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the range of a single octave.
  return sum / total;
}

}  // namespace resgen
