// The CPU renderer: picture storage, the drawing state and the placement of
// every draw. Each draw works out the screen pixels whose centres its picture
// covers, then walks them row by row: a source span is fetched (straight
// from the sheet, gathered nearest texels or bilinear samples) and combined
// with the frame buffer by one span kernel of graphics_raster.
#include "platform/graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include "platform/graphics_font.h"
#include "platform/graphics_raster.h"

namespace darts {

namespace {

using u32 = std::uint32_t;

// Largest sheet accepted, in texels: far above any picture of the game,
// well below what would exhaust memory.
constexpr std::int64_t kMaxTexels = std::int64_t(1) << 27;

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// An opaque pixel of the colour, each channel held to 0..255.
u32 OpaquePixel(int r, int g, int b) {
  return 0xFF000000u | (u32(ClampInt(r, 0, 255)) << 16) | (u32(ClampInt(g, 0, 255)) << 8) |
         u32(ClampInt(b, 0, 255));
}

// The draw alpha held to 0..1; NaN counts as 0.
double ClampAlpha(float alpha) { return alpha > 0.0f ? (alpha < 1.0f ? alpha : 1.0f) : 0.0; }

// Converts a real to an int in lo..hi, truncating; NaN gives lo.
int ClampToInt(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}

// floor(v) as an int in lo..hi; NaN gives lo. Inline: the library floor is
// a call on the baseline processor, and draws take one per row and column.
int FloorToInt(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}

bool Finite(double v) { return std::isfinite(v); }

// Asks for the next frame row of a draw ahead of time: rows lie a frame
// width apart, so the processor does not fetch them by itself soon enough.
void PrefetchRow(const u32* row, int n) {
  for (int i = 0; i < n; i += 16) __builtin_prefetch(row + i, 1);
}

// The screen pixels along one axis whose centres fall inside a picture of
// `size` texels whose handle (at texel `handle`) lies at `origin`, scaled by
// `scale`, clipped to 0..limit-1. False when there are none.
bool CoveredRange(double origin, double handle, double size, double scale, int limit, int* begin,
                  int* end) {
  double e0 = origin - handle * scale;
  double e1 = origin + (size - handle) * scale;
  if (e0 > e1) std::swap(e0, e1);
  const int b = ClampToInt(std::ceil(e0 - 0.5), 0, limit);
  const int e = ClampToInt(std::ceil(e1 - 0.5), 0, limit);
  if (b >= e) return false;
  *begin = b;
  *end = e;
  return true;
}

// Where a picture sits on the screen: the covered pixel rectangle and the
// mapping from a pixel centre back to texel coordinates within the cell.
struct tPlacement {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // covered pixels, end exclusive
  double x = 0, y = 0;                 // handle position on the screen
  double hx = 0, hy = 0;               // handle in the cell
  double invX = 1, invY = 1;           // 1 / scale
  // Texel coordinate (not floored) of a pixel centre.
  double U(int px) const { return hx + (px + 0.5 - x) * invX; }
  double V(int py) const { return hy + (py + 0.5 - y) * invY; }
};

bool Place(double x, double y, double sx, double sy, int cellW, int cellH, int handleX, int handleY,
           int screenW, int screenH, tPlacement* out) {
  if (!Finite(x) || !Finite(y) || !Finite(sx) || !Finite(sy) || sx == 0 || sy == 0) return false;
  if (cellW <= 0 || cellH <= 0) return false;
  if (!CoveredRange(x, handleX, cellW, sx, screenW, &out->x0, &out->x1)) return false;
  if (!CoveredRange(y, handleY, cellH, sy, screenH, &out->y0, &out->y1)) return false;
  out->x = x;
  out->y = y;
  out->hx = handleX;
  out->hy = handleY;
  out->invX = 1.0 / sx;
  out->invY = 1.0 / sy;
  return true;
}

}  // namespace

class Picture {
 public:
  int sheetWidth = 0;
  int sheetHeight = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int flags = 0;
  int handleX = 0;
  int handleY = 0;
  std::vector<u32> straight;  // the sheet as loaded, 0xAARRGGBB
  std::vector<u32> premul;    // premultiplied sheet; empty when equal to straight
  std::vector<int> cellX;     // top-left texel of each cell in the sheet
  std::vector<int> cellY;
  std::vector<std::uint8_t> cellOpaque;  // every texel of the cell has alpha 255

  int Cells() const { return static_cast<int>(cellX.size()); }
  const u32* Premul() const { return premul.empty() ? straight.data() : premul.data(); }

  void BuildPremultiplied() {
    // Most sheets are opaque or clear in every texel: nothing to keep.
    if (!raster::PremultiplyChanges(straight.data(), static_cast<int>(straight.size()))) {
      premul.clear();
      premul.shrink_to_fit();
      return;
    }
    premul.resize(straight.size());
    raster::PremultiplySpan(premul.data(), straight.data(), static_cast<int>(straight.size()));
  }

  void UpdateOpaque(int cell) {
    bool opaque = true;
    for (int row = 0; row < cellHeight && opaque; ++row) {
      const u32* p =
          straight.data() + static_cast<std::size_t>(cellY[cell] + row) * sheetWidth + cellX[cell];
      for (int i = 0; i < cellWidth; ++i) {
        if ((p[i] >> 24) != 255u) {
          opaque = false;
          break;
        }
      }
    }
    cellOpaque[cell] = opaque ? 1 : 0;
  }
};

struct Graphics::Impl {
  explicit Impl(const Files& f) : files(f) {}

  const Files& files;
  std::vector<u32> frame;
  int width = 0;
  int height = 0;
  bool open = false;
  u32 clearColour = 0xFF000000u;
  u32 maskColour = 0xFF000000u;  // black until SetMaskColour

  Scale scale;
  Colour colour;
  float alpha = 1.0f;
  int blend = kBlendMask;

  tImage font;

  // Scratch rows reused by every draw.
  std::vector<std::int32_t> index0;
  std::vector<u32> weights;
  std::vector<u32> pairs;  // scratch of the horizontal resampling
  std::vector<u32> row;
  std::vector<u32> across[2];  // source rows resampled to the output width

  int EffectiveFlags(int flags) const {
    if (flags < 0) return open ? (kPictureMasked | kPictureFiltered) : 0;
    return flags;
  }

  // Cuts a decoded sheet into cells; null when it holds too few.
  // premulSpace, when given, is memory for the premultiplied sheet.
  tImage MakePicture(std::vector<u32>&& texels, int w, int h, bool hasAlpha, int cellW, int cellH,
                     int first, int count, int flags, std::vector<u32>&& premulSpace = {}) const {
    if (cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    const int columns = w / cellW;
    const std::int64_t available = std::int64_t(columns) * (h / cellH);
    if (std::int64_t(first) + count > available) return nullptr;
    auto pic = std::make_shared<Picture>();
    pic->sheetWidth = w;
    pic->sheetHeight = h;
    pic->cellWidth = cellW;
    pic->cellHeight = cellH;
    pic->flags = EffectiveFlags(flags);
    pic->straight = std::move(texels);
    if (!hasAlpha && (pic->flags & kPictureMasked)) {
      // Texels of a picture without alpha are opaque, as the mask colour is.
      for (u32& t : pic->straight) {
        if (t == maskColour) t = 0;
      }
    }
    pic->premul = std::move(premulSpace);
    pic->BuildPremultiplied();
    pic->cellX.resize(count);
    pic->cellY.resize(count);
    pic->cellOpaque.resize(count);
    for (int i = 0; i < count; ++i) {
      const int n = first + i;
      pic->cellX[i] = (n % columns) * cellW;
      pic->cellY[i] = (n / columns) * cellH;
      pic->UpdateOpaque(i);
    }
    return pic;
  }

  tImage Load(const Text& url, bool strip, int cellW, int cellH, int first, int count, int flags) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!files.FindBlock(url, &data, &size)) return nullptr;
    return Decode(data, size, strip, cellW, cellH, first, count, flags);
  }

  // Memory taken ahead for a sheet's two copies.
  struct tSheetSpace {
    std::vector<u32> texels;
    std::vector<u32> premul;
  };

  // Reads only the renderer's settings, so that several can run at once.
  tImage Decode(const unsigned char* data, std::size_t size, bool strip, int cellW, int cellH,
                int first, int count, int flags, tSheetSpace space = {}) const {
    std::vector<u32> texels = std::move(space.texels);
    int w = 0, h = 0;
    bool hasAlpha = false;
    if (!DecodePng(data, size, &texels, &w, &h, &hasAlpha)) return nullptr;
    if (!strip) {
      cellW = w;
      cellH = h;
      first = 0;
      count = 1;
    }
    return MakePicture(std::move(texels), w, h, hasAlpha, cellW, cellH, first, count, flags,
                       std::move(space.premul));
  }

  void Reserve(int n) {
    if (static_cast<int>(row.size()) < n) {
      row.resize(n);
      index0.resize(n);
      weights.resize(n);
      pairs.resize(2 * static_cast<std::size_t>(n));
      across[0].resize(n);
      across[1].resize(n);
    }
  }

  // Draws one cell with the given placement, mode, tint and alpha.
  void Draw(const Picture& pic, int cell, const tPlacement& at, int mode, const Colour& tint,
            float drawAlpha) {
    const int tr = ClampInt(tint.r, 0, 255), tg = ClampInt(tint.g, 0, 255),
              tb = ClampInt(tint.b, 0, 255);
    const bool white = tr == 255 && tg == 255 && tb == 255;
    const double a = ClampAlpha(drawAlpha);
    raster::tFactors f;
    f.a = static_cast<u32>(std::lround(a * 256.0));
    f.r = static_cast<u32>(std::lround(tr * a * 256.0 / 255.0));
    f.g = static_cast<u32>(std::lround(tg * a * 256.0 / 255.0));
    f.b = static_cast<u32>(std::lround(tb * a * 256.0 / 255.0));
    if (mode != kBlendMask && f.a == 0) return;
    if (mode == kBlendLight && f.r == 0 && f.g == 0 && f.b == 0) return;

    const int cw = pic.cellWidth, ch = pic.cellHeight;
    const int ox = pic.cellX[cell], oy = pic.cellY[cell];
    const int sheetW = pic.sheetWidth;
    const bool masked = mode == kBlendMask;
    const u32* sheet = masked ? pic.straight.data() : pic.Premul();
    const bool opaque = pic.cellOpaque[cell] != 0;
    const bool filtered = (pic.flags & kPictureFiltered) != 0;
    const bool unit = at.invX == 1.0 && at.invY == 1.0;
    const bool whole = at.x == std::floor(at.x) && at.y == std::floor(at.y);
    const int n = at.x1 - at.x0;
    Reserve(n);

    // Whole-texel copies: nothing to blend when the cell is opaque and
    // neither tint nor alpha changes it.
    const bool copy = opaque && white && (masked || (mode == kBlendAlpha && f.a == 256));

    auto combine = [&](u32* d, const u32* s) {
      if (copy) {
        std::memcpy(d, s, sizeof(u32) * n);
      } else if (masked) {
        if (white) {
          raster::MaskSpan(d, s, n);
        } else {
          raster::MaskTintSpan(d, s, n, tr, tg, tb);
        }
      } else if (mode == kBlendAlpha) {
        raster::BlendSpan(d, s, n, f);
      } else {
        raster::AddSpan(d, s, n, f);
      }
    };

    u32* out = frame.data();
    if (unit && (whole || !filtered)) {
      // Unscaled: consecutive pixels take consecutive texels.
      const int tx = FloorToInt(at.U(at.x0), 0, cw - 1);
      const int span = std::min(n, cw - tx);
      const int ty0 = FloorToInt(at.V(at.y0), 0, ch - 1);
      const int rows = at.y1 - at.y0;
      if (copy && span == n && n == width && n == sheetW && ty0 + rows <= ch) {
        // Full-width rows on both sides: one block.
        std::memcpy(out + static_cast<std::size_t>(at.y0) * width,
                    sheet + static_cast<std::size_t>(oy + ty0) * sheetW + ox + tx,
                    sizeof(u32) * n * static_cast<std::size_t>(rows));
        return;
      }
      for (int py = at.y0; py < at.y1; ++py) {
        const int ty = FloorToInt(at.V(py), 0, ch - 1);
        const u32* s = sheet + static_cast<std::size_t>(oy + ty) * sheetW + ox + tx;
        u32* d = out + static_cast<std::size_t>(py) * width + at.x0;
        if (span == n) {
          combine(d, s);
        } else {
          // Rounding put the first texel a little late; repeat the last one.
          std::copy(s, s + span, row.data());
          std::fill(row.data() + span, row.data() + n, s[span - 1]);
          combine(d, row.data());
        }
      }
      return;
    }

    if (!filtered) {
      for (int i = 0; i < n; ++i) {
        index0[i] = ox + FloorToInt(at.U(at.x0 + i), 0, cw - 1);
      }
      for (int py = at.y0; py < at.y1; ++py) {
        const int ty = FloorToInt(at.V(py), 0, ch - 1);
        raster::GatherSpan(row.data(), sheet + static_cast<std::size_t>(oy + ty) * sheetW,
                           index0.data(), n);
        combine(out + static_cast<std::size_t>(py) * width + at.x0, row.data());
      }
      return;
    }

    // Bilinear: sample premultiplied texels at the pixel centre, clamped
    // to the cell so that neighbouring cells never bleed in. A sample
    // blends texel t with t + 1, t kept within 0..size-2 and the weight
    // within 0..256, which clamps the edges. Each source row is resampled
    // across once and kept while the rows below need it; an output row is
    // then a blend of two resampled rows. Cells one texel wide or high
    // repeat their one column or row. The mask mode of a cell with
    // transparent texels samples straight texels instead.
    const u32* premul = pic.Premul();
    {
      // Branch-free so that it vectorises: u is clamped to 0..cw-1 first,
      // which also puts the weight in 0..256.
      const double top = cw - 1;
      const int last = std::max(cw - 2, 0);
      const double u0 = at.hx + (at.x0 + 0.5 - at.x) * at.invX - 0.5;
      for (int i = 0; i < n; ++i) {
        double u = u0 + i * at.invX;
        u = u > 0.0 ? (u < top ? u : top) : 0.0;
        const int t = std::min(static_cast<int>(u), last);
        index0[i] = ox + t;
        weights[i] = static_cast<u32>((u - t) * 256.0);
      }
    }
    // Tint and alpha go onto the resampled rows, each used by several output
    // rows when enlarging, so that the blend itself multiplies less.
    const bool prescale = !masked && !copy;
    int cached[2] = {-1, -1};
    auto resampled = [&](int sheetRow, int keep) -> const u32* {
      for (int k = 0; k < 2; ++k) {
        if (cached[k] == sheetRow) return across[k].data();
      }
      const int k = cached[0] == keep ? 1 : 0;
      cached[k] = sheetRow;
      const u32* src = premul + static_cast<std::size_t>(sheetRow) * sheetW;
      if (cw <= 1) {
        std::fill_n(across[k].data(), n, src[ox]);
        if (prescale) raster::ScaleSpan(across[k].data(), n, f);
      } else if (prescale) {
        raster::ResampleScaledRowSpan(across[k].data(), src, index0.data(), weights.data(), n,
                                      pairs.data(), f);
      } else {
        raster::ResampleRowSpan(across[k].data(), src, index0.data(), weights.data(), n,
                                pairs.data());
      }
      return across[k].data();
    };
    auto blend = [&](u32* d, const u32* s) {
      if (!prescale) {
        combine(d, s);
      } else if (mode == kBlendAlpha) {
        raster::OverSpan(d, s, n);
      } else {
        raster::AddScaledSpan(d, s, n);
      }
    };
    for (int py = at.y0; py < at.y1; ++py) {
      const double v = at.V(py) - 0.5;
      const int t = FloorToInt(v, 0, std::max(ch - 2, 0));
      const u32 wy = ch > 1 ? static_cast<u32>(ClampToInt((v - t) * 256.0, 0, 256)) : 0u;
      if (masked && !opaque) {
        // Straight texels, so that the colour comes out exact.
        const u32* top = pic.straight.data() + static_cast<std::size_t>(oy + t) * sheetW;
        const u32* bottom = ch > 1 ? top + sheetW : top;
        raster::BilinearMaskSpan(row.data(), top, bottom, index0.data(), cw > 1 ? 1 : 0,
                                 weights.data(), wy, n);
        combine(out + static_cast<std::size_t>(py) * width + at.x0, row.data());
        continue;
      }
      const int y0 = oy + t + (wy == 256 ? 1 : 0);
      const int y1 = ch > 1 ? oy + t + 1 : y0;
      const u32* top = resampled(y0, y1);
      u32* d = out + static_cast<std::size_t>(py) * width + at.x0;
      if (py + 1 < at.y1) PrefetchRow(d + width, n);
      if (wy == 0 || wy == 256) {
        blend(d, top);
        continue;
      }
      const u32* bottom = resampled(y1, y0);
      if (!prescale) {
        raster::LerpRowsSpan(row.data(), top, bottom, wy, n);
        combine(d, row.data());
      } else if (mode == kBlendAlpha) {
        raster::LerpOverSpan(d, top, bottom, wy, n);
      } else {
        raster::LerpAddSpan(d, top, bottom, wy, n);
      }
    }
  }

  void DrawAt(const tImage& picture, float x, float y, int cell, float sx, float sy) {
    if (!picture || cell < 0 || cell >= picture->Cells()) return;
    const Picture& pic = *picture;
    tPlacement at;
    if (!Place(x, y, sx, sy, pic.cellWidth, pic.cellHeight, pic.handleX, pic.handleY, width, height,
               &at)) {
      return;
    }
    const int mode = (blend == kBlendAlpha || blend == kBlendLight) ? blend : kBlendMask;
    Draw(pic, cell, at, mode, colour, alpha);
  }
};

Graphics::Graphics(const Files& files) : impl_(std::make_unique<Impl>(files)) {
  std::vector<u32> texels;
  int w = 0, h = 0, cells = 0;
  BuildFontSheet(&texels, &w, &h, &cells);
  impl_->font = impl_->MakePicture(std::move(texels), w, h, true, kFontGlyphWidth, kFontGlyphHeight,
                                   0, cells, 0);
}

Graphics::~Graphics() = default;

void Graphics::ResetFrameBuffer(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (std::int64_t(width) * height > kMaxTexels) width = height = 0;
  impl_->width = width;
  impl_->height = height;
  impl_->open = true;
  impl_->frame.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
}

PixelView Graphics::FrameBuffer() {
  return {impl_->frame.data(), impl_->width, impl_->height, impl_->width};
}

bool Graphics::ScreenOpen() const { return impl_->open; }
int Graphics::GetScreenWidth() const { return impl_->width; }
int Graphics::GetScreenHeight() const { return impl_->height; }

void Graphics::SetClearColour(int r, int g, int b) { impl_->clearColour = OpaquePixel(r, g, b); }

void Graphics::ClearScreen() {
  std::fill(impl_->frame.begin(), impl_->frame.end(), impl_->clearColour);
}

void Graphics::SetMaskColour(int r, int g, int b) { impl_->maskColour = OpaquePixel(r, g, b); }

tImage Graphics::LoadPicture(const Text& url, int flags) {
  return impl_->Load(url, false, 0, 0, 0, 1, flags);
}

tImage Graphics::LoadPictureStrip(const Text& url, int cellWidth, int cellHeight, int firstCell,
                                  int count, int flags) {
  return impl_->Load(url, true, cellWidth, cellHeight, firstCell, count, flags);
}

std::vector<tImage> Graphics::LoadPictureStrips(const std::vector<PictureStripRequest>& requests) {
  const Impl& m = *impl_;
  const int n = static_cast<int>(requests.size());
  std::vector<tImage> out(requests.size());
  struct tBlock {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
  };
  std::vector<tBlock> blocks(requests.size());
  std::vector<Impl::tSheetSpace> spaces(requests.size());
  for (int i = 0; i < n; ++i) {
    if (!m.files.FindBlock(requests[i].url, &blocks[i].data, &blocks[i].size)) {
      blocks[i] = {};
      continue;
    }
    // The sheets' memory is taken here, by the calling thread, so that it
    // comes from the one heap that the next match's strips use again;
    // taken by each worker it would spread over a heap per thread.
    const std::size_t texels = PngTexelCount(blocks[i].data, blocks[i].size);
    if (texels > 0) spaces[i].texels.reserve(texels);
  }
  auto decode = [&](int i) {
    if (blocks[i].data == nullptr) return;
    const PictureStripRequest& r = requests[i];
    out[i] = m.Decode(blocks[i].data, blocks[i].size, true, r.cellWidth, r.cellHeight, r.firstCell,
                      r.count, r.flags, std::move(spaces[i]));
  };
  // Each worker takes the next strip not yet taken, the largest files
  // first so that the longest decode starts at once; the calling thread is
  // one of them. Without threads they are all decoded here.
  std::vector<int> order(requests.size());
  for (int i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return blocks[a].size > blocks[b].size; });
  // A failure (out of memory) is passed on to the caller as LoadPictureStrip
  // would pass it, once every worker has ended.
  std::atomic<int> next{0};
  std::vector<std::exception_ptr> failures(requests.size());
  auto work = [&] {
    for (int k = next++; k < n; k = next++) {
      try {
        decode(order[k]);
      } catch (...) {
        failures[order[k]] = std::current_exception();
      }
    }
  };
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(std::max(0, std::min(n, cores) - 1)));
  for (int k = 1; k < std::min(n, cores); ++k) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& t : workers) t.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return out;
}

void Graphics::CentrePictureHandle(const tImage& picture) {
  if (!picture) return;
  picture->handleX = picture->cellWidth / 2;
  picture->handleY = picture->cellHeight / 2;
}

int Graphics::GetPictureWidth(const tImage& picture) const {
  return picture ? picture->cellWidth : 0;
}

int Graphics::GetPictureHeight(const tImage& picture) const {
  return picture ? picture->cellHeight : 0;
}

int Graphics::GetPictureCells(const tImage& picture) const {
  return picture ? picture->Cells() : 0;
}

tImage Graphics::CreatePicture(int width, int height, int cells, int flags) {
  if (width <= 0 || height <= 0 || cells <= 0) return nullptr;
  const std::int64_t sheetW = std::int64_t(width) * cells;
  if (sheetW > std::numeric_limits<int>::max() || sheetW * height > kMaxTexels) return nullptr;
  try {
    std::vector<u32> texels(static_cast<std::size_t>(sheetW * height), 0u);
    return impl_->MakePicture(std::move(texels), static_cast<int>(sheetW), height, true, width,
                              height, 0, cells, flags);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Graphics::CaptureScreenToPicture(const tImage& picture, int x, int y, int cell) {
  if (!picture || cell < 0 || cell >= picture->Cells()) return;
  Picture& pic = *picture;
  // The part of the cell that lies on the frame buffer; the rest is kept.
  const std::int64_t x0 = std::max<std::int64_t>(x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + pic.cellWidth, impl_->width);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + pic.cellHeight, impl_->height);
  if (x0 >= x1 || y0 >= y1) return;
  const int n = static_cast<int>(x1 - x0);
  for (std::int64_t sy = y0; sy < y1; ++sy) {
    const u32* s = impl_->frame.data() + sy * impl_->width + x0;
    const std::size_t at = static_cast<std::size_t>(pic.cellY[cell] + (sy - y)) * pic.sheetWidth +
                           pic.cellX[cell] + (x0 - x);
    for (int i = 0; i < n; ++i) pic.straight[at + i] = s[i] | 0xFF000000u;
    if (!pic.premul.empty()) std::copy_n(pic.straight.data() + at, n, pic.premul.data() + at);
  }
  pic.UpdateOpaque(cell);
}

std::uint32_t Graphics::GetPictureTexel(const tImage& picture, int cell, int x, int y) const {
  if (!picture || cell < 0 || cell >= picture->Cells()) return 0;
  if (x < 0 || y < 0 || x >= picture->cellWidth || y >= picture->cellHeight) return 0;
  return picture
      ->straight[static_cast<std::size_t>(picture->cellY[cell] + y) * picture->sheetWidth +
                 picture->cellX[cell] + x];
}

void Graphics::SetDrawScale(float sx, float sy) { impl_->scale = {sx, sy}; }
Scale Graphics::GetDrawScale() const { return impl_->scale; }
void Graphics::SetDrawColour(int r, int g, int b) { impl_->colour = {r, g, b}; }
void Graphics::SetDrawColour(const Colour& colour) { impl_->colour = colour; }
Colour Graphics::GetDrawColour() const { return impl_->colour; }
void Graphics::SetDrawAlpha(float alpha) { impl_->alpha = alpha; }
float Graphics::GetDrawAlpha() const { return impl_->alpha; }
void Graphics::SetBlendMode(int mode) { impl_->blend = mode; }
int Graphics::GetBlendMode() const { return impl_->blend; }

void Graphics::DrawPicture(const tImage& picture, float x, float y, int cell) {
  impl_->DrawAt(picture, x, y, cell, impl_->scale.x, impl_->scale.y);
}

void Graphics::FillRectangle(float x, float y, float width, float height) {
  Impl& m = *impl_;
  if (!Finite(x) || !Finite(y) || !Finite(width) || !Finite(height)) return;
  if (width <= 0 || height <= 0) return;
  int x0, x1, y0, y1;
  if (!CoveredRange(x, 0, 1, width, m.width, &x0, &x1)) return;
  if (!CoveredRange(y, 0, 1, height, m.height, &y0, &y1)) return;
  const int r = ClampInt(m.colour.r, 0, 255), g = ClampInt(m.colour.g, 0, 255),
            b = ClampInt(m.colour.b, 0, 255);
  const u32 a256 = static_cast<u32>(std::lround(ClampAlpha(m.alpha) * 256.0));
  const int n = x1 - x0;
  for (int py = y0; py < y1; ++py) {
    u32* d = m.frame.data() + static_cast<std::size_t>(py) * m.width + x0;
    if (m.blend == kBlendAlpha) {
      raster::BlendSolidSpan(d, n, r, g, b, a256);
    } else if (m.blend == kBlendLight) {
      raster::AddSolidSpan(d, n, r, g, b, a256);
    } else {
      raster::FillSpan(d, n, OpaquePixel(r, g, b));
    }
  }
}

int Graphics::TestPicturesOverlap(const tImage& a, float ax, float ay, int cellA, const tImage& b,
                                  float bx, float by, int cellB) const {
  const Impl& m = *impl_;
  if (!a || !b || cellA < 0 || cellA >= a->Cells() || cellB < 0 || cellB >= b->Cells()) return 0;
  const Scale s = m.scale;
  tPlacement pa, pb;
  if (!Place(ax, ay, s.x, s.y, a->cellWidth, a->cellHeight, a->handleX, a->handleY, m.width,
             m.height, &pa) ||
      !Place(bx, by, s.x, s.y, b->cellWidth, b->cellHeight, b->handleX, b->handleY, m.width,
             m.height, &pb)) {
    return 0;
  }
  const int x0 = std::max(pa.x0, pb.x0), x1 = std::min(pa.x1, pb.x1);
  const int y0 = std::max(pa.y0, pb.y0), y1 = std::min(pa.y1, pb.y1);
  if (x0 >= x1 || y0 >= y1) return 0;
  // A texel counts when its alpha is at least 128: the sign bit of 0xAARRGGBB.
  auto opaqueAt = [](const Picture& p, int cell, const tPlacement& at, int px, int py) {
    const int tx = FloorToInt(at.U(px), 0, p.cellWidth - 1);
    const int ty = FloorToInt(at.V(py), 0, p.cellHeight - 1);
    const u32 t = p.straight[static_cast<std::size_t>(p.cellY[cell] + ty) * p.sheetWidth +
                             p.cellX[cell] + tx];
    return static_cast<std::int32_t>(t) < 0;
  };
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      if (opaqueAt(*a, cellA, pa, px, py) && opaqueAt(*b, cellB, pb, px, py)) return 1;
    }
  }
  return 0;
}

void Graphics::DrawBitmapText(const Text& text, float x, float y) {
  Impl& m = *impl_;
  const double left = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cell = FontCellOf(text[i]);
    if (cell < 0) continue;
    m.DrawAt(m.font, static_cast<float>(left + double(kFontGlyphWidth) * double(i)), y, cell, 1.0f,
             1.0f);
  }
}

int Graphics::MeasureTextWidth(const Text& text) const {
  return kFontGlyphWidth * static_cast<int>(text.size());
}

int Graphics::MeasureTextHeight(const Text&) const { return kFontGlyphHeight; }

bool Graphics::SaveFrameBufferPng(const std::string& path) const {
  return WritePng(path, impl_->frame.data(), impl_->width, impl_->height, impl_->width, false);
}

}  // namespace darts
