#pragma once
// The CPU renderer: pictures and picture strips held as RGBA texels, drawn
// into one 32-bit frame buffer with handle, scale, tint, alpha and a blend
// mode, plus filled rectangles, the overlap test, blank pictures, screen
// capture and the runtime's own 8 x 16 text font.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services.h"

namespace darts {

// A plain view of 32-bit pixels, 0xAARRGGBB in native order.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

// A loaded picture: one sheet cut into equal cells (one cell for a plain
// picture). Texels are straight (not premultiplied) RGBA.
class Picture;
using tImage = std::shared_ptr<Picture>;

struct Colour {
  int r = 255;
  int g = 255;
  int b = 255;
};

struct Scale {
  float x = 1.0f;
  float y = 1.0f;
};

enum BlendMode : int { kBlendMask = 1, kBlendAlpha = 3, kBlendLight = 4 };

enum PictureFlags : int {
  kPictureMasked = 1,
  kPictureFiltered = 2,
  kPictureDynamic = 8,
  kPictureDefault = -1,  // 3 once the screen is open
};

class Graphics {
 public:
  explicit Graphics(const Files& files);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Frame buffer of the given size, cleared to black; called when the
  // screen opens. Marks the screen open for the default picture flags.
  void ResetFrameBuffer(int width, int height);
  PixelView FrameBuffer();
  bool ScreenOpen() const;

  int GetScreenWidth() const;
  int GetScreenHeight() const;
  void SetClearColour(int r, int g, int b);
  void ClearScreen();

  // Pictures. null for a missing resource, undecodable data or a sheet that
  // holds fewer cells than asked.
  void SetMaskColour(int r, int g, int b);
  tImage LoadPicture(const Text& url, int flags);
  tImage LoadPictureStrip(const Text& url, int cellWidth, int cellHeight, int firstCell, int count,
                          int flags);
  void CentrePictureHandle(const tImage& picture);
  int GetPictureWidth(const tImage& picture) const;
  int GetPictureHeight(const tImage& picture) const;
  int GetPictureCells(const tImage& picture) const;
  tImage CreatePicture(int width, int height, int cells, int flags);
  // Copies the frame buffer as drawn so far, from its point (x, y), into the
  // cell as opaque texels.
  void CaptureScreenToPicture(const tImage& picture, int x, int y, int cell);
  // RGBA texel of a cell, for tests and the overlap test: 0xAARRGGBB.
  std::uint32_t GetPictureTexel(const tImage& picture, int cell, int x, int y) const;

  // Drawing state.
  void SetDrawScale(float sx, float sy);
  Scale GetDrawScale() const;
  void SetDrawColour(int r, int g, int b);
  Colour GetDrawColour() const;
  void SetDrawAlpha(float alpha);  // clamped to 0..1 when drawing
  float GetDrawAlpha() const;
  void SetBlendMode(int mode);
  int GetBlendMode() const;

  void DrawPicture(const tImage& picture, float x, float y, int cell);
  void FillRectangle(float x, float y, float width, float height);
  int TestPicturesOverlap(const tImage& a, float ax, float ay, int cellA, const tImage& b, float bx,
                          float by, int cellB) const;

  // The runtime's default text font: 8 x 16 cells.
  void DrawBitmapText(const Text& text, float x, float y);
  int MeasureTextWidth(const Text& text) const;
  int MeasureTextHeight(const Text& text) const;

  // Writes the frame buffer as an RGB PNG (tests and screenshots).
  bool SaveFrameBufferPng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes PNG bytes into straight RGBA (0xAARRGGBB); false on bad data.
bool DecodePng(const unsigned char* data, std::size_t size, std::vector<std::uint32_t>* rgba,
               int* width, int* height, bool* hasAlpha);
// Writes RGBA or RGB PNG; used by the tests and the frame grabs.
bool WritePng(const std::string& path, const std::uint32_t* argb, int width, int height, int pitch,
              bool withAlpha);

}  // namespace darts
