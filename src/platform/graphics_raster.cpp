#include "platform/graphics_raster.h"

#include <cstring>

// Each kernel is compiled for AVX2, SSE4.1 and the baseline; the loader
// picks the best the processor has. The baseline lacks a 32-bit vector
// multiply, which the kernels lean on.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define DARTS_VECTOR_CLONES __attribute__((target_clones("avx2", "sse4.1", "default")))
#else
#define DARTS_VECTOR_CLONES
#endif

namespace darts {
namespace raster {
namespace {

using u32 = std::uint32_t;

// Runs op(i) for i in 0..n-1. The fixed inner block of eight lets the
// compiler's cheap vectoriser replace it with vector code; it must be
// inlined into each processor-specific clone of its caller.
template <class Op>
__attribute__((always_inline)) inline void ForSpan(int n, Op op) {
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


}  // namespace

DARTS_VECTOR_CLONES
void MaskSpan(u32* __restrict dst, const u32* __restrict src, int n) {
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    dst[i] = static_cast<std::int32_t>(p) < 0 ? (p | 0xFF000000u) : dst[i];
  });
}

DARTS_VECTOR_CLONES
void MaskTintSpan(u32* __restrict dst, const u32* __restrict src, int n, int tr, int tg, int tb) {
  const u32 r = static_cast<u32>(tr), g = static_cast<u32>(tg), b = static_cast<u32>(tb);
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    const u32 c = Pack(Div255(((p >> 16) & 255u) * r), Div255(((p >> 8) & 255u) * g),
                       Div255((p & 255u) * b));
    dst[i] = static_cast<std::int32_t>(p) < 0 ? c : dst[i];
  });
}

DARTS_VECTOR_CLONES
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

DARTS_VECTOR_CLONES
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

// Two 8-bit fields of a 0x00XX00YY pair that may have reached 256 are cut
// back to 255.
inline u32 SaturatePair(u32 v) {
  const u32 over = v & 0x01000100u;
  return (v | (over - (over >> 8))) & 0x00FF00FFu;
}

DARTS_VECTOR_CLONES
void OverSpan(u32* __restrict dst, const u32* __restrict src, int n) {
  constexpr u32 kLow = 0x00FF00FFu;
  ForSpan(n, [&](int i) {
    const u32 p = src[i], q = dst[i];
    const u32 a = p >> 24;
    const u32 inv = 256u - (a + (a >> 7));
    // The frame's share, two channels per multiply, then the texel's.
    const u32 rb = (((q & kLow) * inv + 0x00800080u) >> 8) & kLow;
    const u32 g = (((q >> 8) & 255u) * inv + 128u) >> 8;
    const u32 outRb = SaturatePair(rb + (p & kLow));
    const u32 outG = SaturatePair(g + ((p >> 8) & 255u));
    dst[i] = 0xFF000000u | outRb | (outG << 8);
  });
}

DARTS_VECTOR_CLONES
void AddScaledSpan(u32* __restrict dst, const u32* __restrict src, int n) {
  constexpr u32 kLow = 0x00FF00FFu;
  ForSpan(n, [&](int i) {
    const u32 p = src[i], q = dst[i];
    const u32 rb = SaturatePair((q & kLow) + (p & kLow));
    const u32 g = SaturatePair(((q >> 8) & 255u) + ((p >> 8) & 255u));
    dst[i] = 0xFF000000u | rb | (g << 8);
  });
}

DARTS_VECTOR_CLONES
void ScaleSpan(u32* __restrict pixels, int n, const tFactors& f) {
  const u32 fr = f.r, fg = f.g, fb = f.b, fa = f.a;
  ForSpan(n, [&](int i) {
    const u32 p = pixels[i];
    pixels[i] = ((((p >> 24) * fa + 128u) >> 8) << 24) |
                (((((p >> 16) & 255u) * fr + 128u) >> 8) << 16) |
                (((((p >> 8) & 255u) * fg + 128u) >> 8) << 8) | (((p & 255u) * fb + 128u) >> 8);
  });
}

DARTS_VECTOR_CLONES
void FillSpan(u32* dst, int n, u32 colour) {
  for (int i = 0; i < n; ++i) dst[i] = colour;
}

DARTS_VECTOR_CLONES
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

DARTS_VECTOR_CLONES
void AddSolidSpan(u32* __restrict dst, int n, int r, int g, int b, u32 a) {
  const u32 cr = (static_cast<u32>(r) * a + 128u) >> 8, cg = (static_cast<u32>(g) * a + 128u) >> 8,
            cb = (static_cast<u32>(b) * a + 128u) >> 8;
  ForSpan(n, [&](int i) {
    const u32 q = dst[i];
    dst[i] = Pack(Min255(((q >> 16) & 255u) + cr), Min255(((q >> 8) & 255u) + cg),
                  Min255((q & 255u) + cb));
  });
}

DARTS_VECTOR_CLONES
void PremultiplySpan(u32* __restrict dst, const u32* __restrict src, int n) {
  ForSpan(n, [&](int i) {
    const u32 p = src[i];
    const u32 a = p >> 24;
    dst[i] = (a << 24) | (Div255(((p >> 16) & 255u) * a) << 16) |
             (Div255(((p >> 8) & 255u) * a) << 8) | Div255((p & 255u) * a);
  });
}

void BilinearMaskSpan(u32* __restrict out, const u32* top, const u32* bottom,
                      const std::int32_t* x, int step, const u32* wx, u32 wy, int n) {
  for (int i = 0; i < n; ++i) {
    const u32 w1 = wx[i], w0 = 256u - w1;
    // Weights of the four texels, summing to about 256.
    const u32 w[4] = {(w0 * (256u - wy)) >> 8, (w1 * (256u - wy)) >> 8, (w0 * wy) >> 8,
                      (w1 * wy) >> 8};
    const u32 t[4] = {top[x[i]], top[x[i] + step], bottom[x[i]], bottom[x[i] + step]};
    u32 total = 0, weight = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
      const u32 v = w[k] * (t[k] >> 24);
      total += w[k];
      weight += v;
      r += v * ((t[k] >> 16) & 255u);
      g += v * ((t[k] >> 8) & 255u);
      b += v * (t[k] & 255u);
    }
    if (weight == 0 || weight < 128u * total) {
      out[i] = 0;
      continue;
    }
    const u32 half = weight / 2;
    out[i] = 0xFF000000u | ((r + half) / weight) << 16 | ((g + half) / weight) << 8 |
             (b + half) / weight;
  }
}

namespace {

// out[i] = pairs[2i] blended with pairs[2i + 1] by w[i] / 256, two channels
// at a time.
DARTS_VECTOR_CLONES
void LerpPairs(u32* __restrict out, const u32* __restrict pairs, const u32* __restrict w, int n) {
  constexpr u32 kLow = 0x00FF00FFu;
  ForSpan(n, [&](int i) {
    const u32 w1 = w[i], w0 = 256u - w1;
    const u32 p0 = pairs[2 * i], p1 = pairs[2 * i + 1];
    const u32 rb = (p0 & kLow) * w0 + (p1 & kLow) * w1 + 0x00800080u;
    const u32 ag = ((p0 >> 8) & kLow) * w0 + ((p1 >> 8) & kLow) * w1 + 0x00800080u;
    out[i] = ((rb >> 8) & kLow) | (ag & ~kLow);
  });
}

}  // namespace

void ResampleRowSpan(u32* out, const u32* row, const std::int32_t* x, const u32* wx, int n,
                     u32* scratch) {
  // Gathering first leaves a contiguous blend that vectorises; a gather
  // inside the blend keeps the whole loop scalar. Each pair of neighbours
  // moves as one 8-byte copy.
  for (int i = 0; i < n; ++i) std::memcpy(scratch + 2 * i, row + x[i], 2 * sizeof(u32));
  LerpPairs(out, scratch, wx, n);
}

DARTS_VECTOR_CLONES
void LerpRowsSpan(u32* __restrict out, const u32* __restrict top, const u32* __restrict bottom,
                  u32 w, int n) {
  // Byte by byte in 16-bit arithmetic: x * 256 + 128 stays below 65536, so
  // the compiler can use 16-bit vector lanes.
  auto* o = reinterpret_cast<std::uint8_t*>(out);
  const auto* a = reinterpret_cast<const std::uint8_t*>(top);
  const auto* b = reinterpret_cast<const std::uint8_t*>(bottom);
  const std::uint16_t wb = static_cast<std::uint16_t>(w), wa = static_cast<std::uint16_t>(256u - w);
  const int bytes = n * 4;
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    for (int j = 0; j < 32; ++j) {
      o[i + j] = static_cast<std::uint8_t>(
          static_cast<std::uint16_t>(a[i + j] * wa + b[i + j] * wb + 128) >> 8);
    }
  }
  for (; i < bytes; ++i) {
    o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
  }
}

void GatherSpan(u32* __restrict out, const u32* row, const std::int32_t* index, int n) {
  for (int i = 0; i < n; ++i) out[i] = row[index[i]];
}

}  // namespace raster
}  // namespace darts
