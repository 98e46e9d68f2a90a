// PNG loading on arbitrary bytes: the decoder, then the picture built from
// it and drawn scaled in each mode. Each input is tried as it is and again
// with every chunk checksum made right, so that the mutations reach the
// decoder behind the checksums. Loading gives a picture or null, nothing
// else.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics.h"

namespace {

using darts::tImage;

// The bytes with the CRC of each whole chunk recomputed; a cut-off chunk
// at the end stays as it is.
std::vector<unsigned char> WithRightChecksums(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> out(data, data + size);
  std::size_t pos = 8;
  while (pos + 12 <= out.size()) {
    const std::size_t length = (std::size_t(out[pos]) << 24) | (std::size_t(out[pos + 1]) << 16) |
                               (std::size_t(out[pos + 2]) << 8) | out[pos + 3];
    if (length > out.size() - pos - 12) break;
    const uLong crc = crc32(0L, out.data() + pos + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i) {
      out[pos + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    pos += length + 12;
  }
  return out;
}

void Decode(const unsigned char* data, std::size_t size) {
  std::vector<std::uint32_t> texels;
  int w = 0, h = 0;
  bool alpha = false;
  if (darts::DecodePng(data, size, &texels, &w, &h, &alpha)) {
    if (w <= 0 || h <= 0 || texels.size() != std::size_t(w) * std::size_t(h)) __builtin_trap();
  }
}

// Loaded through the renderer as the game loads pictures and strips, then
// drawn into a small frame scaled, tinted and at a fractional position.
void LoadAndDraw(const unsigned char* data, std::size_t size) {
  darts::Files files;
  files.RegisterEmbeddedFile(u"f.png", data, size);
  darts::Graphics gfx(files);
  gfx.ResetFrameBuffer(48, 32);
  gfx.SetMaskColour(255, 0, 255);
  tImage pictures[] = {gfx.LoadPicture(u"incbin::f.png", -1),
                       gfx.LoadPictureStrip(u"incbin::f.png", 3, 2, 1, 2, 0)};
  for (const tImage& p : pictures) {
    if (!p) continue;
    gfx.CentrePictureHandle(p);
    gfx.SetDrawColour(200, 120, 40);
    gfx.SetDrawAlpha(0.6f);
    gfx.SetDrawScale(2.5f, 1.75f);
    for (int mode : {1, 3, 4}) {
      gfx.SetBlendMode(mode);
      gfx.DrawPicture(p, 20.3f, 14.6f, 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Decode(data, size);
  const std::vector<unsigned char> fixed = WithRightChecksums(data, size);
  Decode(fixed.data(), fixed.size());
  LoadAndDraw(fixed.data(), fixed.size());
  return 0;
}
