#include "platform/graphics_raster.h"

#include <array>
#include <cstring>

namespace darts {
namespace raster {
namespace {

using u32 = std::uint32_t;

// Runs op(i) for i in 0..n-1. The fixed inner block of eight lets the
// compiler's cheap vectoriser replace it with vector code.
template <class Op>
inline void ForSpan(int n, Op op) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    for (int j = 0; j < 8; ++j) op(i + j);
  }
  for (; i < n; ++i) op(i);
}

// x / 255 rounded to nearest, exact for x in 0..65025.
inline u32 Div255(u32 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline u32 Min255(u32 v) { return v < 255u ? v : 255u; }

inline u32 Pack(u32 r, u32 g, u32 b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// 255 * 65536 / a rounded, for turning premultiplied colour back to straight.
constexpr std::array<u32, 256> MakeReciprocals() {
  std::array<u32, 256> table{};
  for (u32 a = 1; a < 256; ++a) table[a] = (255u * 65536u + a / 2) / a;
  return table;
}
constexpr std::array<u32, 256> kReciprocals = MakeReciprocals();

}  // namespace

void MaskSpan(u32* __restrict dst, const u32* __restrict src, int n) {
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    dst[i] = static_cast<std::int32_t>(p) < 0 ? (p | 0xFF000000u) : dst[i];
  });
}

void MaskTintSpan(u32* __restrict dst, const u32* __restrict src, int n, int tr, int tg, int tb) {
  const u32 r = static_cast<u32>(tr), g = static_cast<u32>(tg), b = static_cast<u32>(tb);
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    const u32 c = Pack(Div255(((p >> 16) & 255u) * r), Div255(((p >> 8) & 255u) * g),
                       Div255((p & 255u) * b));
    dst[i] = static_cast<std::int32_t>(p) < 0 ? c : dst[i];
  });
}

void BlendSpan(u32* __restrict dst, const u32* __restrict src, int n, const tFactors& f) {
  const u32 fr = f.r, fg = f.g, fb = f.b, fa = f.a;
  ForSpan(n, [&](int i) {
    const u32 p = src[i], q = dst[i];
    const u32 ea = ((p >> 24) * fa + 128u) >> 8;
    const u32 inv = 256u - (ea + (ea >> 7));
    const u32 r = (((p >> 16) & 255u) * fr + ((q >> 16) & 255u) * inv + 128u) >> 8;
    const u32 g = (((p >> 8) & 255u) * fg + ((q >> 8) & 255u) * inv + 128u) >> 8;
    const u32 b = ((p & 255u) * fb + (q & 255u) * inv + 128u) >> 8;
    dst[i] = Pack(Min255(r), Min255(g), Min255(b));
  });
}

void AddSpan(u32* __restrict dst, const u32* __restrict src, int n, const tFactors& f) {
  const u32 fr = f.r, fg = f.g, fb = f.b;
  ForSpan(n, [&](int i) {
    const u32 p = src[i], q = dst[i];
    const u32 r = ((q >> 16) & 255u) + ((((p >> 16) & 255u) * fr + 128u) >> 8);
    const u32 g = ((q >> 8) & 255u) + ((((p >> 8) & 255u) * fg + 128u) >> 8);
    const u32 b = (q & 255u) + (((p & 255u) * fb + 128u) >> 8);
    dst[i] = Pack(Min255(r), Min255(g), Min255(b));
  });
}

void FillSpan(u32* dst, int n, u32 colour) {
  for (int i = 0; i < n; ++i) dst[i] = colour;
}

void BlendSolidSpan(u32* __restrict dst, int n, int r, int g, int b, u32 a) {
  const u32 cr = static_cast<u32>(r) * a + 128u, cg = static_cast<u32>(g) * a + 128u,
            cb = static_cast<u32>(b) * a + 128u;
  const u32 inv = 256u - a;
  ForSpan(n, [&](int i) {
    const u32 q = dst[i];
    dst[i] = Pack((((q >> 16) & 255u) * inv + cr) >> 8, (((q >> 8) & 255u) * inv + cg) >> 8,
                  ((q & 255u) * inv + cb) >> 8);
  });
}

void AddSolidSpan(u32* __restrict dst, int n, int r, int g, int b, u32 a) {
  const u32 cr = (static_cast<u32>(r) * a + 128u) >> 8, cg = (static_cast<u32>(g) * a + 128u) >> 8,
            cb = (static_cast<u32>(b) * a + 128u) >> 8;
  ForSpan(n, [&](int i) {
    const u32 q = dst[i];
    dst[i] = Pack(Min255(((q >> 16) & 255u) + cr), Min255(((q >> 8) & 255u) + cg),
                  Min255((q & 255u) + cb));
  });
}

void PremultiplySpan(u32* __restrict dst, const u32* __restrict src, int n) {
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    const u32 a = p >> 24;
    dst[i] = (a << 24) | (Div255(((p >> 16) & 255u) * a) << 16) |
             (Div255(((p >> 8) & 255u) * a) << 8) | Div255((p & 255u) * a);
  });
}

void UnpremultiplyForMaskSpan(u32* pixels, int n) {
  for (int i = 0; i < n; ++i) {
    const u32 p = pixels[i];
    const u32 a = p >> 24;
    if (a < 128u) continue;
    const u32 k = kReciprocals[a];
    const u32 r = Min255((((p >> 16) & 255u) * k + 32768u) >> 16);
    const u32 g = Min255((((p >> 8) & 255u) * k + 32768u) >> 16);
    const u32 b = Min255(((p & 255u) * k + 32768u) >> 16);
    pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void BilinearSpan(u32* __restrict out, const u32* top, const u32* bottom, const std::int32_t* x0,
                  const std::int32_t* x1, const std::uint8_t* wx, u32 wy, int n) {
  constexpr u32 kLow = 0x00FF00FFu;
  for (int i = 0; i < n; ++i) {
    const u32 w1 = wx[i];
    const u32 w11 = (w1 * wy) >> 8;
    const u32 w01 = w1 - w11;
    const u32 w10 = wy - w11;
    const u32 w00 = 256u - w1 - wy + w11;
    const u32 p00 = top[x0[i]], p01 = top[x1[i]];
    const u32 p10 = bottom[x0[i]], p11 = bottom[x1[i]];
    const u32 rb = (p00 & kLow) * w00 + (p01 & kLow) * w01 + (p10 & kLow) * w10 +
                   (p11 & kLow) * w11 + 0x00800080u;
    const u32 ag = ((p00 >> 8) & kLow) * w00 + ((p01 >> 8) & kLow) * w01 +
                   ((p10 >> 8) & kLow) * w10 + ((p11 >> 8) & kLow) * w11 + 0x00800080u;
    out[i] = ((rb >> 8) & kLow) | (ag & ~kLow);
  }
}

void GatherSpan(u32* __restrict out, const u32* row, const std::int32_t* index, int n) {
  for (int i = 0; i < n; ++i) out[i] = row[index[i]];
}

}  // namespace raster
}  // namespace darts
