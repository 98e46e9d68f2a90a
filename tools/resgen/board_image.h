#pragma once
// Floating-point pictures for the board art: per-pixel painting, blur, noise,
// and the round trip through cairo canvases.

#include <cstdint>
#include <string>
#include <vector>

#include "common.h"

namespace resgen {

// Straight (not premultiplied) colour, components 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Colour Opaque(Rgb c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f};
}
inline Rgb Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Linear blend of two colours, alpha included; t = 0 gives a.
Colour Mix(const Colour& a, const Colour& b, double t);
// Multiplies the colour components (not alpha) by f.
Colour Scaled(const Colour& c, double f);
// a drawn over b with a's alpha (straight colours, result straight).
Colour Over(const Colour& a, const Colour& b);

struct Picture {
  Picture(int w, int h);
  int width;
  int height;
  std::vector<Colour> px;
  Colour& At(int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; }
  const Colour& At(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a canvas into a picture (unpremultiplied).
Picture FromCanvas(const Canvas& canvas);
// Writes a picture into a canvas of the same size (premultiplied), replacing
// what the canvas held.
void ToCanvas(const Picture& picture, Canvas& canvas);
// Saves with rounding and a little ordered dither (dither 0 for none), so
// smooth gradients do not band in 8 bits.
void SavePicture(const Picture& picture, const std::string& relative, PngKind kind, double dither);
// Gaussian-like blur (three box passes) of the premultiplied colours.
void BlurPicture(Picture& picture, int radius);

// Deterministic hash noise in [0, 1) for a lattice point.
double HashNoise(int x, int y, int seed);
// Smooth value noise in [0, 1) at a real position.
double SmoothNoise(double x, double y, int seed);
// Sum of a few octaves of SmoothNoise, in [0, 1).
double FractalNoise(double x, double y, int seed, int octaves);

}  // namespace resgen
