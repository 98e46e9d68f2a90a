#include "kit/glow_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kit/kit_test_support.h"

namespace darts {
namespace {

// The real glow cells overlap and add up, so each fixture cell n is black
// but for one marker texel at its top-left corner in a colour of its own.
std::uint32_t Marker(int cell) { return 0x040000u * static_cast<std::uint32_t>(cell + 1) | 0x0033; }

class GlowText : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    const Texel marked = [](int c, int x, int y) {
      return 0xFF000000u | (x == 0 && y == 0 ? Marker(c) : 0u);
    };
    g().shell.LetterGlowImage = FixtureStrip("letters", 36, 43, 39, false, marked);
    g().shell.NumberGlowImage = FixtureStrip("numbers", 63, 81, 10, false, marked);
  }
  // (x offset from x0, cell) of every marker drawn on row y0.
  static std::vector<std::pair<int, int>> Cells(int x0, int y0) {
    std::vector<std::pair<int, int>> out;
    for (const Lit& l : LitPixels()) {
      EXPECT_EQ(l.y, y0);
      out.emplace_back(l.x - x0, static_cast<int>((l.rgb >> 16) / 4) - 1);
    }
    return out;
  }
  using Cells_ = std::vector<std::pair<int, int>>;
};

TEST_F(GlowText, EachCharacterKeepsItsPlaceDrawnOrNot) {
  rt().SetBlendMode(kBlendAlpha);
  DrawGlowText(g(), u"Ab c", 100, 50, 0);
  EXPECT_EQ(Cells(100, 50), (Cells_{{0, 0}, {17, 1}, {51, 2}}));
  EXPECT_EQ(rt().GetBlendMode(), kBlendAlpha);
  ClearFrame();
  DrawGlowText(g(), u"j.r-9", 100, 50, 0);
  EXPECT_EQ(Cells(100, 50), (Cells_{{0, 9}, {17, 26}, {34, 17}, {51, 37}, {68, 36}}));
  ClearFrame();
  DrawGlowText(g(), u"_\u00e9,", 100, 50, 0);
  EXPECT_EQ(Cells(100, 50), (Cells_{{0, 38}}));
}

TEST_F(GlowText, CursorBlinksByCallsFromTheProgramsStart) {
  rt().SetDrawColour(255, 0, 0);
  // The bar of an empty text stands at (x + 11, y + 4), 2 x 32.
  DrawGlowText(g(), u"", 200, 100, 1);
  const std::vector<Lit> bar = LitPixels();
  ASSERT_EQ(bar.size(), 64u);
  EXPECT_EQ(bar.front().x, 211);
  EXPECT_EQ(bar.front().y, 104);
  EXPECT_EQ(bar.back().x, 212);
  EXPECT_EQ(bar.back().y, 135);
  EXPECT_EQ(bar.front().rgb, 0xFFFFFFu);
  EXPECT_EQ(rt().GetDrawColour().g, 255);  // left white

  // Calls 2 to 40, all with the cursor: shown through call 20 only.
  for (int call = 2; call <= 40; ++call) {
    ClearFrame();
    DrawGlowText(g(), u"ABCDEFGH", 0, 0, 1);
    EXPECT_EQ(Pixel(147, 4) == 0xFFFFFFu, call <= 20) << call;
  }
  // Calls without the cursor still count: 20 of them bring it back.
  for (int call = 41; call <= 59; ++call) DrawGlowText(g(), u"A", 0, 0, 0);
  ClearFrame();
  DrawGlowText(g(), u"A", 0, 0, 1);
  EXPECT_EQ(Pixel(28, 4), 0xFFFFFFu);
  EXPECT_EQ(g().kit.CursorBlinkTimer, 0);
}

TEST_F(GlowText, NumbersAreFilledWithZerosToTheirPlaces) {
  struct Case {
    int value, digits;
    Cells_ cells;
  };
  const Case cases[] = {
      {7, 2, {{0, 0}, {37, 7}}},
      {501, 3, {{0, 5}, {37, 0}, {74, 1}}},
      {1234, 3, {{0, 2}, {37, 3}, {74, 4}}},
      {5, 0, {}},
      {-5, 3, {{0, 0}, {74, 5}}},
  };
  rt().SetBlendMode(kBlendMask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ClearFrame();
    DrawGlowNumber(g(), c.value, 10, 20, c.digits);
    EXPECT_EQ(rt().GetBlendMode(), kBlendMask);
    EXPECT_EQ(Cells(10, 20), c.cells);
  }
  // No more than 26 zeros go in front: the 5 is the 27th place.
  ClearFrame();
  DrawGlowNumber(g(), 5, -600, 20, 30);
  const Cells_ drawn = Cells(-600, 20);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), std::make_pair(26 * 37, 5));
}

}  // namespace
}  // namespace darts
