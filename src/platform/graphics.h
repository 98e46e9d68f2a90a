#pragma once
// The CPU renderer: pictures and picture strips held as RGBA texels, drawn
// into one 32-bit frame buffer with handle, scale, tint, alpha and a blend
// mode, plus filled rectangles, the overlap test, blank pictures, screen
// capture and the runtime's own 8 x 16 text font.

#include <cstdint>
#include <memory>
#include <string>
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
// picture), counted left to right, then down. Texels are straight (not
// premultiplied) RGBA.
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

// One strip for LoadPictureStrips: the arguments of LoadPictureStrip.
struct PictureStripRequest {
  Text url;
  int cellWidth = 0;
  int cellHeight = 0;
  int firstCell = 0;
  int count = 0;
  int flags = kPictureDefault;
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
  // holds fewer cells than asked. Flags: 1 masked (texels of the mask colour
  // in a picture without alpha become transparent; the colour in force at
  // load counts), 2 filtered (bilinear when scaled or at a fractional
  // position), 8 dynamic (no effect); any negative value is 3 once the
  // screen is open, 0 before. The mask colour starts black.
  void SetMaskColour(int r, int g, int b);
  tImage LoadPicture(const Text& url, int flags);
  tImage LoadPictureStrip(const Text& url, int cellWidth, int cellHeight, int firstCell, int count,
                          int flags);
  // Several strips at once, decoded side by side on the processor's cores;
  // each result is what LoadPictureStrip gives for its request.
  std::vector<tImage> LoadPictureStrips(const std::vector<PictureStripRequest>& requests);
  // Handle at (cell width / 2, cell height / 2); it starts at the top left.
  void CentrePictureHandle(const tImage& picture);
  // Cell size and number of cells; 0 for null.
  int GetPictureWidth(const tImage& picture) const;
  int GetPictureHeight(const tImage& picture) const;
  int GetPictureCells(const tImage& picture) const;
  // Blank (transparent) cells side by side; null for a size below 1.
  tImage CreatePicture(int width, int height, int cells, int flags);
  // Copies the frame buffer as drawn so far, from its point (x, y), into the
  // cell as opaque texels. Texels that fall off the frame buffer are kept.
  void CaptureScreenToPicture(const tImage& picture, int x, int y, int cell);
  // RGBA texel of a cell, for tests and the overlap test: 0xAARRGGBB.
  std::uint32_t GetPictureTexel(const tImage& picture, int cell, int x, int y) const;

  // Drawing state.
  void SetDrawScale(float sx, float sy);
  Scale GetDrawScale() const;
  void SetDrawColour(int r, int g, int b);
  // Puts back a colour read with GetDrawColour.
  void SetDrawColour(const Colour& colour);
  Colour GetDrawColour() const;
  void SetDrawAlpha(float alpha);  // clamped to 0..1 when drawing
  float GetDrawAlpha() const;
  void SetBlendMode(int mode);
  int GetBlendMode() const;

  // A draw covers the screen pixels whose centres fall inside the picture
  // placed with its handle at (x, y) and scaled about the handle. Each takes
  // the nearest texel, or for a filtered picture a bilinear sample of the
  // cell (clamped to its edges), so an unscaled draw at a whole-pixel
  // position copies texels exactly. Modes: 1 mask (texels of alpha at least
  // 128 drawn opaque, alpha ignored; also any unknown mode), 3 alpha
  // blending, 4 additive light. The tint multiplies texels by colour / 255.
  // A null picture or a cell out of range draws nothing.
  void DrawPicture(const tImage& picture, float x, float y, int cell);
  // The pixels whose centres lie in the rectangle, in the colour, alpha and
  // mode in force (mask: opaque). Nothing for a width or height below 0.
  void FillRectangle(float x, float y, float width, float height);
  // 1 when one pixel of the frame buffer is covered by texels of alpha at
  // least 128 of both cells, each placed as DrawPicture would at the draw
  // scale in force; texels are taken as unfiltered draws take them.
  int TestPicturesOverlap(const tImage& a, float ax, float ay, int cellA, const tImage& b, float bx,
                          float by, int cellB) const;

  // The runtime's default text font: 8 x 16 cells, the top-left corner of
  // the first at (x, y), in the colour, alpha and mode in force, unscaled.
  // Codes 33 to 126 have glyphs, the space and control codes are blank and
  // higher codes show a box.
  void DrawBitmapText(const Text& text, float x, float y);
  int MeasureTextWidth(const Text& text) const;
  int MeasureTextHeight(const Text& text) const;

  // Writes the frame buffer as an RGB PNG (tests and screenshots).
  bool SaveFrameBufferPng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes PNG bytes (any bit depth and colour type) into straight RGBA
// (0xAARRGGBB); false on bad or truncated data. hasAlpha tells whether the
// file had an alpha channel or a transparent colour.
bool DecodePng(const unsigned char* data, std::size_t size, std::vector<std::uint32_t>* rgba,
               int* width, int* height, bool* hasAlpha);
// Width x height from a PNG's header, when DecodePng could accept that
// size from a file this long; else 0. Reads nothing past the header.
std::size_t PngTexelCount(const unsigned char* data, std::size_t size);
// Encodes 0xAARRGGBB pixels as an 8-bit RGBA or RGB PNG into memory.
bool EncodePng(const std::uint32_t* argb, int width, int height, int pitch, bool withAlpha,
               std::vector<unsigned char>* out);
// Writes RGBA or RGB PNG; used by the tests and the frame grabs.
bool WritePng(const std::string& path, const std::uint32_t* argb, int width, int height, int pitch,
              bool withAlpha);

}  // namespace darts
