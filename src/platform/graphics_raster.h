#pragma once
// Span kernels of the CPU renderer. Each one combines one row of source
// texels, or one solid colour, with one row of the frame buffer. Pixels are
// 0xAARRGGBB; the frame buffer's alpha byte is always 0xFF.
//
// Factors are fixed point with 256 meaning 1. The loops run in blocks of
// eight so that the compiler turns them into vector code at -O2.

#include <cstdint>

namespace darts {
namespace raster {

// Per-draw factors of the alpha and additive modes: tint x draw alpha for
// each colour channel, and the draw alpha alone, all 0..256.
struct tFactors {
  std::uint32_t r = 256;
  std::uint32_t g = 256;
  std::uint32_t b = 256;
  std::uint32_t a = 256;
};

// Mask mode: straight texels of alpha at least 128 are written opaque.
void MaskSpan(std::uint32_t* dst, const std::uint32_t* src, int n);
// Mask mode with a tint (0..255 per channel, texel x tint / 255).
void MaskTintSpan(std::uint32_t* dst, const std::uint32_t* src, int n, int tr, int tg, int tb);
// Alpha blending of premultiplied texels.
void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int n, const tFactors& f);
// Additive light of premultiplied texels, saturating.
void AddSpan(std::uint32_t* dst, const std::uint32_t* src, int n, const tFactors& f);

// The same two modes for texels already scaled by the factors (ScaleSpan):
// premultiplied "over", and a saturating add.
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int n);
void AddScaledSpan(std::uint32_t* dst, const std::uint32_t* src, int n);
// Multiplies each channel of premultiplied texels by its factor, alpha by a.
void ScaleSpan(std::uint32_t* pixels, int n, const tFactors& f);

// Solid colour: opaque, blended at alpha a (0..256), or added at a.
void FillSpan(std::uint32_t* dst, int n, std::uint32_t colour);
void BlendSolidSpan(std::uint32_t* dst, int n, int r, int g, int b, std::uint32_t a);
void AddSolidSpan(std::uint32_t* dst, int n, int r, int g, int b, std::uint32_t a);

// Premultiplies straight texels: colour x alpha / 255, exactly rounded.
void PremultiplySpan(std::uint32_t* dst, const std::uint32_t* src, int n);
// Whether premultiplying would change any of the texels.
bool PremultiplyChanges(const std::uint32_t* src, int n);

// Horizontal half of a bilinear sample for premultiplied texels: out[i] =
// row[x[i]] blended with row[x[i] + 1] by wx[i] / 256 (wx 0..256). scratch
// holds 2n texels.
void ResampleRowSpan(std::uint32_t* out, const std::uint32_t* row, const std::int32_t* x,
                     const std::uint32_t* wx, int n, std::uint32_t* scratch);
// ResampleRowSpan followed by ScaleSpan, in one pass over the output.
void ResampleScaledRowSpan(std::uint32_t* out, const std::uint32_t* row, const std::int32_t* x,
                           const std::uint32_t* wx, int n, std::uint32_t* scratch,
                           const tFactors& f);
// Vertical half: out = top blended with bottom by w / 256 (w 0..256).
void LerpRowsSpan(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom,
                  std::uint32_t w, int n);
// LerpRowsSpan into a row, then OverSpan or AddScaledSpan of that row into
// dst, in one pass and with the same result.
void LerpOverSpan(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom,
                  std::uint32_t w, int n);
void LerpAddSpan(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom,
                 std::uint32_t w, int n);
// Bilinear samples of straight texels for the mask mode: the colour is
// weighted by alpha (transparent texels lend no colour) and exact where the
// texels agree. A sample whose alpha reaches 128 comes out opaque, others
// as 0. Texels x[i] and x[i] + step of both rows, weights as above.
void BilinearMaskSpan(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom,
                      const std::int32_t* x, int step, const std::uint32_t* wx, std::uint32_t wy,
                      int n);
// Nearest sample per output pixel: out[i] = row[index[i]].
void GatherSpan(std::uint32_t* out, const std::uint32_t* row, const std::int32_t* index, int n);

}  // namespace raster
}  // namespace darts
