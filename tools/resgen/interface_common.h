#pragma once
// Drawing helpers shared by the interface pictures: a repeatable random
// source, blur and hard-edge passes on canvases, the pub's brick wall and
// wood, framed panels, display lettering with outline and glow, the title
// logo and the little cartoon thrower of the round buttons.

#include <cmath>
#include <cstdint>
#include <string>

#include "common.h"

namespace resgen {
namespace ui {

// Small repeatable random source, so every run writes the same pixels.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  std::uint32_t Bits();
  double Unit();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Bits() % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::uint32_t state_;
};

// Flat colours that widgets painted on their own backgrounds must match.
namespace colours {
constexpr Rgb kOptionsPanel{0.105, 0.082, 0.072};  // right-hand panels of the options screen
constexpr Rgb kPlayerRow{0.125, 0.098, 0.086};     // player rows of the options screen
constexpr Rgb kDialogPanel{0.23, 0.10, 0.085};     // the player dialog's leather face
constexpr Rgb kGlowField{0.035, 0.028, 0.025};     // dark fields under glow lettering
}  // namespace colours

// Degrees to radians.
inline double Rad(double deg) { return deg * M_PI / 180.0; }

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Box blur of the whole canvas, three passes (close to a Gaussian).
void Blur(Canvas& c, int radius);

// Fades alpha to zero over the outer margin pixels, so soft pictures never
// show a hard border when they are scaled up.
void FadeEdges(Canvas& c, int margin);

// Adds luminance grain of the given strength (0..1) inside a rectangle.
void Grain(Canvas& c, Rng& rng, double strength, int x0, int y0, int w, int h);

// A brick wall filling (x, y, w, h) of the canvas: bricks of varied warm reds
// in dark mortar, each with a little shading and grain.
void BrickWall(Canvas& c, int x, int y, int w, int h, std::uint32_t seed, double brightness);

// Warm lamp light: an additive radial glow centred on (cx, cy).
void LampGlow(cairo_t* cr, double cx, double cy, double radius, double strength);
// Darkens towards the edges of a w x h area.
void Vignette(cairo_t* cr, double w, double h, double strength);

// Planks of dark varnished wood filling a rectangle.
void WoodPlanks(Canvas& c, double x, double y, double w, double h, bool vertical,
                std::uint32_t seed, double brightness);

// A wooden frame of the given width around (x, y, w, h), the outer corner
// radius r; the inside is left untouched.
void WoodFrame(Canvas& c, double x, double y, double w, double h, double r, double width,
               std::uint32_t seed);

// Display lettering: gradient fill (top to bottom), dark outline, optional
// coloured glow and drop shadow. (cx, baseline) is the centre of the ink
// horizontally and the text's baseline.
struct LetterStyle {
  double size = 40;
  Rgb top{1.0, 0.95, 0.80};
  Rgb bottom{0.96, 0.72, 0.32};
  double outline = 3;
  Rgb outlineColour = palette::kOutline;
  Rgb glow = palette::kGlowOrange;
  double glowRadius = 0;  // 0: none
  double glowStrength = 0.8;
  double shadow = 0;   // offset of the drop shadow, 0: none
  double squeeze = 1;  // horizontal scale of the letters about cx (outline unscaled)
};
void Lettering(Canvas& c, const std::string& text, double cx, double baseline,
               const LetterStyle& style);

// The game's title logo "Quillarby" filling a w x h canvas area at (x, y)
// (drawn for 594 x 371, scaled to the area).
void TitleLogo(Canvas& c, double x, double y, double w, double h);

// A dart with its tip at (0, 0) and its body along +x (so it flies towards
// -x), length len, in the current cairo transform.
void DartShape(cairo_t* cr, double len, Rgb flight, Rgb barrel);

// The little cartoon player of the round buttons. (x, y) is the point
// between the feet; h the standing height. pose picks the moment of the
// throw: 0 ready, 1 and 2 wind-up, 3 release, 4 to 7 follow-through while
// the dart flies, 8 to 10 cheering, 11 settling.
void Thrower(cairo_t* cr, double x, double y, double h, int pose, Rgb shirt);

}  // namespace ui
}  // namespace resgen
