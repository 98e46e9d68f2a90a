#pragma once
// Shared pieces of the resource generator: canvases, PNG and WAV writers,
// the display typeface, the palette and a plain dartboard painter.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// A cairo ARGB32 canvas.
struct Canvas {
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_surface_t* surface;
  cairo_t* cr;
  int width;
  int height;
  // Straight (not premultiplied) 0xAARRGGBB texel.
  std::uint32_t Pixel(int x, int y) const;
  void Clear();  // fully transparent
};

enum class PngKind { kRgb, kRgba };

// Output folder, set once by main (defaults to "incbins").
void SetOutputRoot(const std::string& root);
// Full path of a file below the output root, e.g. "general/particle.png";
// creates the folders on the way.
std::string OutputPath(const std::string& relative);

// Writes the canvas as 8-bit non-interlaced PNG. RGB output drops alpha (the
// canvas should be opaque) and moves any pixel that equals one of the two
// mask colours, (255, 0, 255) or (0, 144, 128), by one step of blue so that
// no RGB picture is ever masked.
void SavePng(const Canvas& canvas, const std::string& relative, PngKind kind);
// The same from straight 0xAARRGGBB pixels.
void SavePixels(const std::vector<std::uint32_t>& argb, int width, int height,
                const std::string& relative, PngKind kind);

// Mono PCM WAV: 16-byte fmt chunk, then data; bits 8 (unsigned) or 16.
// samples are -1..1 and are clipped. extraChunk adds a LIST chunk after the
// data chunk.
void WriteWav(const std::string& relative, int rate, int bits, const std::vector<float>& samples,
              bool extraChunk);
void WriteBytes(const std::string& relative, const std::string& bytes);

// The one display typeface of the game (League Spartan Bold, from Debian's
// fonts-league-spartan); falls back to DejaVu Sans Bold.
void UseDisplayFont(cairo_t* cr, double size);
// A plain text face for small print (DejaVu Sans Bold).
void UseTextFont(cairo_t* cr, double size);
// Width of a text in the current font.
double TextWidth(cairo_t* cr, const std::string& text);
// Draws text centred on (cx, baseline y) with a dark outline of the given width.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double y, double outline,
                  double r, double g, double b);

// Palette of the game, as 0..1 components.
struct Rgb {
  double r, g, b;
};
namespace palette {
constexpr Rgb kBoardBlack{0.07, 0.07, 0.07};
constexpr Rgb kBoardCream{0.93, 0.88, 0.74};
constexpr Rgb kBoardRed{0.80, 0.10, 0.12};
constexpr Rgb kBoardGreen{0.05, 0.55, 0.25};
constexpr Rgb kWire{0.78, 0.80, 0.82};
constexpr Rgb kOutline{0.08, 0.06, 0.05};
constexpr Rgb kGlowOrange{1.0, 0.55, 0.10};
constexpr Rgb kBrick{0.55, 0.22, 0.15};
constexpr Rgb kWood{0.30, 0.18, 0.10};
constexpr Rgb kLamp{1.0, 0.85, 0.55};
}  // namespace palette
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// For pictures drawn in mask mode: texels at least half covered become
// opaque, their colour composited over the backdrop so that the edge still
// looks smooth against it; the rest become fully transparent.
void HardenOver(Canvas& c, Rgb backdrop);
// Makes every texel opaque by compositing the canvas over a colour (for
// RGB pictures).
void FlattenOver(Canvas& c, Rgb backdrop);

// Sector numbers clockwise from the top, as on every board of the game.
extern const int kBoardNumbers[20];

// A simple face-on board in the tournament colours, centre (cx, cy), outer
// radius r (the number ring's edge); for small pictures such as buttons.
void DrawSimpleBoard(cairo_t* cr, double cx, double cy, double r, bool withNumbers);

}  // namespace resgen
