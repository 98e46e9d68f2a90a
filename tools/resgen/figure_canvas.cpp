// Pixel passes over cairo canvases for the figure art.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "figure_common.h"

namespace resgen {
namespace fig {

namespace {

// Premultiplied ARGB32 texels of a canvas, row by row.
struct tTexels {
  unsigned char* data;
  int stride;
  // Stride counts bytes and can exceed width * 4, so the offset is added to the byte pointer
  // before the cast; x and y are not range-checked.
  std::uint32_t& At(int x, int y) {
    return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
  }
};

// The flush completes pending cairo drawing before the pixels are touched directly; whoever writes
// through the result must mark the surface dirty afterwards.
tTexels Texels(Canvas& c) {
  cairo_surface_flush(c.surface);
  return {cairo_image_surface_get_data(c.surface), cairo_image_surface_get_stride(c.surface)};
}

}  // namespace

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb MixRgb(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb ScaleRgb(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

void Downsample(const Canvas& src, Canvas& dst) {
  Canvas& s = const_cast<Canvas&>(src);
  tTexels in = Texels(s);
  tTexels out = Texels(dst);
  // The factor comes from the widths alone, so the heights must have the same ratio, and src must
  // be at least as wide as dst or k becomes a zero divisor.
  const int k = src.width / dst.width;
  for (int y = 0; y < dst.height; ++y) {
    for (int x = 0; x < dst.width; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy) {
        for (int dx = 0; dx < k; ++dx) {
          std::uint32_t p = in.At(x * k + dx, y * k + dy);
          for (int ch = 0; ch < 4; ++ch) sum[ch] += (p >> (8 * ch)) & 255;
        }
      }
      std::uint32_t q = 0;
      // Adding half the divisor rounds to nearest: with k = 2, a sum of 7 gives (7 + 2) / 4 = 2.
      // Each average stays within 255, so channels cannot spill into each other.
      for (int ch = 0; ch < 4; ++ch) q |= ((sum[ch] + k * k / 2) / (k * k)) << (8 * ch);
      out.At(x, y) = q;
    }
  }
  cairo_surface_mark_dirty(dst.surface);
}

void SoftBlur(Canvas& c, int radius) {
  if (radius < 1) return;
  tTexels t = Texels(c);
  const int w = c.width, h = c.height;
  std::vector<std::uint32_t> buf(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&buf[static_cast<std::size_t>(y) * w], &t.At(0, y), w * 4);
  std::vector<std::uint32_t> tmp(buf.size());
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < n; ++i) {
        unsigned sum[4] = {0, 0, 0, 0};
        int count = 0;
        for (int j = i - radius; j <= i + radius; ++j) {
          // Texels beyond the edge are skipped and not counted, so borders do not darken: radius 2
          // at i = 0 averages 3 texels.
          if (j < 0 || j >= n) continue;
          std::size_t idx = horizontal ? static_cast<std::size_t>(l) * w + j
                                       : static_cast<std::size_t>(j) * w + l;
          for (int ch = 0; ch < 4; ++ch) sum[ch] += (buf[idx] >> (8 * ch)) & 255;
          ++count;
        }
        std::uint32_t q = 0;
        for (int ch = 0; ch < 4; ++ch) q |= ((sum[ch] + count / 2) / count) << (8 * ch);
        std::size_t idx =
            horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l;
        tmp[idx] = q;
      }
    }
    // The result becomes the next pass's input, so buf holds the final image after the last pass.
    buf.swap(tmp);
  };
  // Repeated box blurs approximate a Gaussian, and colour spreads up to 3 * radius texels each
  // way.
  for (int k = 0; k < 3; ++k) {
    pass(true);
    pass(false);
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(&t.At(0, y), &buf[static_cast<std::size_t>(y) * w], w * 4);
  cairo_surface_mark_dirty(c.surface);
}

}  // namespace fig
}  // namespace resgen
