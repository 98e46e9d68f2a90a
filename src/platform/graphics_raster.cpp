#include "platform/graphics_raster.h"

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define DARTS_AVX2_KERNELS 1
#endif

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

// ForSpan for kernels whose texels can leave the frame as it is: a block
// of eight in which no texel has a bit of `mask` set is passed over without
// reading or writing the frame, which is most of a sprite's surround.
template <class Op>
__attribute__((always_inline)) inline void ForSpanSkipping(int n, const std::uint32_t* src,
                                                           std::uint32_t mask, Op op) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint32_t any = 0;
    for (int j = 0; j < 8; ++j) any |= src[i + j];
    if ((any & mask) == 0) continue;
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
    const u32 c =
        Pack(Div255(((p >> 16) & 255u) * r), Div255(((p >> 8) & 255u) * g), Div255((p & 255u) * b));
    dst[i] = static_cast<std::int32_t>(p) < 0 ? c : dst[i];
  });
}

DARTS_VECTOR_CLONES
void BlendSpan(u32* __restrict dst, const u32* __restrict src, int n, const tFactors& f) {
  const u32 fr = f.r, fg = f.g, fb = f.b, fa = f.a;
  ForSpanSkipping(n, src, 0xFFFFFFFFu, [&](int i) {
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
  ForSpanSkipping(n, src, 0x00FFFFFFu, [&](int i) {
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

DARTS_VECTOR_CLONES
bool PremultiplyChanges(const u32* __restrict src, int n) {
  // Blocks of a few thousand texels, so that a picture that changes early
  // is not read to its end.
  constexpr int kBlock = 4096;
  for (int start = 0; start < n; start += kBlock) {
    const int count = n - start < kBlock ? n - start : kBlock;
    const u32* block = src + start;
    u32 differs = 0;
    ForSpan(count, [&](int i) {
      const u32 p = block[i];
      const u32 a = p >> 24;
      const u32 q = (a << 24) | (Div255(((p >> 16) & 255u) * a) << 16) |
                    (Div255(((p >> 8) & 255u) * a) << 8) | Div255((p & 255u) * a);
      differs |= p ^ q;
    });
    if (differs != 0) return true;
  }
  return false;
}

void BilinearMaskSpan(u32* __restrict out, const u32* top, const u32* bottom, const std::int32_t* x,
                      int step, const u32* wx, u32 wy, int n) {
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

// LerpPairs, then each channel times its factor as ScaleSpan does.
DARTS_VECTOR_CLONES
void LerpScalePairs(u32* __restrict out, const u32* __restrict pairs, const u32* __restrict w,
                    int n, u32 fr, u32 fg, u32 fb, u32 fa) {
  constexpr u32 kLow = 0x00FF00FFu;
  ForSpan(n, [&](int i) {
    const u32 w1 = w[i], w0 = 256u - w1;
    const u32 p0 = pairs[2 * i], p1 = pairs[2 * i + 1];
    const u32 rb = (((p0 & kLow) * w0 + (p1 & kLow) * w1 + 0x00800080u) >> 8) & kLow;
    const u32 ag = (((p0 >> 8) & kLow) * w0 + ((p1 >> 8) & kLow) * w1 + 0x00800080u) >> 8;
    out[i] = ((((ag >> 16) * fa + 128u) >> 8) << 24) | ((((rb >> 16) * fr + 128u) >> 8) << 16) |
             ((((ag & 255u) * fg + 128u) >> 8) << 8) | (((rb & 255u) * fb + 128u) >> 8);
  });
}

}  // namespace

namespace {

DARTS_VECTOR_CLONES
void LerpOverPlain(u32* __restrict dst, const u32* __restrict top, const u32* __restrict bottom,
                   u32 w, int n) {
  // Two channels per multiply; no field carries into the next, since
  // x * (256 - w) + y * w + 128 stays below 65536.
  constexpr u32 kLow = 0x00FF00FFu;
  const u32 w1 = w, w0 = 256u - w;
  ForSpan(n, [&](int i) {
    const u32 t = top[i], b = bottom[i], q = dst[i];
    const u32 prb = (((t & kLow) * w0 + (b & kLow) * w1 + 0x00800080u) >> 8) & kLow;
    const u32 pag = ((((t >> 8) & kLow) * w0 + ((b >> 8) & kLow) * w1 + 0x00800080u) >> 8) & kLow;
    const u32 a = pag >> 16;
    const u32 inv = 256u - (a + (a >> 7));
    const u32 rb = (((q & kLow) * inv + 0x00800080u) >> 8) & kLow;
    const u32 g = (((q >> 8) & 255u) * inv + 128u) >> 8;
    const u32 outRb = SaturatePair(rb + prb);
    const u32 outG = SaturatePair(g + (pag & 255u));
    dst[i] = 0xFF000000u | outRb | (outG << 8);
  });
}

DARTS_VECTOR_CLONES
void LerpAddPlain(u32* __restrict dst, const u32* __restrict top, const u32* __restrict bottom,
                  u32 w, int n) {
  // Byte by byte in 16-bit lanes, as LerpRowsSpan. The frame's alpha byte
  // is 0xFF, so the saturating add keeps it so.
  auto* o = reinterpret_cast<std::uint8_t*>(dst);
  const auto* a = reinterpret_cast<const std::uint8_t*>(top);
  const auto* b = reinterpret_cast<const std::uint8_t*>(bottom);
  const std::uint16_t wb = static_cast<std::uint16_t>(w), wa = static_cast<std::uint16_t>(256u - w);
  auto one = [&](int j) {
    const std::uint16_t v = static_cast<std::uint16_t>(a[j] * wa + b[j] * wb + 128) >> 8;
    const std::uint16_t s = static_cast<std::uint16_t>(o[j] + v);
    o[j] = static_cast<std::uint8_t>(s < 255 ? s : 255);
  };
  const int bytes = n * 4;
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    for (int j = 0; j < 32; ++j) one(i + j);
  }
  for (; i < bytes; ++i) one(i);
}

#ifdef DARTS_AVX2_KERNELS
// With w in 1..255 the blend x * (256 - w) + y * w + 128, shifted by 8,
// equals x + (((y - x) * w + 128) >> 8), which one rounding high multiply
// by w * 128 gives exactly in signed 16-bit lanes. Both kernels do whole
// blocks of eight pixels and return how many they did.
__attribute__((target("avx2"))) inline __m256i LerpLanes(__m256i x, __m256i y, __m256i w) {
  return _mm256_add_epi16(x, _mm256_mulhrs_epi16(_mm256_sub_epi16(y, x), w));
}

__attribute__((target("avx2"))) int LerpAddAvx2(u32* dst, const u32* top, const u32* bottom, u32 w,
                                                int n) {
  const __m256i wv = _mm256_set1_epi16(static_cast<short>(w << 7));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
    const __m256i lo = LerpLanes(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(b, zero), wv);
    const __m256i hi = LerpLanes(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(b, zero), wv);
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(d, _mm256_adds_epu8(_mm256_loadu_si256(d), _mm256_packus_epi16(lo, hi)));
  }
  return i;
}

// The frame's share of one half: channel x inv + 128, shifted by 8, where
// inv = 256 - (a + a / 128) for the texel's alpha a, then the texel added.
__attribute__((target("avx2"))) inline __m256i OverLanes(__m256i q, __m256i p) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
  const __m256i inv =
      _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
  const __m256i share =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(q, inv), _mm256_set1_epi16(128)), 8);
  return _mm256_add_epi16(share, p);
}

__attribute__((target("avx2"))) int LerpOverAvx2(u32* dst, const u32* top, const u32* bottom, u32 w,
                                                 int n) {
  const __m256i wv = _mm256_set1_epi16(static_cast<short>(w << 7));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
    // Clear texels leave the frame as it is.
    const __m256i both = _mm256_or_si256(t, b);
    if (_mm256_testz_si256(both, both)) continue;
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i q = _mm256_loadu_si256(d);
    const __m256i lo =
        OverLanes(_mm256_unpacklo_epi8(q, zero),
                  LerpLanes(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(b, zero), wv));
    const __m256i hi =
        OverLanes(_mm256_unpackhi_epi8(q, zero),
                  LerpLanes(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(b, zero), wv));
    _mm256_storeu_si256(d, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return i;
}

__attribute__((target("avx2"))) inline __m256i ResampleLanes(__m256i p0, __m256i p1, __m256i w1,
                                                             __m256i factors) {
  const __m256i round = _mm256_set1_epi16(128);
  const __m256i w0 = _mm256_sub_epi16(_mm256_set1_epi16(256), w1);
  const __m256i v = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p0, w0), _mm256_mullo_epi16(p1, w1)),
                       round),
      8);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, factors), round), 8);
}

// ResampleScaledRowSpan for blocks of eight: both neighbours loaded, then
// per channel x * (256 - w) + y * w + 128, shifted by 8 (below 65536 even
// at w = 256), then the channel's factor likewise.
__attribute__((target("avx2"))) int ResampleScaledAvx2(u32* out, const u32* row,
                                                       const std::int32_t* x, const u32* wx, int n,
                                                       const tFactors& f) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i factors =
      _mm256_set_epi16(short(f.a), short(f.r), short(f.g), short(f.b), short(f.a), short(f.r),
                       short(f.g), short(f.b), short(f.a), short(f.r), short(f.g), short(f.b),
                       short(f.a), short(f.r), short(f.g), short(f.b));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Each pixel's two neighbours are one 8-byte load; the pairs are then
    // split into the first and the second texels, in pixel order.
    long long pair[8];
    for (int k = 0; k < 8; ++k) std::memcpy(&pair[k], row + x[i + k], 8);
    const __m256 a = _mm256_castsi256_ps(_mm256_set_epi64x(pair[3], pair[2], pair[1], pair[0]));
    const __m256 b = _mm256_castsi256_ps(_mm256_set_epi64x(pair[7], pair[6], pair[5], pair[4]));
    const __m256i p0 =
        _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88)), 0xD8);
    const __m256i p1 =
        _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD)), 0xD8);
    __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wx + i));
    w = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    const __m256i lo = ResampleLanes(_mm256_unpacklo_epi8(p0, zero), _mm256_unpacklo_epi8(p1, zero),
                                     _mm256_unpacklo_epi32(w, w), factors);
    const __m256i hi = ResampleLanes(_mm256_unpackhi_epi8(p0, zero), _mm256_unpackhi_epi8(p1, zero),
                                     _mm256_unpackhi_epi32(w, w), factors);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

}  // namespace

void ResampleScaledRowSpan(u32* out, const u32* row, const std::int32_t* x, const u32* wx, int n,
                           u32* scratch, const tFactors& f) {
#ifdef DARTS_AVX2_KERNELS
  if (__builtin_cpu_supports("avx2")) {
    const int done = ResampleScaledAvx2(out, row, x, wx, n, f);
    out += done;
    x += done;
    wx += done;
    n -= done;
  }
#endif
  for (int i = 0; i < n; ++i) std::memcpy(scratch + 2 * i, row + x[i], 2 * sizeof(u32));
  LerpScalePairs(out, scratch, wx, n, f.r, f.g, f.b, f.a);
}

void LerpOverSpan(u32* dst, const u32* top, const u32* bottom, u32 w, int n) {
  int done = 0;
#ifdef DARTS_AVX2_KERNELS
  if (w >= 1 && w <= 255 && __builtin_cpu_supports("avx2")) {
    done = LerpOverAvx2(dst, top, bottom, w, n);
  }
#endif
  LerpOverPlain(dst + done, top + done, bottom + done, w, n - done);
}

void LerpAddSpan(u32* dst, const u32* top, const u32* bottom, u32 w, int n) {
  int done = 0;
#ifdef DARTS_AVX2_KERNELS
  if (w >= 1 && w <= 255 && __builtin_cpu_supports("avx2")) {
    done = LerpAddAvx2(dst, top, bottom, w, n);
  }
#endif
  LerpAddPlain(dst + done, top + done, bottom + done, w, n - done);
}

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
