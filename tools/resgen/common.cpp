/*
 * Turns cairo drawings and float samples into PNG and WAV files, and holds drawing helpers that
 * pictures share. A picture is drawn on a Canvas, may pass through HardenOver or FlattenOver, then
 * goes to SavePng, which reads straight colours through Canvas::Pixel and hands them to
 * SavePixels. Sound goes from WriteWav to WriteBytes. Both routes get their path from OutputPath,
 * which reads one shared output root, so SetOutputRoot has to run before the first file is
 * written.
 */
#include "common.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace resgen {

namespace {
std::string& Root() {
  static std::string root = "incbins";
  return root;
}

// Makes the folder before each slash: "incbins/general/a.png" gives "incbins", then
// "incbins/general". The last part has no slash after it and is left for the file. Starting at 1
// skips the leading slash of an absolute path.
void MakeDirs(const std::string& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}
}  // namespace

Canvas::Canvas(int w, int h) : width(w), height(h) {
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface);
}

// The canvas owns both handles; copying is deleted so that they are not released twice.
Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The save and restore bring back the drawing operator, or later drawing would erase too. A clip
// set on cr limits what is cleared.
void Canvas::Clear() {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Undoes cairo's premultiplication, rounding to nearest: alpha 128 with a stored 64 gives (64 *
// 255 + 64) / 128 = 128. Zero alpha returns early because it would be the divisor. x and y must
// lie inside the canvas.
std::uint32_t Canvas::Pixel(int x, int y) const {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

void SetOutputRoot(const std::string& root) { Root() = root; }

std::string OutputPath(const std::string& relative) {
  std::string path = Root() + "/" + relative;
  MakeDirs(path);
  return path;
}

void SavePixels(const std::vector<std::uint32_t>& argb, int width, int height,
                const std::string& relative, PngKind kind) {
  std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(f);
    throw std::runtime_error("png error writing " + path);
  }
  png_init_io(png, f);
  bool alpha = kind == PngKind::kRgba;
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
  for (int y = 0; y < height; ++y) {
    unsigned char* out = row.data();
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
      unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255, a = p >> 24;
      if (!alpha) {
        // Blue is 255 or 128 here, so the step down cannot wrap.
        if ((r == 255 && g == 0 && b == 255) || (r == 0 && g == 144 && b == 128)) b -= 1;
      }
      *out++ = static_cast<unsigned char>(r);
      *out++ = static_cast<unsigned char>(g);
      *out++ = static_cast<unsigned char>(b);
      if (alpha) *out++ = static_cast<unsigned char>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void SavePng(const Canvas& canvas, const std::string& relative, PngKind kind) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(canvas.width) * canvas.height);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      std::uint32_t p = canvas.Pixel(x, y);
      // The colour is not blended with anything, so a fully transparent texel comes out black.
      // FlattenOver beforehand gives it a chosen colour.
      if (kind == PngKind::kRgb) p |= 0xFF000000u;
      argb[static_cast<std::size_t>(y) * canvas.width + x] = p;
    }
  }
  SavePixels(argb, canvas.width, canvas.height, relative, kind);
}

namespace {
// Lowest byte first, as RIFF wants, whatever the byte order of the machine.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void Put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 255));
  s.push_back(static_cast<char>((v >> 8) & 255));
}
}  // namespace

// The sample bytes and the optional chunk are built first, because the RIFF header needs their
// sizes.
void WriteWav(const std::string& relative, int rate, int bits, const std::vector<float>& samples,
              bool extraChunk) {
  std::string data;
  for (float v : samples) {
    double c = std::max(-1.0, std::min(1.0, static_cast<double>(v)));
    if (bits == 8) {
      // 8-bit samples are unsigned about 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      data.push_back(static_cast<char>(static_cast<int>(std::lround(128.0 + c * 127.0))));
    } else {
      Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
  }
  std::string extra;
  if (extraChunk) {
    std::string info = "INFOISFT";
    std::string name = "Quillarby resource generator";
    name.push_back('\0');
    // The text with its closing zero is 29 bytes, so one more zero makes 30 and keeps the chunk
    // even.
    if (name.size() % 2) name.push_back('\0');
    Put32(info, static_cast<std::uint32_t>(name.size()));
    info += name;
    extra = "LIST";
    Put32(extra, static_cast<std::uint32_t>(info.size()));
    extra += info;
  }
  std::string out = "RIFF";
  std::uint32_t dataPadded = static_cast<std::uint32_t>(data.size() + (data.size() % 2));
  // Counts all that follows this field: "WAVE", the fmt chunk, the padded data chunk and the extra
  // one. Three 8-bit samples without the extra chunk give 4 + 24 + 12 = 40, in a file of 48 bytes.
  Put32(out, 4 + (8 + 16) + (8 + dataPadded) + static_cast<std::uint32_t>(extra.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * bits / 8));
  Put16(out, static_cast<std::uint32_t>(bits / 8));
  Put16(out, static_cast<std::uint32_t>(bits));
  out += "data";
  // The chunk's own size leaves out the pad byte, while the RIFF size above includes it.
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  // Only 8-bit data can be odd in length; its pad byte is 128, the silent level.
  if (data.size() % 2) out.push_back(bits == 8 ? static_cast<char>(128) : '\0');
  out += extra;
  WriteBytes(relative, out);
}

void WriteBytes(const std::string& relative, const std::string& bytes) {
  std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void UseDisplayFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "League Spartan", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

void UseTextFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

// This is the advance, which counts trailing spaces, unlike the ink width that OutlinedText
// centres by. The font must be set first.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double y, double outline,
                  double r, double g, double b) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the ink itself: with cx 100, bearing 2 and width 40, x is 78 and the ink runs from 80
  // to 120.
  double x = cx - (e.x_bearing + e.width / 2.0);
  cairo_save(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    SetColour(cr, palette::kOutline);
    // A stroke straddles the path, so it is twice as wide as the visible outline; the fill then
    // covers the inner half.
    cairo_set_line_width(cr, outline * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Works on the pixels in memory, hence the flush before and the dirty mark after. Anything needing
// soft alpha must be painted later, as MakeFlightStrip does with its last cell.
void HardenOver(Canvas& c, Rgb backdrop) {
  cairo_surface_flush(c.surface);
  unsigned char* data = cairo_image_surface_get_data(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  auto channel = [](double v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  const unsigned br = channel(backdrop.r), bg = channel(backdrop.g), bb = channel(backdrop.b);
  for (int y = 0; y < c.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < c.width; ++x) {
      std::uint32_t& p = row[x];
      const unsigned a = p >> 24;
      if (a < 128) {
        p = 0;
        continue;
      }
      // Premultiplied colour over the backdrop: c + b * (1 - a).
      const unsigned r = ((p >> 16) & 255) + (br * (255 - a) + 127) / 255;
      // Adding 127 rounds the division to nearest. With alpha 128, a stored 100 and a backdrop of
      // 41, the sum is 100 + 5334 / 255 = 120.
      const unsigned g = ((p >> 8) & 255) + (bg * (255 - a) + 127) / 255;
      const unsigned b = (p & 255) + (bb * (255 - a) + 127) / 255;
      p = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
  }
  cairo_surface_mark_dirty(c.surface);
}

// DEST_OVER paints beneath what is already there, so opaque texels keep their colour.
void FlattenOver(Canvas& c, Rgb backdrop) {
  cairo_save(c.cr);
  cairo_set_operator(c.cr, CAIRO_OPERATOR_DEST_OVER);
  SetColour(c.cr, backdrop);
  cairo_paint(c.cr);
  cairo_restore(c.cr);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The index is the sector k of DrawSimpleBoard, so the order must match its clockwise loop.
const int kBoardNumbers[20] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

void DrawSimpleBoard(cairo_t* cr, double cx, double cy, double r, bool withNumbers) {
  // Proportions of the match board: the number ring from 210/276 of the
  // radius, doubles 198-208, trebles 108-118, bulls 21 and 9.
  auto ring = [&](double frac) { return r * frac / 276.0; };
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, palette::kBoardBlack);
  cairo_fill(cr);
  for (int k = 0; k < 20; ++k) {
    // Sector k is centred on the angle k * 18 degrees clockwise from the top.
    double a0 = (-90.0 + k * 18.0 - 9.0) * M_PI / 180.0;
    // Angles grow clockwise because cairo's y axis points down. Sector 0 runs from -99 to -81
    // degrees, with the top at -90.
    double a1 = a0 + 18.0 * M_PI / 180.0;
    bool dark = (k % 2) == 0;
    // Runs out along the outer arc and back along the inner one, so the closed path is a ring
    // segment and not a full slice.
    auto wedge = [&](double rin, double rout, Rgb c) {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, rout, a0, a1);
      cairo_arc_negative(cr, cx, cy, rin, a1, a0);
      cairo_close_path(cr);
      SetColour(cr, c);
      cairo_fill(cr);
    };
    Rgb single = dark ? palette::kBoardBlack : palette::kBoardCream;
    Rgb bed = dark ? palette::kBoardRed : palette::kBoardGreen;
    // The wedges stop at 208, leaving the black disc to show as the number ring.
    wedge(ring(22), ring(108), single);
    wedge(ring(108), ring(118), bed);
    wedge(ring(118), ring(198), single);
    wedge(ring(198), ring(208), bed);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, ring(21), 0, 2 * M_PI);
  SetColour(cr, palette::kBoardGreen);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, ring(9), 0, 2 * M_PI);
  SetColour(cr, palette::kBoardRed);
  cairo_fill(cr);
  // At radius 30 the digits are already only about 4.3 units in size, so smaller boards go
  // without.
  if (withNumbers && r >= 30) {
    UseDisplayFont(cr, ring(40));
    for (int k = 0; k < 20; ++k) {
      double a = (-90.0 + k * 18.0) * M_PI / 180.0;
      std::string t = std::to_string(kBoardNumbers[k]);
      cairo_text_extents_t e;
      cairo_text_extents(cr, t.c_str(), &e);
      // Radius 243 is midway between 210 and 276. Taking off the bearing and half the ink size
      // centres each number there, upright.
      double tx = cx + std::cos(a) * ring(243) - (e.x_bearing + e.width / 2);
      double ty = cy + std::sin(a) * ring(243) - (e.y_bearing + e.height / 2);
      cairo_move_to(cr, tx, ty);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_show_text(cr, t.c_str());
    }
  }
  cairo_restore(cr);
}

}  // namespace resgen
