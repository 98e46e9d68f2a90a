// Pixel tests of the CPU renderer: every picture is built here, encoded as a
// PNG, registered as an embedded file and loaded through the runtime's
// "incbin::" path, as the game loads its own.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace darts {
namespace {

using u32 = std::uint32_t;

// Eight hex digits and the terminator take 9 of the 16 bytes, so a pixel prints whole in failure
// messages, with its alpha digits first. The cast matches what %X expects, whatever type stands
// behind std::uint32_t.
std::string Hex(u32 v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v));
  return buf;
}

// Shifts are 24 for alpha, 16 for red, 8 for green and 0 for blue: Channel(0xFFC08040, 16) is 192.
// The result is a signed int so that callers can subtract two channels without wrapping round.
int Channel(u32 p, int shift) { return static_cast<int>((p >> shift) & 255u); }

// Each channel within tolerance.
::testing::AssertionResult Near(u32 got, u32 want, int tolerance) {
  // Alpha is compared like the colours, so a pixel that lost its opacity fails even when its
  // colour is right. The first channel out of range ends the check, and the message shows both
  // whole pixels.
  for (int shift : {0, 8, 16, 24}) {
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance) {
      return ::testing::AssertionFailure()
             << "got " << Hex(got) << ", want " << Hex(want) << " +-" << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

struct tRect {
  int x0, y0, x1, y1;  // end exclusive; all 0 when empty
  bool operator==(const tRect& o) const {
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
  bool operator!=(const tRect& o) const { return !(*this == o); }
};

// googletest prints a tRect through this operator when a comparison fails. It gives the x range
// first and then the y range, while the fields and initialisers run x0, y0, x1, y1.
std::ostream& operator<<(std::ostream& os, const tRect& r) {
  return os << "[" << r.x0 << ".." << r.x1 << ") x [" << r.y0 << ".." << r.y1 << ")";
}

// Shared fixture: a 64 x 48 frame, helpers that build and load pictures, and helpers that read the
// frame back. googletest makes a new object for each test, so the drawing state and registered
// names of one test never reach another.
class GraphicsTest : public ::testing::Test {
 protected:
  // The frame is opened here, before a test body or SetUp runs, so pictures loaded with flags -1
  // get the defaults that hold once a screen is open. The 64 x 48 size is repeated as plain
  // numbers in many expected values below.
  GraphicsTest() : gfx_(files_) { gfx_.ResetFrameBuffer(64, 48); }

  // Registers the pixels as a PNG under a fresh name and gives its URL.
  Text Register(const std::vector<u32>& argb, int w, int h, bool withAlpha) {
    // The PNG is encoded straight into its final place in blobs_, because the registration takes a
    // pointer and a size. Appending to a deque leaves references to the earlier elements valid.
    blobs_.emplace_back();
    EXPECT_TRUE(EncodePng(argb.data(), w, h, w, withAlpha, &blobs_.back()));
    return RegisterBytes(blobs_.back());
  }
  // The caller must keep the bytes alive and unchanged while pictures are still loaded from them.
  // The file is registered under its bare name, while the URL handed back carries the "incbin::"
  // prefix; the counter makes pic0.png, pic1.png and so on, so no name is used twice in a test.
  Text RegisterBytes(const std::vector<unsigned char>& bytes) {
    const Text name = FromLatin1("pic" + std::to_string(names_++) + ".png");
    EXPECT_TRUE(files_.RegisterEmbeddedFile(name, bytes.data(), bytes.size()));
    return FromLatin1("incbin::") + name;
  }
  // A failed load is not reported here: the picture just comes back null. Tests for which that
  // would hide the real error assert it themselves.
  tImage Load(const std::vector<u32>& argb, int w, int h, bool withAlpha, int flags) {
    return gfx_.LoadPicture(Register(argb, w, h, withAlpha), flags);
  }
  // The PNG is written with an alpha channel, so the mask colour never clears a solid picture,
  // whatever the flags. The cast makes the multiplication run in size_t.
  tImage Solid(int w, int h, u32 colour, int flags) {
    return Load(std::vector<u32>(static_cast<std::size_t>(w) * h, colour), w, h, true, flags);
  }

  // The alpha of the colour is dropped, since SetClearColour takes three channels and the frame is
  // opaque. Pass colours with alpha 0xFF if the same value is later compared with pixels, as
  // Changed does.
  void Clear(u32 colour) {
    gfx_.SetClearColour(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0));
    gfx_.ClearScreen();
  }
  // The pitch counts pixels, not bytes. Nothing checks the range, so x and y must lie inside the
  // frame.
  u32 At(int x, int y) {
    const PixelView v = gfx_.FrameBuffer();
    return v.pixels[static_cast<std::size_t>(y) * v.pitch + x];
  }
  // Returns a copy, so that a frame can be kept while later draws overwrite the buffer. It takes
  // pitch times height pixels; tests that index it with y * 64 + x count on the pitch being equal
  // to the width.
  std::vector<u32> Frame() {
    const PixelView v = gfx_.FrameBuffer();
    return std::vector<u32>(v.pixels, v.pixels + static_cast<std::size_t>(v.pitch) * v.height);
  }
  // Bounding box of the pixels that differ from the background.
  tRect Changed(u32 background) {
    const PixelView v = gfx_.FrameBuffer();
    // Starts as an inside-out box, so the first differing pixel sets all four sides: a single one
    // at (5, 7) gives {5, 7, 6, 8}. A pixel drawn in exactly the background colour does not count
    // as changed.
    tRect r{v.width, v.height, 0, 0};
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        if (At(x, y) == background) continue;
        r.x0 = std::min(r.x0, x);
        r.y0 = std::min(r.y0, y);
        r.x1 = std::max(r.x1, x + 1);
        r.y1 = std::max(r.y1, y + 1);
      }
    }
    // Any differing pixel makes x1 at least 1, so 0 means that none was found. The inside-out
    // start value is then replaced by the all-zero rectangle the tests compare with.
    if (r.x1 == 0) r = {0, 0, 0, 0};
    return r;
  }

  // files_ has to stay above gfx_: members are built in the order declared, and the constructor
  // passes files_ to gfx_. They are destroyed in reverse, so gfx_ goes first, while the files and
  // their bytes still exist.
  Files files_;
  std::deque<std::vector<unsigned char>> blobs_;  // registered bytes must outlive the loads
  int names_ = 0;
  Graphics gfx_;
};

// ---------------------------------------------------------------- blending

struct tBlendCase {
  // One draw of a uniform picture: texel is straight ARGB as stored in the PNG, tint and alpha are
  // the draw state, and expected is the pixel left on the background, each channel within
  // tolerance.
  const char* name;
  int mode;
  u32 texel;
  Colour tint;
  float alpha;
  u32 background;
  u32 expected;
  int tolerance;
};

// googletest finds this overload by argument lookup and prints the case's name in place of a dump
// of the struct's bytes. The PrintTo functions further down do the same.
void PrintTo(const tBlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public GraphicsTest, public ::testing::WithParamInterface<tBlendCase> {};

constexpr u32 kBack = 0xFF204060u;   // (32, 64, 96)
constexpr u32 kTexel = 0xFFC08040u;  // (192, 128, 64)

// Mode 1 is mask, 3 alpha and 4 add. AlphaHalf averages texel and background: (192 + 32) / 2 = 112
// = 0x70 in red. AddTexelHalf gives 32 + 96 = 128 in red. MaskTinted scales green by its tint, 128
// * 128 / 255 = 64 = 0x40. AddSaturates stops 240 + 32 at 255. Mask mode draws texel alpha 0x80
// and skips 0x7F. Half blends get a tolerance of 1 for rounding; the others must be exact.
const tBlendCase kBlendCases[] = {
    {"MaskOpaque", 1, kTexel, {255, 255, 255}, 1.0f, kBack, kTexel, 0},
    {"MaskIgnoresAlpha", 1, kTexel, {255, 255, 255}, 0.25f, kBack, kTexel, 0},
    {"MaskHalfAlphaDrawnOpaque", 1, 0x80C08040u, {255, 255, 255}, 1.0f, kBack, kTexel, 0},
    {"MaskBelowHalfSkipped", 1, 0x7FC08040u, {255, 255, 255}, 1.0f, kBack, kBack, 0},
    {"MaskTinted", 1, kTexel, {255, 128, 0}, 1.0f, kBack, 0xFFC04000u, 0},
    {"UnknownModeActsAsMask", 7, 0x90C08040u, {255, 255, 255}, 0.5f, kBack, kTexel, 0},
    {"AlphaOpaque", 3, kTexel, {255, 255, 255}, 1.0f, kBack, kTexel, 0},
    {"AlphaHalf", 3, kTexel, {255, 255, 255}, 0.5f, kBack, 0xFF706050u, 1},
    {"AlphaNegativeClampedToZero", 3, kTexel, {255, 255, 255}, -0.5f, kBack, kBack, 0},
    {"AlphaAboveOneClamped", 3, kTexel, {255, 255, 255}, 3.0f, kBack, kTexel, 0},
    {"AlphaTexelHalf", 3, 0x80C08040u, {255, 255, 255}, 1.0f, kBack, 0xFF706050u, 1},
    {"AlphaTransparentTexel", 3, 0x00C08040u, {255, 255, 255}, 1.0f, kBack, kBack, 0},
    {"AlphaTinted", 3, kTexel, {0, 255, 255}, 1.0f, kBack, 0xFF008040u, 0},
    {"AlphaTintedHalf", 3, kTexel, {128, 128, 128}, 0.5f, kBack, 0xFF404040u, 1},
    {"AddOpaque", 4, kTexel, {255, 255, 255}, 1.0f, kBack, 0xFFE0C0A0u, 0},
    {"AddSaturates", 4, 0xFFF0F010u, {255, 255, 255}, 1.0f, kBack, 0xFFFFFF70u, 0},
    {"AddTexelHalf", 4, 0x80C08040u, {255, 255, 255}, 1.0f, kBack, 0xFF808080u, 1},
    {"AddDrawAlphaHalf", 4, kTexel, {255, 255, 255}, 0.5f, kBack, 0xFF808080u, 1},
    {"AddTinted", 4, kTexel, {255, 0, 0}, 1.0f, kBack, 0xFFE04060u, 0},
    {"AddNegativeAlpha", 4, kTexel, {255, 255, 255}, -1.0f, kBack, kBack, 0},
    {"TintOutOfRangeClamped", 3, kTexel, {300, -20, 255}, 1.0f, kBack, 0xFFC00040u, 0},
};

TEST_P(BlendTest, OneTexelOnAKnownBackground) {
  const tBlendCase& c = GetParam();
  // A uniform picture gives the same pixel unfiltered, filtered, and scaled
  // and filtered (where the bilinear path blends).
  struct {
    int flags;
    float scale;
  } ways[] = {{0, 1}, {2, 1}, {0, 2}, {2, 2}};
  for (const auto& way : ways) {
    SCOPED_TRACE(::testing::Message() << "flags " << way.flags << " scale " << way.scale);
    tImage pic = Solid(3, 3, c.texel, way.flags);
    // Stops the case here, as a null picture draws nothing and the pixel checks below would then
    // give misleading failures.
    ASSERT_NE(pic, nullptr);
    Clear(c.background);
    gfx_.SetBlendMode(c.mode);
    gfx_.SetDrawColour(c.tint.r, c.tint.g, c.tint.b);
    gfx_.SetDrawAlpha(c.alpha);
    gfx_.SetDrawScale(way.scale, way.scale);
    gfx_.DrawPicture(pic, 10, 20, 0);
    // First column right of the picture: 13 at scale 1, 16 at scale 2. The picture starts at y 20,
    // ten more than its x, so row end + 9 is its last row and end + 10 the first row below it. The
    // checks thus touch both ends of the diagonal and the background just outside each side.
    const int end = 10 + static_cast<int>(3 * way.scale);
    EXPECT_TRUE(Near(At(11, 21), c.expected, c.tolerance));
    EXPECT_TRUE(Near(At(end - 1, end + 9), c.expected, c.tolerance));
    EXPECT_EQ(At(9, 21), c.background);
    EXPECT_EQ(At(end, 21), c.background);
    EXPECT_EQ(At(11, 19), c.background);
    EXPECT_EQ(At(11, end + 10), c.background);
  }
}

// A fill has no texel alpha: it runs the cases of opaque texels only.
class FillBlendTest : public BlendTest {};

// Keeps the cases whose texel alpha is 255. The table is filtered rather than copied, so a new
// opaque case is run by the fill test as well.
std::vector<tBlendCase> OpaqueTexelCases() {
  std::vector<tBlendCase> cases;
  for (const tBlendCase& c : kBlendCases) {
    if (c.texel >> 24 == 255u) cases.push_back(c);
  }
  return cases;
}

// The fill colour is worked out here as texel times tint over 255, with the tint clamped first: a
// tint of 300 would otherwise turn red 192 into 225. The three channels are the arguments of one
// SetDrawColour call, so the draw alpha is the only part of the case left for the renderer to
// blend.
TEST_P(FillBlendTest, FillRectangleInTheSameMode) {
  const tBlendCase& c = GetParam();
  Clear(c.background);
  gfx_.SetBlendMode(c.mode);
  // A fill in the colour the tinted texel has.
  gfx_.SetDrawColour(Channel(c.texel, 16) * std::clamp(c.tint.r, 0, 255) / 255,
                     Channel(c.texel, 8) * std::clamp(c.tint.g, 0, 255) / 255,
                     Channel(c.texel, 0) * std::clamp(c.tint.b, 0, 255) / 255);
  gfx_.SetDrawAlpha(c.alpha);
  gfx_.FillRectangle(10, 20, 3, 3);
  // One more step of tolerance than the picture test allows, because the fill colour was already
  // cut to a whole number by the integer division before the renderer blends it.
  EXPECT_TRUE(Near(At(11, 21), c.expected, c.tolerance + 1));
  EXPECT_EQ(At(9, 21), c.background);
  EXPECT_EQ(At(13, 23), c.background);
}

// The lambda turns the case name into part of the test's name, so names must be unique within a
// table and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, BlendTest, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });
// FillBlendTest inherits its parameter type from BlendTest, but as a suite of its own it runs its
// own TEST_P and does not repeat the picture test.
INSTANTIATE_TEST_SUITE_P(Modes, FillBlendTest, ::testing::ValuesIn(OpaqueTexelCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, FrameBufferStaysOpaqueInEveryMode) {
  tImage pic = Solid(4, 4, 0x40FFFFFFu, 2);
  Clear(0xFF000000u);
  // The frame is not cleared between modes, so each draw lands on the result of the one before. At
  // texel alpha 0x40, mask mode skips the picture, while alpha and add mode really blend it. The
  // fractional scale and positions lead away from plain copying.
  for (int mode : {1, 3, 4}) {
    gfx_.SetBlendMode(mode);
    gfx_.SetDrawScale(1.7f, 2.3f);
    gfx_.DrawPicture(pic, 3.3f, 4.6f, 0);
    gfx_.FillRectangle(20.2f, 1.5f, 5, 5);
  }
  for (u32 p : Frame()) ASSERT_EQ(p >> 24, 255u) << Hex(p);
}

// ---------------------------------------------------------------- placement

struct tPlaceCase {
  // A picture of w x h texels, its handle either at the top left or centred, drawn at (x, y) with
  // scale (sx, sy). covered is the box of changed pixels after clipping to 64 x 48, all zero when
  // nothing lands.
  const char* name;
  int w, h;
  bool centred;
  float sx, sy;
  float x, y;
  tRect covered;
};

void PrintTo(const tPlaceCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public GraphicsTest, public ::testing::WithParamInterface<tPlaceCase> {};

// A pixel is covered when its centre lies at or after the start edge and before the end edge. With
// x 10.5 and width 4 the edges are 10.5 and 14.5: pixel 10 has its centre on the start and counts,
// pixel 14 has its centre on the end and does not. In CentreOddSizeRoundsHandleDown the handle is
// 5 / 2 = 2, so the picture starts at 10 - 2 = 8.
const tPlaceCase kPlaceCases[] = {
    {"TopLeftUnscaled", 4, 4, false, 1, 1, 10, 10, {10, 10, 14, 14}},
    {"TopLeftScaled", 4, 4, false, 2, 2, 10, 10, {10, 10, 18, 18}},
    {"CentreScaled", 4, 4, true, 2, 2, 20, 20, {16, 16, 24, 24}},
    {"CentreStretched", 4, 4, true, 3, 0.5f, 30, 20, {24, 19, 36, 21}},
    {"CentreOddSizeRoundsHandleDown", 5, 5, true, 1, 1, 10, 10, {8, 8, 13, 13}},
    {"CentreFiveTimes", 16, 16, true, 5, 5, 40, 24, {0, 0, 64, 48}},
    {"FractionalBelowHalfRoundsDown", 4, 4, false, 1, 1, 10.4f, 10.4f, {10, 10, 14, 14}},
    {"FractionalAboveHalfRoundsUp", 4, 4, false, 1, 1, 10.6f, 10.6f, {11, 11, 15, 15}},
    {"ExactHalfTakesThePixelWhoseCentreIsOnTheEdge",
     4,
     4,
     false,
     1,
     1,
     10.5f,
     9.5f,
     {10, 9, 14, 13}},
    {"ScaledEdgeOnAPixelCentre", 4, 4, false, 1.5f, 1, 2.5f, 0, {2, 0, 8, 4}},
    {"MirroredAboutHandle", 4, 4, false, -1, 1, 10, 10, {6, 10, 10, 14}},
    {"ClippedAtTopLeft", 4, 4, false, 3, 3, -5, -7, {0, 0, 7, 5}},
    {"ClippedAtBottomRight", 4, 4, true, 2, 2, 63, 47, {59, 43, 64, 48}},
    {"Offscreen", 4, 4, false, 1, 1, 64, 10, {0, 0, 0, 0}},
};

TEST_P(PlacementTest, CoversThePixelsWhoseCentresLieInside) {
  const tPlaceCase& c = GetParam();
  // Every blend mode clips alike: each has its own path through the spans.
  for (int flags : {0, 2}) {
    tImage pic = Solid(c.w, c.h, 0xFFFF0000u, flags);
    // The handle belongs to the picture, so it is set once after each load and then holds for all
    // three modes.
    if (c.centred) gfx_.CentrePictureHandle(pic);
    for (int mode : {1, 3, 4}) {
      SCOPED_TRACE(::testing::Message() << "flags " << flags << " mode " << mode);
      Clear(0xFF000000u);
      gfx_.SetBlendMode(mode);
      gfx_.SetDrawScale(c.sx, c.sy);
      gfx_.DrawPicture(pic, c.x, c.y, 0);
      EXPECT_EQ(Changed(0xFF000000u), c.covered);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PlacementTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A draw that runs off the frame shows, on the frame, exactly what the same
// draw shows where nothing clips it: the same draw into a frame with a margin
// of 64 x 48 on every side, moved by the margin, is the reference.
struct tClipCase {
  // The same draw is made twice, clipped and whole, so a case holds no expected pixels. Flag 2
  // asks for filtering, which also decides how exact the comparison is.
  const char* name;
  bool centred;
  float sx, sy;
  float x, y;
  int flags;
};

void PrintTo(const tClipCase& c, std::ostream* os) { *os << c.name; }

class ClipTest : public GraphicsTest, public ::testing::WithParamInterface<tClipCase> {};

const tClipCase kClipCases[] = {
    {"LeftUnscaled", false, 1, 1, -3, 10, 0},
    {"LeftUnscaledFiltered", false, 1, 1, -3, 10, 2},
    {"TopLeftFractionalFiltered", false, 1, 1, -2.25f, -3.75f, 2},
    {"BottomRightFractional", false, 1, 1, 60.5f, 44.25f, 0},
    {"BottomRightFractionalFiltered", false, 1, 1, 60.5f, 44.25f, 2},
    {"CentredScaledTopRight", true, 3, 3, 62.75f, 1.5f, 2},
    {"CentredScaledTopRightNearest", true, 3, 3, 62.75f, 1.5f, 0},
    {"StretchedLeft", false, 2.5f, 0.75f, -9.5f, 20, 2},
    {"ShrunkBottom", false, 0.5f, 0.5f, 20, 45.25f, 2},
    {"CoversTheWholeFrame", true, 20, 20, 30.25f, 20.5f, 2},
    {"CoversTheWholeFrameNearest", true, 20, 20, 30.25f, 20.5f, 0},
    {"MirroredLeft", false, -2, 1, 3.5f, 5, 0},
};

TEST_P(ClipTest, ClippingKeepsThePixelsOfTheWholeDraw) {
  const tClipCase& c = GetParam();
  // Two cells of 8 x 6, every texel different, some translucent or clear;
  // cell 1 is drawn, so that clamping to the cell counts too.
  std::vector<u32> sheet(16 * 6);
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    // In each run of five texels one is clear, one has alpha 0x60 and three are opaque. Mask mode
    // therefore skips some texels, and alpha and add mode have partial alphas to blend.
    const u32 alpha = i % 5 == 0 ? 0x00u : (i % 5 == 1 ? 0x60u : 0xFFu);
    sheet[i] = alpha << 24 | (u32(i * 2654435761u) >> 8 & 0xFFFFFFu);
  }
  const Text url = Register(sheet, 16, 6, true);
  // A second renderer on the same files loads the same PNG by the same URL. Its frame is 192 x
  // 144: the normal frame in the middle, with one frame's width or height on each side.
  Graphics whole(files_);
  whole.ResetFrameBuffer(3 * 64, 3 * 48);
  tImage clipped = gfx_.LoadPictureStrip(url, 8, 6, 0, 2, c.flags);
  tImage reference = whole.LoadPictureStrip(url, 8, 6, 0, 2, c.flags);
  if (c.centred) {
    gfx_.CentrePictureHandle(clipped);
    whole.CentrePictureHandle(reference);
  }
  // Bilinear weights may round a step apart when the pixel runs start at
  // other columns.
  const int tolerance = (c.flags & 2) ? 1 : 0;
  for (int mode : {1, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    // Both renderers get the full drawing state, as any difference in it would look like a
    // clipping error. The clear colour (40, 80, 120) is the 0xFF285078 that the pixel count below
    // compares with.
    for (Graphics* g : {&gfx_, &whole}) {
      g->SetClearColour(40, 80, 120);
      g->ClearScreen();
      g->SetBlendMode(mode);
      g->SetDrawColour(200, 150, 100);
      g->SetDrawAlpha(0.7f);
      g->SetDrawScale(c.sx, c.sy);
    }
    gfx_.DrawPicture(clipped, c.x, c.y, 1);
    // Moving the draw by whole pixels, 64 and 48, keeps its fractional part, so both draws sample
    // the texels at the same places. Frame pixel (x, y) matches reference pixel (x + 64, y + 48).
    whole.DrawPicture(reference, c.x + 64, c.y + 48, 1);
    const PixelView w = whole.FrameBuffer();
    int drawn = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const u32 want = w.pixels[static_cast<std::size_t>(y + 48) * w.pitch + x + 64];
        ASSERT_TRUE(Near(At(x, y), want, tolerance)) << x << "," << y;
        drawn += At(x, y) != 0xFF285078u;
      }
    }
    // Without this a case would also pass when neither renderer drew anything, since two empty
    // backgrounds match.
    EXPECT_GT(drawn, 0) << "the draw does not reach the frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ClipTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, ScaleMapsTexelsAboutTheHandle) {
  // Four texels in a row; scale 2 about the centre handle (2, 0).
  const std::vector<u32> row = {0xFF000011u, 0xFF000022u, 0xFF000033u, 0xFF000044u};
  tImage pic = Load(row, 4, 1, true, 0);
  gfx_.CentrePictureHandle(pic);
  Clear(0xFF000000u);
  gfx_.SetDrawScale(2, 1);
  // The handle is texel 2, so the picture starts at 20 - 2 * 2 = 16 and each texel fills two
  // pixels: texel 0 takes 16 and 17, and texel 2 takes 20 and 21.
  gfx_.DrawPicture(pic, 20, 5, 0);
  const u32 expected[] = {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(16 + i, 5), 0xFF000000u | expected[i]) << i;
  // The handle texel (2) starts exactly at the handle's screen position.
  EXPECT_EQ(At(20, 5), 0xFF000033u);
}

TEST_F(GraphicsTest, HandleStaysPutWhileTheScaleChanges) {
  // As in the splash: a centred picture shrinking onto one point keeps its
  // centre texel on that point.
  std::vector<u32> texels(9 * 9, 0xFF0000FFu);
  // The handle of a 9 x 9 picture is 9 / 2 = 4 on both axes, which is this white texel. At scale s
  // it spans 32 to 32 + s, so the centre of pixel 32, at 32.5, stays inside it even at scale 1.
  texels[4 * 9 + 4] = 0xFFFFFFFFu;
  tImage pic = Load(texels, 9, 9, true, 0);
  gfx_.CentrePictureHandle(pic);
  for (float s : {11.5f, 5.0f, 3.0f, 1.5f, 1.0f}) {
    SCOPED_TRACE(s);
    Clear(0xFF000000u);
    gfx_.SetDrawScale(s, s);
    gfx_.DrawPicture(pic, 32, 24, 0);
    EXPECT_EQ(At(32, 24), 0xFFFFFFFFu);
  }
}

// ---------------------------------------------------------------- filtering

TEST_F(GraphicsTest, FilteredUnscaledWholePixelDrawIsAnExactCopy) {
  std::vector<u32> texels(7 * 5);
  // Steps of 37, 91, 13 and 151 modulo 256 spread the channels widely, so the 35 texels include
  // alphas on both sides of 128 and colours brighter than their alpha.
  for (std::size_t i = 0; i < texels.size(); ++i) {
    texels[i] = (u32(i * 37 % 256) << 24) | (u32(i * 91 % 256) << 16) | (u32(i * 13 % 256) << 8) |
                u32(i * 151 % 256);
  }
  tImage plain = Load(texels, 7, 5, true, 0);
  tImage filtered = Load(texels, 7, 5, true, 2);
  for (int mode : {1, 3, 4}) {
    SCOPED_TRACE(mode);
    gfx_.SetBlendMode(mode);
    Clear(0xFF336699u);
    gfx_.DrawPicture(plain, 9, 4, 0);
    const std::vector<u32> a = Frame();
    Clear(0xFF336699u);
    gfx_.DrawPicture(filtered, 9, 4, 0);
    EXPECT_EQ(Frame(), a);
  }
  // In mask mode the opaque texels land unchanged.
  gfx_.SetBlendMode(1);
  Clear(0xFF000000u);
  gfx_.DrawPicture(filtered, 9, 4, 0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const u32 t = texels[y * 7 + x];
      // Texels below alpha 128 are skipped in mask mode and are not checked here. The others must
      // show the colour stored in the PNG, unchanged by the texel's alpha, on an opaque pixel.
      if (t >> 24 >= 128u) {
        EXPECT_EQ(At(9 + x, 4 + y), t | 0xFF000000u) << x << "," << y;
      }
    }
  }
}

TEST_F(GraphicsTest, ScalingBlendsBetweenTexelsWhenFiltered) {
  const std::vector<u32> texels = {0xFF000000u, 0xFFFFFFFFu};
  tImage filtered = Load(texels, 2, 1, true, 2);
  tImage plain = Load(texels, 2, 1, true, 0);
  gfx_.SetDrawScale(4, 1);
  // The blue background equals none of the expected greys, so a pixel the draw fails to cover
  // cannot pass as black or white.
  Clear(0xFF0000FFu);
  gfx_.DrawPicture(filtered, 0, 0, 0);
  // Samples at the pixel centres: 1/8, 3/8, 5/8 ... of a texel, edges clamped.
  const int grey[] = {0, 0, 32, 96, 159, 223, 255, 255};
  // Pixel i samples at (i + 0.5) / 4 - 0.5, counted in texels from the centre of texel 0. Pixel 2
  // gives 0.125, and 0.125 * 255 is about 32; pixel 4 gives 0.625, about 159. Pixels 0 and 1 fall
  // below 0 and pixels 6 and 7 above 1, so they are clamped to pure black and white.
  for (int i = 0; i < 8; ++i) {
    const u32 g = u32(grey[i]);
    EXPECT_TRUE(Near(At(i, 0), 0xFF000000u | g << 16 | g << 8 | g, 1)) << i;
  }
  Clear(0xFF0000FFu);
  gfx_.DrawPicture(plain, 0, 0, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(i, 0), i < 4 ? 0xFF000000u : 0xFFFFFFFFu) << i;
}

TEST_F(GraphicsTest, FractionalPositionBlendsWhenFilteredAndSnapsWhenNot) {
  const std::vector<u32> texels = {0xFF000000u, 0xFFFFFFFFu};
  tImage filtered = Load(texels, 2, 1, true, 2);
  tImage plain = Load(texels, 2, 1, true, 0);
  Clear(0xFF0000FFu);
  gfx_.DrawPicture(filtered, 10.25f, 0, 0);
  // Pixel 10 samples a quarter texel left of texel 0's centre: clamped
  // black; pixel 11 three quarters of the way from black to white; pixel 12's
  // centre lies past the picture.
  EXPECT_TRUE(Near(At(10, 0), 0xFF000000u, 1));
  EXPECT_TRUE(Near(At(11, 0), 0xFFBFBFBFu, 1));
  EXPECT_EQ(At(12, 0), 0xFF0000FFu);
  Clear(0xFF0000FFu);
  gfx_.DrawPicture(plain, 10.25f, 0, 0);
  // Unfiltered, a pixel takes the texel its centre falls in: 10.5 - 10.25 = 0.25 lies in texel 0
  // and 11.5 - 10.25 = 1.25 in texel 1. No grey can appear.
  EXPECT_EQ(At(10, 0), 0xFF000000u);
  EXPECT_EQ(At(11, 0), 0xFFFFFFFFu);
}

TEST_F(GraphicsTest, NeighbouringCellsNeverBleedIn) {
  // Cells of 3 x 3 in a 2 x 2 sheet: red, green / blue, white.
  const u32 colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  // Each cell has one flat colour, and interpolating between equal texels gives that colour again.
  // A sample that reached over a cell border would mix in a second colour, which is why the check
  // below needs no tolerance.
  std::vector<u32> sheet(6 * 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) sheet[y * 6 + x] = colours[(y / 3) * 2 + x / 3];
  }
  tImage strip = gfx_.LoadPictureStrip(Register(sheet, 6, 6, false), 3, 3, 0, 4, 2);
  ASSERT_NE(strip, nullptr);
  gfx_.CentrePictureHandle(strip);
  for (int cell = 0; cell < 4; ++cell) {
    for (float s : {1.0f, 2.5f, 7.0f, 0.6f}) {
      SCOPED_TRACE(::testing::Message() << "cell " << cell << " scale " << s);
      Clear(0xFF000000u);
      gfx_.SetDrawScale(s, s);
      gfx_.DrawPicture(strip, 30.3f, 20.7f, cell);
      const tRect r = Changed(0xFF000000u);
      // An empty box would skip both loops and let the test pass without looking at a single
      // pixel.
      ASSERT_LT(r.x0, r.x1);
      for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) ASSERT_EQ(At(x, y), colours[cell]) << x << "," << y;
      }
    }
  }
}

TEST_F(GraphicsTest, TransparentTexelsDoNotDarkenFilteredEdges) {
  // Opaque texels beside transparent ones of another colour: blending must
  // never pull the opaque colour towards the hidden one, in alpha mode or
  // in mask mode.
  const std::vector<u32> texels = {0xFFFFFFFFu, 0x00FF0000u, 0xFFFF0000u, 0x0000FF00u};
  tImage pic = Load(texels, 2, 2, true, 2);
  gfx_.SetDrawScale(6, 6);
  gfx_.SetBlendMode(3);
  Clear(0xFFFFFFFFu);
  gfx_.DrawPicture(pic, 5, 5, 0);
  // Row 6 samples at (6.5 - 5) / 6 - 0.5 = -0.25 and is clamped to the top texel row. White over a
  // white background must stay white at any alpha, so a darker channel shows that the hidden red
  // got into the blend.
  for (int x = 5; x < 17; ++x) EXPECT_TRUE(Near(At(x, 6), 0xFFFFFFFFu, 1)) << x;

  gfx_.SetBlendMode(1);
  Clear(0xFF0000FFu);
  gfx_.DrawPicture(pic, 5, 5, 0);
  int red = 0;
  for (int y = 5; y < 17; ++y) {
    for (int x = 5; x < 17; ++x) {
      const u32 p = At(x, y);
      // From y 14 on the samples are clamped to the bottom texel row: (14.5 - 5) / 6 - 0.5 = 1.08.
      // Drawn pixels there must be pure red, with no trace of the white above or of the hidden
      // green beside it.
      if (y >= 14 && p != 0xFF0000FFu) {
        EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
        ++red;
      }
    }
  }
  // Makes sure the check in the loop ran at all, as a draw that leaves these rows blue would skip
  // it.
  EXPECT_GT(red, 0);
}

TEST_F(GraphicsTest, FilteredMaskModeKeepsTheSilhouetteAtHalfAlpha) {
  // Opaque beside transparent, scaled 8 times: the edge falls where the
  // interpolated alpha crosses one half, between the two texels.
  const std::vector<u32> texels = {0xFF00FF00u, 0x0000FF00u};
  tImage pic = Load(texels, 2, 1, true, 2);
  gfx_.SetDrawScale(8, 1);
  Clear(0xFF000000u);
  gfx_.DrawPicture(pic, 0, 0, 0);
  // Pixel 7 samples at 7.5 / 8 - 0.5 = 0.4375, which leaves alpha 0.5625, and is drawn. Pixel 8
  // samples at 0.5625, which leaves 0.4375, and is skipped. The drawn pixels keep the full green.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, 0), x < 8 ? 0xFF00FF00u : 0xFF000000u) << x;
}

// ---------------------------------------------------------------- mask colour

struct tMaskCase {
  const char* name;
  bool withAlpha;
  int flags;
  u32 mask;           // mask colour set before loading
  bool keyCleared;    // the (255, 0, 255) texel became transparent
  bool otherCleared;  // the (10, 20, 30) texel became transparent
};

void PrintTo(const tMaskCase& c, std::ostream* os) { *os << c.name; }

class MaskColourTest : public GraphicsTest, public ::testing::WithParamInterface<tMaskCase> {};

// Flags 1 and 3 apply the mask colour, as does -1 with the screen open; 2 and 8 do not. 0x0A141E
// is (10, 20, 30), the second texel of the picture, so the mask colour that is set decides which
// of the two is cleared. A PNG with its own alpha channel keeps it even when masking is asked for.
const tMaskCase kMaskCases[] = {
    {"RgbMasked", false, 1, 0xFF00FF, true, false},
    {"RgbFilteredOnlyKeepsKey", false, 2, 0xFF00FF, false, false},
    {"RgbMaskedAndFiltered", false, 3, 0xFF00FF, true, false},
    {"RgbDefaultFlagsOnceScreenIsOpen", false, -1, 0xFF00FF, true, false},
    {"RgbDynamicOnly", false, 8, 0xFF00FF, false, false},
    {"RgbOtherMaskColour", false, 1, 0x0A141E, false, true},
    {"RgbaKeepsItsOwnAlpha", true, 1, 0xFF00FF, false, false},
};

TEST_P(MaskColourTest, ClearsTheMaskColourOfPicturesWithoutAlpha) {
  const tMaskCase& c = GetParam();
  gfx_.SetMaskColour(Channel(c.mask, 16), Channel(c.mask, 8), Channel(c.mask, 0));
  tImage pic = Load({0xFFFF00FFu, 0xFF0A141Eu}, 2, 1, c.withAlpha, c.flags);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(gfx_.GetPictureTexel(pic, 0, 0, 0) >> 24, c.keyCleared ? 0u : 255u);
  EXPECT_EQ(gfx_.GetPictureTexel(pic, 0, 1, 0) >> 24, c.otherCleared ? 0u : 255u);
  Clear(0xFF000000u);
  // Drawn in the default mask mode, a cleared texel leaves the black background and a kept one
  // replaces it. The draw is unscaled on whole pixels, so the filtered cases must match exactly
  // too.
  gfx_.DrawPicture(pic, 0, 0, 0);
  EXPECT_EQ(At(0, 0), c.keyCleared ? 0xFF000000u : 0xFFFF00FFu);
  EXPECT_EQ(At(1, 0), c.otherCleared ? 0xFF000000u : 0xFF0A141Eu);
}

INSTANTIATE_TEST_SUITE_P(Flags, MaskColourTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, MaskColourInForceAtLoadTimeCounts) {
  const Text url = Register({0xFFFF00FFu, 0xFF000000u}, 2, 1, false);
  gfx_.SetMaskColour(255, 0, 255);
  tImage first = gfx_.LoadPicture(url, 1);
  gfx_.SetMaskColour(0, 0, 0);
  // Loads the same URL again under another mask colour. The first picture is checked only after
  // this, so the test also shows that neither the new mask colour nor the second load changes its
  // texels.
  tImage second = gfx_.LoadPicture(url, 1);
  EXPECT_EQ(gfx_.GetPictureTexel(first, 0, 0, 0) >> 24, 0u);
  EXPECT_EQ(gfx_.GetPictureTexel(first, 0, 1, 0) >> 24, 255u);
  EXPECT_EQ(gfx_.GetPictureTexel(second, 0, 0, 0) >> 24, 255u);
  EXPECT_EQ(gfx_.GetPictureTexel(second, 0, 1, 0) >> 24, 0u);
}

// Does not use the fixture, whose constructor opens the frame buffer and so would remove the state
// tested here. Flags -1 mask nothing before ResetFrameBuffer, and afterwards they clear texels of
// the mask colour.
TEST(GraphicsScreenTest, DefaultFlagsBeforeTheScreenOpensMaskNothing) {
  Files files;
  std::vector<unsigned char> bytes;
  const std::vector<u32> texels = {0xFFFF00FFu};
  ASSERT_TRUE(EncodePng(texels.data(), 1, 1, 1, false, &bytes));
  files.RegisterEmbeddedFile(u"key.png", bytes.data(), bytes.size());
  Graphics gfx(files);
  gfx.SetMaskColour(255, 0, 255);
  EXPECT_FALSE(gfx.ScreenOpen());
  tImage before = gfx.LoadPicture(u"incbin::key.png", -1);
  gfx.ResetFrameBuffer(8, 8);
  tImage after = gfx.LoadPicture(u"incbin::key.png", -1);
  EXPECT_EQ(gfx.GetPictureTexel(before, 0, 0, 0), 0xFFFF00FFu);
  EXPECT_EQ(gfx.GetPictureTexel(after, 0, 0, 0) >> 24, 0u);
}

// ---------------------------------------------------------------- strips

u32 CellColour(int n) { return 0xFF000000u | u32(n + 1) * 0x101010u; }

// A 7 x 4 sheet of 2 x 2 cells: three columns (the seventh texel column is
// spare), two rows; cell n is filled with CellColour(n).
std::vector<u32> StripSheet() {
  // The sheet starts out white, so the spare seventh column stays 0xFFFFFF. Cell colours run from
  // 0x101010 for cell 0 to 0x606060 for cell 5, and any texel taken from the spare column stands
  // out.
  std::vector<u32> sheet(7 * 4, 0xFFFFFFFFu);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) sheet[y * 7 + x] = CellColour((y / 2) * 3 + x / 2);
  }
  return sheet;
}

TEST_F(GraphicsTest, StripCellsRunLeftToRightThenDownFromTheFirstCell) {
  tImage strip = gfx_.LoadPictureStrip(Register(StripSheet(), 7, 4, true), 2, 2, 2, 4, 0);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(gfx_.GetPictureWidth(strip), 2);
  EXPECT_EQ(gfx_.GetPictureHeight(strip), 2);
  EXPECT_EQ(gfx_.GetPictureCells(strip), 4);
  for (int cell = 0; cell < 4; ++cell) {
    // The strip starts at sheet cell 2, so its cell 0 is the last cell of the top row and its cell
    // 1, sheet cell 3, is the first of the bottom row. This checks the step down a row.
    EXPECT_EQ(gfx_.GetPictureTexel(strip, cell, 1, 1), CellColour(cell + 2)) << cell;
    Clear(0xFF000000u);
    gfx_.DrawPicture(strip, 5, 5, cell);
    // The parentheses around the tRect keep the preprocessor from taking the commas inside the
    // braces for macro arguments.
    EXPECT_EQ(Changed(0xFF000000u), (tRect{5, 5, 7, 7}));
    EXPECT_EQ(At(6, 6), CellColour(cell + 2));
  }
  // Cells beyond the count draw nothing.
  Clear(0xFF000000u);
  gfx_.DrawPicture(strip, 5, 5, 4);
  gfx_.DrawPicture(strip, 5, 5, -1);
  EXPECT_EQ(Changed(0xFF000000u), (tRect{0, 0, 0, 0}));
}

TEST_F(GraphicsTest, StripTooSmallForTheCellsAskedIsNull) {
  const Text url = Register(StripSheet(), 7, 4, true);
  struct {
    int w, h, first, count;
    bool loads;
  } cases[] = {
      {2, 2, 0, 6, true},   {2, 2, 0, 7, false},  {2, 2, 5, 1, true},  {2, 2, 5, 2, false},
      {7, 4, 0, 1, true},   {8, 4, 0, 1, false},  {2, 5, 0, 1, false}, {0, 2, 0, 1, false},
      {2, -2, 0, 1, false}, {2, 2, -1, 2, false}, {2, 2, 0, 0, false}, {1, 1, 0, 28, true},
  };
  // Cells that fit are counted in whole columns and rows: 2 x 2 cells give (7 / 2) * (4 / 2) = 6.
  // First cell 5 with count 1 uses the last one, while count 2 would need a seventh. Cells larger
  // than the sheet, sizes or counts of zero or less and a negative first cell give null, with no
  // shortened strip in their place.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.w << "x" << c.h << " from " << c.first << " count " << c.count);
    tImage strip = gfx_.LoadPictureStrip(url, c.w, c.h, c.first, c.count, 0);
    EXPECT_EQ(strip != nullptr, c.loads);
    if (strip) {
      EXPECT_EQ(gfx_.GetPictureCells(strip), c.count);
    }
  }
}

TEST_F(GraphicsTest, StripsLoadedAtOnceEqualThoseLoadedOneByOne) {
  const Text sheet = Register(StripSheet(), 7, 4, true);
  std::vector<u32> big(300 * 40);
  // The multiplication wraps to 32 bits and scatters the texel values; setting the top bit keeps
  // each alpha at 128 or more.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = u32(i * 2654435761u) | 0x80000000u;
  const Text large = Register(big, 300, 40, true);
  const Text masked = Register(std::vector<u32>(16, 0xFF000000u), 4, 4, false);
  const std::vector<PictureStripRequest> requests = {
      {sheet, 2, 2, 1, 5, 0},
      {large, 30, 40, 0, 10, kPictureDefault},
      {u"incbin::missing.png", 2, 2, 0, 1, 0},
      {sheet, 2, 2, 0, 7, 0},  // too few cells
      {masked, 2, 2, 0, 4, kPictureMasked},
      {large, 300, 40, 0, 1, kPictureFiltered},
  };
  // Results come back in the order of the requests, with a null in place of one that fails. The
  // missing file and the sheet with too few cells stand between good requests, to show that a
  // failure neither shifts nor stops the others.
  const std::vector<tImage> all = gfx_.LoadPictureStrips(requests);
  ASSERT_EQ(all.size(), requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const PictureStripRequest& r = requests[i];
    const tImage one =
        gfx_.LoadPictureStrip(r.url, r.cellWidth, r.cellHeight, r.firstCell, r.count, r.flags);
    ASSERT_EQ(all[i] != nullptr, one != nullptr) << i;
    // Both loads failed alike, as the line above has checked, so there is nothing to compare for
    // this request.
    if (!one) continue;
    ASSERT_EQ(gfx_.GetPictureCells(all[i]), gfx_.GetPictureCells(one)) << i;
    for (int cell = 0; cell < gfx_.GetPictureCells(one); ++cell) {
      for (int y = 0; y < r.cellHeight; ++y) {
        for (int x = 0; x < r.cellWidth; ++x) {
          ASSERT_EQ(gfx_.GetPictureTexel(all[i], cell, x, y), gfx_.GetPictureTexel(one, cell, x, y))
              << i << " cell " << cell << " at " << x << "," << y;
        }
      }
    }
    // Same flags: drawn alike, scaled and filtered or not.
    gfx_.SetDrawScale(1.5f, 1.5f);
    Clear(0xFF204060u);
    gfx_.DrawPicture(one, 3.25f, 2.5f, 0);
    // Reads 64 * 48 pixels in one run, which relies on the frame's pitch being equal to its width.
    const std::vector<u32> want(gfx_.FrameBuffer().pixels, gfx_.FrameBuffer().pixels + 64 * 48);
    Clear(0xFF204060u);
    gfx_.DrawPicture(all[i], 3.25f, 2.5f, 0);
    EXPECT_EQ(std::vector<u32>(gfx_.FrameBuffer().pixels, gfx_.FrameBuffer().pixels + 64 * 48),
              want)
        << i;
    gfx_.SetDrawScale(1, 1);
  }
  EXPECT_TRUE(gfx_.LoadPictureStrips({}).empty());
}

TEST_F(GraphicsTest, CentredHandleOfAStripIsHalfTheCell) {
  tImage strip = gfx_.LoadPictureStrip(Register(StripSheet(), 7, 4, true), 2, 2, 0, 6, 0);
  gfx_.CentrePictureHandle(strip);
  Clear(0xFF000000u);
  // The handle of a 2 x 2 cell is (1, 1), so a draw at 10 starts at 9. Half of the whole 7 x 4
  // sheet would be (3, 2) and would move the picture further.
  gfx_.DrawPicture(strip, 10, 10, 4);
  EXPECT_EQ(Changed(0xFF000000u), (tRect{9, 9, 11, 11}));
  EXPECT_EQ(At(9, 9), CellColour(4));
}

// ---------------------------------------------------------------- overlap

class OverlapTest : public GraphicsTest {
 protected:
  // Runs after the fixture constructor, so flags -1 mean the defaults of an open screen. Both
  // pictures carry their own alpha, so those defaults cannot mask away a texel.
  void SetUp() override {
    probe_ = Solid(1, 1, 0xFF101010u, -1);
    // 4 x 4 target, opaque but for a clear texel (1, 1), alpha 127 at (2, 2)
    // and alpha 128 at (3, 3).
    std::vector<u32> texels(16, 0xFF0000FFu);
    texels[1 * 4 + 1] = 0x00000000u;
    texels[2 * 4 + 2] = 0x7F0000FFu;
    texels[3 * 4 + 3] = 0x800000FFu;
    target_ = Load(texels, 4, 4, true, -1);
  }
  // The probe is a single opaque texel, so a test against the target asks about one target texel
  // at a time while the draw scale is 1.
  tImage probe_, target_;
};

TEST_F(OverlapTest, ProbeAgainstOpaqueTexelsOnly) {
  struct {
    float x, y;
    int hit;
  } cases[] = {
      {10, 10, 1},   {9, 10, 0},    {10, 9, 0},     {13, 13, 1},    {14, 13, 0},
      {13, 14, 0},   {11, 11, 0},   {12, 12, 0},    {12, 11, 1},    {10.4f, 10, 1},
      {9.6f, 10, 1}, {9.4f, 10, 0}, {13.4f, 13, 1}, {13.6f, 13, 0},
  };
  // The target covers 10 to 13 on both axes. The probe at (12, 12) meets the texel of alpha 127
  // and misses, at (13, 13) the one of alpha 128 and hits. Fractional places follow the pixel
  // centres as in drawing: 9.6 lands on pixel 10, 9.4 on pixel 9 and 13.6 on pixel 14, outside the
  // target.
  for (const auto& c : cases) {
    EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, c.x, c.y, 0, target_, 10, 10, 0), c.hit)
        << c.x << "," << c.y;
    // The test is symmetric in its two pictures.
    EXPECT_EQ(gfx_.TestPicturesOverlap(target_, 10, 10, 0, probe_, c.x, c.y, 0), c.hit);
  }
}

TEST_F(OverlapTest, DrawScaleAppliesToBothPictures) {
  gfx_.SetDrawScale(2, 2);
  // The target covers 10..17; each texel is 2 x 2 pixels, and so is the probe.
  struct {
    float x, y;
    int hit;
  } cases[] = {{16, 16, 1}, {18, 18, 0}, {8, 8, 0}, {9, 9, 1}, {12, 12, 0}, {11, 12, 1}};
  // The probe at (9, 9) covers pixels 9 and 10 and touches the target's first texel. At (12, 12)
  // it lies wholly on the clear texel (1, 1), which covers 12 and 13, and at (11, 12) its left
  // column still meets an opaque one.
  for (const auto& c : cases) {
    EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, c.x, c.y, 0, target_, 10, 10, 0), c.hit)
        << c.x << "," << c.y;
  }
}

TEST_F(OverlapTest, HandlesAndBadArguments) {
  // With the centred handle (2, 2), a target placed at 12 again starts at 10, so the probe at (11,
  // 11) meets the clear texel (1, 1). A null picture, a cell out of range and a NaN position all
  // answer 0.
  gfx_.CentrePictureHandle(target_);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 10, 10, 0, target_, 12, 12, 0), 1);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 11, 11, 0, target_, 12, 12, 0), 0);
  EXPECT_EQ(gfx_.TestPicturesOverlap(nullptr, 10, 10, 0, target_, 12, 12, 0), 0);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 10, 10, 1, target_, 12, 12, 0), 0);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 10, 10, 0, target_, 12, 12, -1), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, nan, 10, 0, target_, 12, 12, 0), 0);
  // Hugely scaled, every covered pixel shows the handle texel: (2, 2) of the
  // centred target has alpha 127; the probe's one texel is opaque.
  gfx_.SetDrawScale(1e30f, 1e30f);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 10, 10, 0, target_, 12, 12, 0), 0);
  EXPECT_EQ(gfx_.TestPicturesOverlap(probe_, 10, 10, 0, probe_, 40, 30, 0), 1);
}

// ---------------------------------------------------------------- capture

TEST_F(GraphicsTest, CaptureCopiesTheFrameAsDrawnIntoOneCell) {
  Clear(0xFF000000u);
  // Eight overlapping rectangles, each in another colour, give the captured area several colours
  // and edges, so that a capture shifted by a pixel would not match.
  for (int i = 0; i < 8; ++i) {
    gfx_.SetDrawColour(30 * i, 255 - 30 * i, 17 * i);
    gfx_.FillRectangle(static_cast<float>(4 * i), static_cast<float>(3 * i), 9, 7);
  }
  tImage pic = gfx_.CreatePicture(6, 5, 2, 0);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(gfx_.GetPictureWidth(pic), 6);
  EXPECT_EQ(gfx_.GetPictureHeight(pic), 5);
  EXPECT_EQ(gfx_.GetPictureCells(pic), 2);
  EXPECT_EQ(gfx_.GetPictureTexel(pic, 1, 3, 3), 0u);  // blank: transparent

  // Copies the frame area that starts at (7, 9) into cell 1. Cell 0 is read alongside and must
  // stay blank, which shows that the capture writes to the chosen cell alone.
  gfx_.CaptureScreenToPicture(pic, 7, 9, 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(gfx_.GetPictureTexel(pic, 1, x, y), At(7 + x, 9 + y));
      EXPECT_EQ(gfx_.GetPictureTexel(pic, 0, x, y), 0u);
    }
  }
  // Drawn back elsewhere it reproduces the captured pixels exactly, also in
  // alpha mode at alpha 1 and when filtered.
  const u32 corner = At(7, 9);
  for (int mode : {1, 3}) {
    gfx_.SetBlendMode(mode);
    // The last fill left the draw colour at (210, 45, 119), and a picture is tinted by that
    // colour. Without the reset to white the copy could not match.
    gfx_.SetDrawColour(255, 255, 255);
    gfx_.DrawPicture(pic, 40, 30, 1);
    EXPECT_EQ(At(40, 30), corner);
    // The far corner, texel (5, 4), belongs to frame pixel (7 + 5, 9 + 4). The copy covers 40..45
    // x 30..34, so it does not overwrite the area it is compared with.
    EXPECT_EQ(At(45, 34), At(12, 13));
  }
}

TEST_F(GraphicsTest, CaptureOffTheFrameKeepsTheTexelsThatMissIt) {
  Clear(0xFF123456u);
  tImage pic = gfx_.CreatePicture(4, 4, 1, 0);
  gfx_.CaptureScreenToPicture(pic, -2, -3, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Texel (x, y) takes frame pixel (x - 2, y - 3), so just the texels (2, 3) and (3, 3) lie on
      // the frame. The others keep the blank value they were created with.
      EXPECT_EQ(gfx_.GetPictureTexel(pic, 0, x, y), (x >= 2 && y >= 3) ? 0xFF123456u : 0u);
    }
  }
  gfx_.CaptureScreenToPicture(pic, 1000, 5, 0);  // nothing on the frame
  gfx_.CaptureScreenToPicture(pic, 0, 0, 1);     // no such cell
  gfx_.CaptureScreenToPicture(nullptr, 0, 0, 0);
  // Texel (0, 0) was off the frame in the first capture. If one of the last three calls had
  // written to this cell, it would now hold the frame colour.
  EXPECT_EQ(gfx_.GetPictureTexel(pic, 0, 0, 0), 0u);
}

TEST_F(GraphicsTest, ScreenSnapshotRedrawsTheScreenUnchanged) {
  // The modal dialogs' pattern: grab the whole screen into a default-flag
  // picture, draw over it, then draw the grab back.
  Clear(0xFF000000u);
  gfx_.SetBlendMode(3);
  gfx_.SetDrawAlpha(0.5f);
  gfx_.SetDrawColour(200, 100, 50);
  gfx_.FillRectangle(3.5f, 2.2f, 40, 30);
  // Back to mask mode and full alpha before the grab is drawn. At the half alpha of the fill, the
  // white that covers the screen would show through.
  gfx_.SetBlendMode(1);
  gfx_.SetDrawAlpha(1.0f);
  const std::vector<u32> before = Frame();
  tImage snapshot = gfx_.CreatePicture(gfx_.GetScreenWidth(), gfx_.GetScreenHeight(), 1, -1);
  gfx_.CaptureScreenToPicture(snapshot, 0, 0, 0);
  Clear(0xFFFFFFFFu);
  // Pictures are tinted by the draw colour, which still holds the fill's (200, 100, 50). White
  // leaves the grabbed pixels as they are.
  gfx_.SetDrawColour(255, 255, 255);
  gfx_.DrawPicture(snapshot, 0, 0, 0);
  EXPECT_EQ(Frame(), before);
}

TEST_F(GraphicsTest, CreatePictureRefusesBadSizes) {
  struct {
    int w, h, cells;
  } cases[] = {{0, 5, 1},
               {5, 0, 1},
               {5, 5, 0},
               {-3, 5, 1},
               {5, 5, -2},
               {100000, 100000, 1},
               {1 << 20, 1, 1 << 12}};
  // The last two sizes are too large although no single number is zero or negative. 2^20 * 2^12 =
  // 2^32 would wrap to 0 in 32-bit arithmetic, so the product has to be checked in a wider type or
  // without multiplying.
  for (const auto& c : cases) {
    EXPECT_EQ(gfx_.CreatePicture(c.w, c.h, c.cells, 0), nullptr)
        << c.w << "x" << c.h << "x" << c.cells;
  }
}

// ---------------------------------------------------------------- text

TEST_F(GraphicsTest, TextMetrics) {
  struct {
    const char16_t* text;
    int width;
  } cases[] = {{u"", 0}, {u"A", 8}, {u" ", 8}, {u"Hello", 40}, {u"\u00e9\u20ac\t", 24}};
  // Each UTF-16 unit advances 8 pixels, printable or not: the three units of the last case measure
  // 24. The height is one line of 16 even for empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(gfx_.MeasureTextWidth(c.text), c.width);
    EXPECT_EQ(gfx_.MeasureTextHeight(c.text), 16);
  }
}

TEST_F(GraphicsTest, EveryPrintableCodeHasItsOwnGlyphInsideItsCell) {
  gfx_.ResetFrameBuffer(32, 32);
  std::set<std::vector<u32>> glyphs;
  // Each glyph is drawn at the same place on a cleared frame, so two frames are equal exactly when
  // the glyphs are. The cell starts at (8, 8) and is 8 x 16, with room around it in the 32 x 32
  // frame to show pixels that stray outside.
  for (int code = 33; code <= 126; ++code) {
    Clear(0xFF000000u);
    gfx_.DrawBitmapText(Text(1, static_cast<char16_t>(code)), 8, 8);
    const tRect r = Changed(0xFF000000u);
    EXPECT_LT(r.x0, r.x1) << "code " << code << " draws nothing";
    EXPECT_TRUE(r.x0 >= 8 && r.y0 >= 8 && r.x1 <= 16 && r.y1 <= 24) << code << " " << r;
    glyphs.insert(Frame());
  }
  // Codes 33 to 126 are 94 codes. The set drops equal frames, so a smaller size means that two
  // glyphs look the same.
  EXPECT_EQ(glyphs.size(), 94u) << "two codes share a glyph";
}

TEST_F(GraphicsTest, SpaceAndControlCodesAreBlankOtherCodesABox) {
  for (char16_t code : {u' ', u'\t', u'\n', char16_t(0)}) {
    Clear(0xFF000000u);
    gfx_.DrawBitmapText(Text(1, code), 8, 8);
    EXPECT_EQ(Changed(0xFF000000u), (tRect{0, 0, 0, 0})) << int(code);
  }
  Clear(0xFF000000u);
  gfx_.DrawBitmapText(u"\u00c9", 8, 8);
  // This box is the reference: another code outside the printable range has to draw the very same
  // pixels.
  const std::vector<u32> box = Frame();
  EXPECT_NE(Changed(0xFF000000u), (tRect{0, 0, 0, 0}));
  Clear(0xFF000000u);
  gfx_.DrawBitmapText(u"\u4e2d", 8, 8);
  EXPECT_EQ(Frame(), box);
}

TEST_F(GraphicsTest, TextDrawsInTheColourAlphaAndModeUnscaled) {
  Clear(0xFF000000u);
  gfx_.DrawBitmapText(u"B", 0, 0);
  // Kept as a map of the glyph's set pixels. It is drawn at the origin in white, so the
  // comparisons below can look up position (x, y) at y * 64 + x.
  const std::vector<u32> alone = Frame();

  // "AB" puts the B one advance to the right; the draw scale is not used.
  Clear(0xFF000000u);
  gfx_.SetDrawScale(3, 3);
  gfx_.SetDrawColour(255, 255, 0);
  gfx_.DrawBitmapText(u"AB", 20, 10);
  // Two cells of 8 x 16 from (20, 10) end at 36 and 26. At the draw scale of 3 the text would run
  // well past that, so the bound shows that the scale is ignored.
  EXPECT_TRUE(Changed(0xFF000000u).x1 <= 36 && Changed(0xFF000000u).y1 <= 26);
  int set = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = alone[y * 64 + x] != 0xFF000000u;
      EXPECT_EQ(At(28 + x, 10 + y), on ? 0xFFFFFF00u : 0xFF000000u) << x << "," << y;
      set += on;
    }
  }
  // Guards against a glyph that is almost or wholly blank, for which the loop above would compare
  // little but background.
  EXPECT_GT(set, 10);

  gfx_.SetDrawScale(1, 1);
  gfx_.SetBlendMode(3);
  gfx_.SetDrawAlpha(0.5f);
  Clear(0xFF000000u);
  gfx_.DrawBitmapText(u"B", 0, 0);
  for (int i = 0; i < 64 * 16; ++i) {
    // Half of yellow over black is 128, 128, 0. The first 16 rows hold the whole line of text, and
    // pixels outside the glyph are left out of this check.
    if (alone[i] != 0xFF000000u) {
      EXPECT_TRUE(Near(Frame()[i], 0xFF808000u, 1));
    }
  }
}

// ---------------------------------------------------------------- bad input

TEST_F(GraphicsTest, BadPictureDataGivesNull) {
  std::vector<unsigned char> good;
  const std::vector<u32> texels(8 * 8, 0xFF808080u);
  ASSERT_TRUE(EncodePng(texels.data(), 8, 8, 8, false, &good));
  std::vector<std::vector<unsigned char>> bad;
  // An empty vector has no bytes to point at, so this entry also shows that a file of length 0 can
  // be registered and then fails to load.
  bad.push_back({});                                                           // empty
  bad.push_back({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'});           // no signature
  bad.push_back(std::vector<unsigned char>(good.begin(), good.begin() + 8));   // signature only
  bad.push_back(std::vector<unsigned char>(good.begin(), good.begin() + 40));  // header cut
  bad.push_back(std::vector<unsigned char>(good.begin(), good.end() - 20));    // data cut
  std::vector<unsigned char> flipped = good;
  // A PNG begins with 8 signature bytes and a 25-byte header chunk, so byte 33 is the first one
  // after the header, which stays intact. XOR with a value other than zero changes each byte it
  // touches.
  for (std::size_t i = 33; i < flipped.size(); i += 3) flipped[i] ^= 0x5A;  // corrupt data
  bad.push_back(flipped);
  std::vector<unsigned char> huge = good;
  // Byte 16 is the top byte of the width: 8 bytes of signature, 4 of chunk length and 4 of chunk
  // type come before it.
  huge[16] = 0x7F;  // width far beyond any picture (the header checksum catches it first)
  bad.push_back(huge);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    // Keeps a copy in the fixture, since the bytes given to RegisterBytes must outlive the load.
    blobs_.push_back(bad[i]);
    EXPECT_EQ(gfx_.LoadPicture(RegisterBytes(blobs_.back()), -1), nullptr) << "case " << i;
    std::vector<u32> out;
    int w = -1, h = -1;
    bool alpha = false;
    // The same bytes go to the decoder directly, so the failure is shown to come from decoding and
    // not just from the file lookup.
    EXPECT_FALSE(DecodePng(bad[i].data(), bad[i].size(), &out, &w, &h, &alpha)) << "case " << i;
  }
  EXPECT_EQ(gfx_.LoadPicture(u"incbin::missing.png", -1), nullptr);
  EXPECT_EQ(gfx_.LoadPictureStrip(u"incbin::missing.png", 2, 2, 0, 1, -1), nullptr);
  // A file named pic0.png was registered by the first round of the loop above. The load fails
  // because the URL lacks the prefix, not because the name is unknown.
  EXPECT_EQ(gfx_.LoadPicture(u"pic0.png", -1), nullptr);  // not an embedded URL
}

TEST_F(GraphicsTest, NullPictureAnswersZeroAndDrawsNothing) {
  Clear(0xFF000000u);
  tImage none;
  gfx_.DrawPicture(none, 5, 5, 0);
  gfx_.CentrePictureHandle(none);
  EXPECT_EQ(Changed(0xFF000000u), (tRect{0, 0, 0, 0}));
  EXPECT_EQ(gfx_.GetPictureWidth(none), 0);
  EXPECT_EQ(gfx_.GetPictureHeight(none), 0);
  EXPECT_EQ(gfx_.GetPictureCells(none), 0);
  EXPECT_EQ(gfx_.GetPictureTexel(none, 0, 0, 0), 0u);
}

TEST_F(GraphicsTest, DegenerateDrawArgumentsNeitherCrashNorDrawWrongly) {
  tImage pic = Solid(4, 4, 0xFFFF0000u, -1);
  gfx_.CentrePictureHandle(pic);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  struct {
    float x, y, sx, sy;
    bool drawsAll;   // covers the whole screen
    bool drawsNone;  // leaves it untouched
  } cases[] = {
      {nan, 5, 1, 1, false, true},         {5, inf, 1, 1, false, true},
      {5, 5, nan, 1, false, true},         {5, 5, inf, inf, false, true},
      {5, 5, 0, 1, false, true},           {5, 5, 1, 0, false, true},
      {5, 5, 1e30f, 1e30f, true, false},   {5, 5, -1e30f, 1e30f, true, false},
      {5, 5, 1e-30f, 1e-30f, false, true}, {big, -big, 1, 1, false, true},
      {big, big, big, big, false, false},  {-1e9f, 5, 1e9f, 1, false, false},
  };
  // Positions and scales that are not finite, and scales of 0 or 1e-30, draw nothing, while 1e30
  // about a handle on the frame fills it. Rows with both flags false, such as the largest float in
  // all four places, claim no result: they only have to return.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " scale " << c.sx << "," << c.sy);
    for (int mode : {1, 3, 4}) {
      Clear(0xFF000000u);
      gfx_.SetBlendMode(mode);
      gfx_.SetDrawScale(c.sx, c.sy);
      gfx_.DrawPicture(pic, c.x, c.y, 0);
      if (c.drawsNone) {
        EXPECT_EQ(Changed(0xFF000000u), (tRect{0, 0, 0, 0}));
      }
      if (c.drawsAll) {
        EXPECT_EQ(Changed(0xFF000000u), (tRect{0, 0, 64, 48}));
      }
    }
  }
  // Undoes the scale and mode left by the last case, so that the fills start from unscaled mask
  // mode.
  gfx_.SetDrawScale(1, 1);
  gfx_.SetBlendMode(1);
  struct {
    float x, y, w, h;
    tRect covered;
  } fills[] = {
      {10.5f, 3, 2, 1, {10, 3, 12, 4}},     {10.6f, 3, 2, 1, {11, 3, 13, 4}},
      {10, 3, -4, 2, {0, 0, 0, 0}},         {10, 3, 0, 2, {0, 0, 0, 0}},
      {nan, 3, 2, 2, {0, 0, 0, 0}},         {10, 3, inf, 2, {0, 0, 0, 0}},
      {-big, -big, big, big, {0, 0, 0, 0}}, {-5, -5, 1e30f, 1e30f, {0, 0, 64, 48}},
  };
  // Fills follow the pixel-centre rule of the pictures: a start at 10.5 still takes pixel 10, 10.6
  // begins at 11. A width of zero or less, or one that is not finite, fills nothing. From -big
  // with width big the rectangle ends at 0, just short of the frame.
  for (const auto& f : fills) {
    Clear(0xFF000000u);
    gfx_.FillRectangle(f.x, f.y, f.w, f.h);
    EXPECT_EQ(Changed(0xFF000000u), f.covered) << f.x << "," << f.y << " " << f.w << "x" << f.h;
  }
}

TEST(GraphicsScreenTest, OddFrameBufferSizesAreSafe) {
  Files files;
  Graphics gfx(files);
  for (auto [w, h] : {std::pair{-5, 10}, std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 2}}) {
    gfx.ResetFrameBuffer(w, h);
    // The width reads 0 when either size is zero or negative: h > 0 counts as 0 or 1 in the
    // product, so {-5, 10} and {0, 0} both give 0.
    EXPECT_EQ(gfx.GetScreenWidth(), std::max(w, 0) * (h > 0));
    gfx.ClearScreen();
    gfx.FillRectangle(-1, -1, 10, 10);
    gfx.DrawBitmapText(u"Hi", 0, 0);
    // A 4 x 4 picture is larger than each of these frames, so the capture and the draw below have
    // to cut it down, or do nothing when the frame is empty.
    tImage snap = gfx.CreatePicture(4, 4, 1, 0);
    gfx.CaptureScreenToPicture(snap, 0, 0, 0);
    gfx.DrawPicture(snap, 0, 0, 0);
  }
}

// ---------------------------------------------------------------- state

TEST_F(GraphicsTest, DrawingStateReadsBackAsSet) {
  // Tests above lean on these starting values: those that set no mode, alpha, scale or colour draw
  // in mask mode, opaque, unscaled and in white.
  EXPECT_EQ(gfx_.GetBlendMode(), 1);
  EXPECT_EQ(gfx_.GetDrawAlpha(), 1.0f);
  EXPECT_EQ(gfx_.GetDrawScale().x, 1.0f);
  EXPECT_EQ(gfx_.GetDrawColour().r, 255);
  gfx_.SetDrawScale(11.5f, 0.1f);
  gfx_.SetDrawColour(300, -1, 7);  // kept as given, clamped only when drawing
  gfx_.SetDrawAlpha(-0.25f);
  gfx_.SetBlendMode(4);
  // Comparing floats exactly is right here, since the value must come back as stored, with no
  // arithmetic between.
  EXPECT_EQ(gfx_.GetDrawScale().x, 11.5f);
  EXPECT_EQ(gfx_.GetDrawScale().y, 0.1f);
  EXPECT_EQ(gfx_.GetDrawColour().r, 300);
  EXPECT_EQ(gfx_.GetDrawColour().g, -1);
  EXPECT_EQ(gfx_.GetDrawAlpha(), -0.25f);
  EXPECT_EQ(gfx_.GetBlendMode(), 4);
}

TEST_F(GraphicsTest, FrameSavedAsPngReadsBackTheSame) {
  tImage glow = Solid(16, 16, 0xC0FFFFFFu, 11);
  gfx_.CentrePictureHandle(glow);
  Clear(0xFF102040u);
  // Add mode with a translucent tinted picture, then text on top, gives the file many blended
  // values in place of flat areas. The mode and colour are reset so that the text comes out plain
  // white.
  gfx_.SetBlendMode(4);
  gfx_.SetDrawScale(2.5f, 2.5f);
  gfx_.SetDrawColour(255, 120, 20);
  gfx_.DrawPicture(glow, 20.5f, 24.25f, 0);
  gfx_.SetBlendMode(1);
  gfx_.SetDrawColour(255, 255, 255);
  gfx_.DrawBitmapText(u"OK 180", 6, 30);
  const std::string path = std::string(DARTS_BINARY_DIR) + "/graphics_test_frame.png";
  ASSERT_TRUE(gfx_.SaveFrameBufferPng(path));
  // The file is opened in binary mode, as text mode on some platforms would alter newline bytes
  // and spoil the PNG.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<unsigned char> bytes;
  unsigned char buf[4096];
  // fread gives the number of bytes read, so the last, shorter block is added at its true length
  // and 0 ends the loop.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) {
    bytes.insert(bytes.end(), buf, buf + n);
  }
  std::fclose(file);
  std::vector<u32> decoded;
  int w = 0, h = 0;
  // Starts as true so that the false expected below must come from the decoder: the frame is saved
  // without an alpha channel, and the decoded pixels come back opaque.
  bool alpha = true;
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &decoded, &w, &h, &alpha));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  EXPECT_FALSE(alpha);
  EXPECT_EQ(decoded, Frame());
  // A path that cannot be opened for writing is reported through the return value.
  EXPECT_FALSE(gfx_.SaveFrameBufferPng("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace darts
