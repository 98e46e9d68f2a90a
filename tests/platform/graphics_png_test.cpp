// PNG decoding of every colour type and bit depth libpng writes, into the
// renderer's straight 0xAARRGGBB texels.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace darts {
namespace {

using u32 = std::uint32_t;

// Builds PNGs in memory, feeds them to DecodePng and compares the texels, size and alpha flag that
// come back. The table cases go through Encode, which drives libpng directly, so the decoder is
// checked against a writer other than EncodePng. The truncation and bad-data tests start from an
// EncodePng result, shorten it or alter its chunks, and expect a false return with nothing on
// stderr. Chunk edits run through SplitChunks, a change and JoinChunks, in that order, and
// JoinChunks recomputes the checksums.
struct tPngFormat {
  int colourType;
  int bitDepth;
  bool interlaced = false;
  // PLTE is written only when this is non-empty, so the other colour types leave it alone.
  std::vector<png_color> palette;
  // May be shorter than the palette: PNG treats the entries past its end as opaque.
  std::vector<png_byte> paletteAlpha;  // tRNS for palette pictures
  bool greyKey = false;                // tRNS colour for grey pictures
  // In the picture's own sample units, and read only when greyKey is set.
  png_uint_16 greyKeyValue = 0;
};

// Leaves interlacing, palette and transparency off; a case that needs them sets the fields on the
// returned copy.
tPngFormat Format(int colourType, int bitDepth) {
  tPngFormat s;
  s.colourType = colourType;
  s.bitDepth = bitDepth;
  return s;
}

// libpng calls this for each piece of output it has ready. The vector handed to png_set_write_fn
// comes back through png_get_io_ptr, and the pieces must be appended in call order to form the
// file.
void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// An explicit no-op is needed because libpng's default flush would treat the io pointer, here a
// vector, as a FILE.
void NoFlush(png_structp) {}

// Writes rows of raw bytes as laid out for the colour type and depth.
std::vector<unsigned char> Encode(const tPngFormat& format, int w, int h,
                                  std::vector<std::vector<png_byte>> rows) {
  std::vector<unsigned char> out;
  // With null handlers libpng uses its own error routine, which ends in a longjmp to the buffer
  // set below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 on the way in and non-zero when a later libpng call fails. The empty result
  // then trips the caller's check for empty bytes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  // The header comes first because png_set_PLTE reads the colour type and depth from info to limit
  // the number of entries: 16 at depth 4, 256 at depth 8.
  png_set_IHDR(png, info, w, h, format.bitDepth, format.colourType,
               format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!format.palette.empty()) {
    png_set_PLTE(png, info, format.palette.data(), static_cast<int>(format.palette.size()));
  }
  if (!format.paletteAlpha.empty()) {
    png_set_tRNS(png, info, format.paletteAlpha.data(), static_cast<int>(format.paletteAlpha.size()),
                 nullptr);
  }
  png_color_16 key{};
  if (format.greyKey) {
    key.gray = format.greyKeyValue;
    // For grey pictures tRNS holds one sample value instead of an alpha list, hence the null list
    // and count 0.
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  // libpng wants non-const row pointers, which is why rows is taken by value. The pointers stay
  // valid because rows is not touched again.
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes whole rows even for Adam7 and picks out the pixels of the seven passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct tDecodeCase {
  const char* name;
  tPngFormat format;
  int w, h;
  // One entry per picture row, in PNG byte order: 16-bit samples high byte first, and depths below
  // 8 packed into shared bytes.
  std::vector<std::vector<png_byte>> rows;
  // Row by row from the top, w * h texels.
  std::vector<u32> expected;
  // True when the file has an alpha channel or a tRNS chunk.
  bool hasAlpha;
};

std::vector<tDecodeCase> DecodeCases() {
  std::vector<tDecodeCase> c;
  c.push_back({"Rgb8", Format(PNG_COLOR_TYPE_RGB, 8), 2, 1, {{255, 0, 0, 10, 20, 30}},
               {0xFFFF0000u, 0xFF0A141Eu}, false});
  // PNG stores alpha last while the texel keeps it on top: 255, 0, 0, 128 becomes 0x80FF0000. The
  // second pixel has alpha 0 yet must keep its colour 010203, which premultiplied texels would
  // lose.
  c.push_back({"Rgba8", Format(PNG_COLOR_TYPE_RGB_ALPHA, 8), 2, 1, {{255, 0, 0, 128, 1, 2, 3, 0}},
               {0x80FF0000u, 0x00010203u}, true});
  // 16-bit samples scale to 8 bits: 0x8080 -> 0x80, 0xFFFF -> 0xFF.
  c.push_back({"Rgb16", Format(PNG_COLOR_TYPE_RGB, 16), 1, 1, {{0xFF, 0xFF, 0x80, 0x80, 0, 0}},
               {0xFFFF8000u}, false});
  // Samples 0x0000, 0xFFFF, 0x2020 and 0x4040 become red 00, green FF, blue 20 and alpha 40.
  c.push_back({"Rgba16", Format(PNG_COLOR_TYPE_RGB_ALPHA, 16), 1, 1,
               {{0, 0, 0xFF, 0xFF, 0x20, 0x20, 0x40, 0x40}}, {0x4000FF20u}, true});
  c.push_back({"Grey8", Format(PNG_COLOR_TYPE_GRAY, 8), 3, 1, {{0, 100, 255}},
               {0xFF000000u, 0xFF646464u, 0xFFFFFFFFu}, false});
  c.push_back({"Grey16", Format(PNG_COLOR_TYPE_GRAY, 16), 1, 1, {{0x64, 0x64}}, {0xFF646464u}, false});
  // 2-bit grey: 0, 1, 2, 3 -> 0, 85, 170, 255, packed high bits first.
  c.push_back({"Grey2", Format(PNG_COLOR_TYPE_GRAY, 2), 4, 1, {{0x1B}},
               {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu}, false});
  // Grey is copied to all three channels: 50 is 0x32 and 200 is 0xC8. The second pixel keeps its
  // grey under alpha 0.
  c.push_back({"GreyAlpha8", Format(PNG_COLOR_TYPE_GRAY_ALPHA, 8), 2, 1, {{50, 255, 200, 0}},
               {0xFF323232u, 0x00C8C8C8u}, true});
  tPngFormat keyed = Format(PNG_COLOR_TYPE_GRAY, 8);
  keyed.greyKey = true;
  keyed.greyKeyValue = 7;
  // Only the sample equal to the key, 7, turns transparent, and it keeps its colour; 8 stays
  // opaque. The key alone makes the picture count as having alpha.
  c.push_back({"GreyKeyColour", keyed, 2, 1, {{7, 8}}, {0x00070707u, 0xFF080808u}, true});
  tPngFormat palette = Format(PNG_COLOR_TYPE_PALETTE, 8);
  palette.palette = {{255, 0, 255}, {0, 144, 128}, {9, 8, 7}};
  // Index 2 picks (9, 8, 7), index 0 picks (255, 0, 255) and index 1 picks (0, 144, 128).
  c.push_back({"Palette8", palette, 3, 1, {{2, 0, 1}},
               {0xFF090807u, 0xFFFF00FFu, 0xFF009080u}, false});
  tPngFormat palette4 = palette;
  palette4.bitDepth = 4;
  // Two 4-bit indices share the byte, the high half first: 0x21 is entry 2, then entry 1.
  c.push_back({"Palette4", palette4, 2, 1, {{0x21}}, {0xFF090807u, 0xFF009080u}, false});
  tPngFormat paletteAlpha = palette;
  paletteAlpha.paletteAlpha = {0, 200};  // entry 2 stays opaque
  c.push_back({"PaletteWithTransparency", paletteAlpha, 3, 1, {{0, 1, 2}},
               {0x00FF00FFu, 0xC8009080u, 0xFF090807u}, true});
  tPngFormat interlaced = Format(PNG_COLOR_TYPE_RGB, 8);
  interlaced.interlaced = true;
  std::vector<std::vector<png_byte>> rows;
  std::vector<u32> expected;
  // Adam7 works in blocks of 8 x 8, so 10 x 9 leaves partial blocks at the right and bottom edges.
  for (int y = 0; y < 9; ++y) {
    rows.emplace_back();
    for (int x = 0; x < 10; ++x) {
      // Red encodes the column and green the row, so a pixel put in the wrong place shows up. The
      // largest values, 9 * 25 = 225 and 8 * 28 = 224, still fit a byte.
      const png_byte r = png_byte(x * 25), g = png_byte(y * 28), b = png_byte(x ^ y);
      rows.back().insert(rows.back().end(), {r, g, b});
      expected.push_back(0xFF000000u | u32(r) << 16 | u32(g) << 8 | b);
    }
  }
  c.push_back({"Interlaced", interlaced, 10, 9, rows, expected, false});
  return c;
}

TEST(DecodePngTest, EveryColourTypeAndDepthBecomesStraightArgb) {
  for (const tDecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> bytes = Encode(c.format, c.w, c.h, c.rows);
    ASSERT_FALSE(bytes.empty());
    std::vector<u32> texels;
    int w = 0, h = 0;
    // Starts as the opposite of the expected answer, so a decoder that leaves the flag unset
    // fails.
    bool alpha = !c.hasAlpha;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &texels, &w, &h, &alpha));
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(alpha, c.hasAlpha);
    EXPECT_EQ(texels, c.expected);
  }
}

TEST(DecodePngTest, EncodeRoundTripsWithAndWithoutAlpha) {
  // A pitch wider than the picture: only the first w pixels of a row count.
  const std::vector<u32> pixels = {0x12345678u, 0xFF00FF00u, 0xDEADBEEFu,
                                   0x00000000u, 0x80808080u, 0xCAFEBABEu};
  for (bool withAlpha : {true, false}) {
    std::vector<unsigned char> bytes;
    // The pitch counts pixels, not bytes: with pitch 3 the second row starts at pixels[3], and
    // pixels[2] and pixels[5] are skipped.
    ASSERT_TRUE(EncodePng(pixels.data(), 2, 2, 3, withAlpha, &bytes));
    std::vector<u32> texels;
    int w = 0, h = 0;
    bool alpha = !withAlpha;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &texels, &w, &h, &alpha));
    EXPECT_EQ(alpha, withAlpha);
    // Without alpha the file drops the top byte and the decoder fills in 255, so 0x12345678 comes
    // back as 0xFF345678.
    const u32 keep = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const u32 add = withAlpha ? 0u : 0xFF000000u;
    EXPECT_EQ(texels, (std::vector<u32>{(pixels[0] & keep) | add, (pixels[1] & keep) | add,
                                        (pixels[3] & keep) | add, (pixels[4] & keep) | add}));
  }
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(EncodePng(pixels.data(), 0, 2, 2, true, &bytes));
  EXPECT_FALSE(EncodePng(pixels.data(), 3, 2, 2, true, &bytes));  // pitch below width
  EXPECT_FALSE(EncodePng(nullptr, 1, 1, 1, true, &bytes));
}

TEST(DecodePngTest, EveryTruncationFailsQuietly) {
  std::vector<u32> pixels(20 * 20);
  // The product is cut to 32 bits, which scatters the values over all four channels, alpha
  // included.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = u32(i * 2654435761u);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(EncodePng(pixels.data(), 20, 20, 20, true, &bytes));
  std::vector<u32> texels;
  int w = 0, h = 0;
  bool alpha = false;
  // Cut anywhere before the end chunk, every length fails, and libpng's
  // messages never reach the standard error stream.
  ::testing::internal::CaptureStderr();
  // The end chunk takes 12 bytes: length, type and checksum, with no data. The longest length
  // tried is size - 13, which costs the chunk before it its last checksum byte. Adding to n avoids
  // an unsigned wrap below zero.
  for (std::size_t n = 0; n + 12 < bytes.size(); ++n) {
    EXPECT_FALSE(DecodePng(bytes.data(), n, &texels, &w, &h, &alpha)) << n;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Reuses the outputs of the failed calls, so leftovers from them must not reach a good decode.
  EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), &texels, &w, &h, &alpha));
  EXPECT_EQ(texels, pixels);
}

// ---------------------------------------------------------------- bad chunks

// A PNG as its chunks, to be changed and written back with valid checksums,
// so that the reader meets the bad data itself rather than a checksum error.
struct tChunk {
  std::string type;
  // Payload only; length and checksum are rebuilt when the chunks are joined.
  std::vector<unsigned char> data;
};

// Bitwise CRC-32 as PNG uses it. The subtraction turns the low bit into a mask of all zeros or all
// ones, so the polynomial is applied only when that bit was set. The result lacks the final
// inversion, which JoinChunks applies.
std::uint32_t Crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

// Starts behind the 8-byte signature and steps 12 + n bytes a chunk: 4 length, 4 type, n data, 4
// checksum. The stored checksums are dropped. Lengths are taken as read, so the input must be a
// complete PNG.
std::vector<tChunk> SplitChunks(const std::vector<unsigned char>& png) {
  std::vector<tChunk> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    // Big-endian length, widened before the shift so that a high top byte cannot run into the sign
    // of an int.
    const std::size_t n = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                          std::size_t(png[at + 2]) << 8 | png[at + 3];
    tChunk c;
    c.type.assign(png.begin() + at + 4, png.begin() + at + 8);
    c.data.assign(png.begin() + at + 8, png.begin() + at + 8 + n);
    chunks.push_back(c);
    at += 12 + n;
  }
  return chunks;
}

std::vector<unsigned char> JoinChunks(const std::vector<tChunk>& chunks) {
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [&png](std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<unsigned char>(v >> shift));
  };
  for (const tChunk& c : chunks) {
    put32(static_cast<std::uint32_t>(c.data.size()));
    // The checksum covers type and data but not the length, so its range starts here.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), c.type.begin(), c.type.end());
    png.insert(png.end(), c.data.begin(), c.data.end());
    put32(Crc32(png.data() + typeAt, png.size() - typeAt) ^ 0xFFFFFFFFu);
  }
  return png;
}

// Gives the first chunk of that type, or null. The pointer refers into the vector and lasts only
// until chunks are added or removed.
tChunk* Find(std::vector<tChunk>& chunks, const char* type) {
  for (tChunk& c : chunks) {
    if (c.type == type) return &c;
  }
  return nullptr;
}

// IHDR holds the width in bytes 0 to 3 and the height in bytes 4 to 7, high byte first: 100000
// becomes 00 01 86 A0. The chunk must exist.
void SetSize(std::vector<tChunk>& chunks, std::uint32_t w, std::uint32_t h) {
  unsigned char* d = Find(chunks, "IHDR")->data.data();
  for (int i = 0; i < 4; ++i) {
    d[i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    d[4 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
}

TEST(DecodePngTest, BadDataBehindValidChecksumsFailsQuietly) {
  std::vector<u32> pixels(16 * 16);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = u32(i * 2246822519u) | 0xFF000000u;
  std::vector<unsigned char> good;
  ASSERT_TRUE(EncodePng(pixels.data(), 16, 16, 16, false, &good));
  // Also proves Crc32 agrees with the checksums in the encoded file; otherwise the cases below
  // could all fail on the checksum alone.
  ASSERT_EQ(JoinChunks(SplitChunks(good)), good) << "the chunk round trip itself";

  struct {
    const char* name;
    void (*change)(std::vector<tChunk>&);
  } cases[] = {
      // Sizes that must be refused before any pixel memory is taken.
      {"BeyondTheSideLimit", [](std::vector<tChunk>& c) { SetSize(c, 100000, 100000); }},
      {"WithinTheSidesButTooManyTexels", [](std::vector<tChunk>& c) { SetSize(c, 16384, 16384); }},
      {"UnknownColourType", [](std::vector<tChunk>& c) { Find(c, "IHDR")->data[9] = 5; }},
      {"BadBitDepthForRgb", [](std::vector<tChunk>& c) { Find(c, "IHDR")->data[8] = 4; }},
      {"CompressedDataCutShort",
       [](std::vector<tChunk>& c) { Find(c, "IDAT")->data.resize(Find(c, "IDAT")->data.size() / 2); }},
      {"CompressedDataScrambled", [](std::vector<tChunk>& c) {
         std::vector<unsigned char>& d = Find(c, "IDAT")->data;
         // Starts behind the two-byte zlib header, so the stream opens normally and breaks in the
         // compressed data.
         for (std::size_t i = 2; i < d.size(); i += 2) d[i] ^= 0xA5;
       }},
      {"NoImageData", [](std::vector<tChunk>& c) { Find(c, "IDAT")->type = "tEXt"; }},
      {"PaletteTypeWithoutPalette", [](std::vector<tChunk>& c) {
         std::vector<unsigned char>& d = Find(c, "IHDR")->data;
         d[9] = 3;  // palette colour, 8 bits
       }},
  };
  ::testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    // A fresh split for each case keeps one change from carrying into the next.
    std::vector<tChunk> chunks = SplitChunks(good);
    c.change(chunks);
    const std::vector<unsigned char> bad = JoinChunks(chunks);
    std::vector<u32> texels;
    int w = 0, h = 0;
    bool alpha = false;
    EXPECT_FALSE(DecodePng(bad.data(), bad.size(), &texels, &w, &h, &alpha)) << c.name;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace darts
