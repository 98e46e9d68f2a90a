// PNG decoding and encoding with libpng. libpng reports errors through a
// longjmp back into the function that set the jump buffer; those functions
// hold no C++ objects of their own, so the jump skips no destructor.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/graphics.h"

namespace darts {
namespace {

// Largest picture accepted, per side and in texels.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::size_t kMaxTexels = std::size_t(1) << 27;
constexpr std::size_t kMaxInflation = 1100;

// libpng requires that an error handler never returns. The jump makes the setjmp in ReadHeader,
// ReadRows or WriteRows return 1, and that function then returns false.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// A read cursor over borrowed bytes; pos never exceeds size.
struct tPngSource {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<tPngSource*>(png_get_io_ptr(png));
  // Comparing with the bytes left, rather than adding count to pos, cannot overflow. png_error
  // does not return, so the copy runs only when the whole request fits.
  if (count > src->size - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

// The decoded picture, filled in two steps: the header, then the rows.
struct tPngImage {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool hasAlpha = false;
  std::vector<png_bytep>* rows = nullptr;
};

// The rows are decoded straight into the 32-bit texels where the bytes
// B, G, R, A in memory read as 0xAARRGGBB; elsewhere through RGBA bytes.
constexpr bool kTexelsAreBgra = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Reads the header and sets up the conversion to 8-bit RGBA. False on error.
bool ReadHeader(png_structp png, png_infop info, std::size_t size, tPngImage* image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || std::size_t(w) * h > kMaxTexels) return false;
  // Deflate packs at most about 1032 bytes into one, so a header that asks
  // for far more rows than the file could hold is refused before the
  // picture's memory is taken.
  const std::size_t packed = (png_get_rowbytes(png, info) + 1) * std::size_t(h);
  if (packed / kMaxInflation > size) return false;
  const int colourType = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  image->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (!image->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  if (kTexelsAreBgra) png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(w) * 4) return false;
  image->width = w;
  image->height = h;
  return true;
}

// Needs its own setjmp, because the buffer set in ReadHeader became invalid when that function
// returned. The rows must already point at full-size storage.
bool ReadRows(png_structp png, png_infop info, tPngImage* image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, image->rows->data());
  // Reads on to the end chunk, so a file cut off after its pixel data fails too.
  png_read_end(png, info);
  return true;
}

// Output to memory.
void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  // No C++ exception may pass through libpng's C frames, so a failed allocation is noted and
  // turned into png_error only after the handler has ended.
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  bool failed = false;
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) png_error(png, "out of memory");
}
void FlushNothing(png_structp) {}

bool WriteRows(png_structp png, png_infop info, png_uint_32 w, png_uint_32 h, bool withAlpha,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, w, h, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::size_t PngTexelCount(const unsigned char* data, std::size_t size) {
  if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) return 0;
  auto be32 = [](const unsigned char* p) {
    return std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
  };
  const std::size_t w = be32(data + 16), h = be32(data + 20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxTexels) return 0;
  // Far more texels than deflate could pack into the file: not worth room.
  if (w * h / kMaxInflation > size) return 0;
  return w * h;
}

bool DecodePng(const unsigned char* data, std::size_t size, std::vector<std::uint32_t>* rgba,
               int* width, int* height, bool* hasAlpha) {
  if (data == nullptr || rgba == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  tPngSource source{data, size, 0};
  png_set_read_fn(png, &source, ReadFromMemory);

  std::vector<unsigned char> bytes;  // RGBA rows where texels are not BGRA
  std::vector<png_bytep> rows;
  tPngImage image;
  image.rows = &rows;
  bool ok = ReadHeader(png, info, size, &image);
  if (ok) {
    try {
      const std::size_t texels = std::size_t(image.width) * image.height;
      rgba->resize(texels);
      if (!kTexelsAreBgra) bytes.resize(texels * 4);
      unsigned char* base =
          kTexelsAreBgra ? reinterpret_cast<unsigned char*>(rgba->data()) : bytes.data();
      rows.resize(image.height);
      for (png_uint_32 y = 0; y < image.height; ++y) {
        rows[y] = base + std::size_t(y) * image.width * 4;
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  if (ok) ok = ReadRows(png, info, &image);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    rgba->clear();
    return false;
  }

  if (!kTexelsAreBgra) {
    const unsigned char* p = bytes.data();
    for (std::uint32_t& texel : *rgba) {
      texel = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
              (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
      p += 4;
    }
  }
  if (width) *width = static_cast<int>(image.width);
  if (height) *height = static_cast<int>(image.height);
  if (hasAlpha) *hasAlpha = image.hasAlpha;
  return true;
}

bool EncodePng(const std::uint32_t* argb, int width, int height, int pitch, bool withAlpha,
               std::vector<unsigned char>* out) {
  if (argb == nullptr || out == nullptr || width <= 0 || height <= 0 || pitch < width) return false;
  const int channels = withAlpha ? 4 : 3;
  std::vector<unsigned char> bytes;
  std::vector<png_bytep> rows;
  try {
    bytes.resize(std::size_t(width) * height * channels);
    rows.resize(height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int y = 0; y < height; ++y) {
    unsigned char* d = bytes.data() + std::size_t(y) * width * channels;
    rows[y] = d;
    const std::uint32_t* s = argb + std::size_t(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = s[x];
      *d++ = static_cast<unsigned char>(p >> 16);
      *d++ = static_cast<unsigned char>(p >> 8);
      *d++ = static_cast<unsigned char>(p);
      if (withAlpha) *d++ = static_cast<unsigned char>(p >> 24);
    }
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  out->clear();
  png_set_write_fn(png, out, WriteToMemory, FlushNothing);
  const bool ok =
      WriteRows(png, info, png_uint_32(width), png_uint_32(height), withAlpha, rows.data());
  png_destroy_write_struct(&png, &info);
  return ok;
}

bool WritePng(const std::string& path, const std::uint32_t* argb, int width, int height, int pitch,
              bool withAlpha) {
  std::vector<unsigned char> bytes;
  // Encoding to memory first means a failed encode neither creates nor truncates the file.
  if (!EncodePng(argb, width, height, pitch, withAlpha, &bytes)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that it runs even after a short write; it also reports errors from
  // flushing buffered data.
  return std::fclose(file) == 0 && written;
}

}  // namespace darts
