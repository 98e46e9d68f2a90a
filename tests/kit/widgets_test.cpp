#include "kit/widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/kit_test_support.h"

namespace darts {
namespace {

// Cell n of a fixture strip is filled with a colour that names it.
std::uint32_t CellColour(int n) { return 0x0A8040u + 0x140000u * static_cast<std::uint32_t>(n); }
int CellOf(std::uint32_t rgb) { return static_cast<int>(((rgb >> 16) - 0x0A) / 0x14); }

class Widgets : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    FixtureStrip("twelve", 20, 20, 12, true,
                 [](int c, int, int) { return 0xFF000000u | CellColour(c); });
    // Cell 0 is clear in its top-left quarter, cell 1 opaque only there.
    FixtureStrip("corner", 40, 40, 2, true, [](int c, int x, int y) {
      const bool quarter = x < 20 && y < 20;
      return (c == 0) != quarter ? 0xFF000000u | CellColour(c) : 0u;
    });
    FixtureStrip("hotspot", 42, 73, 2, true,
                 [](int c, int, int) { return c == 0 ? 0xFFFFFFFFu : 0xFFFF0000u; });
  }
  static void Point(int x, int y) { rt().SetPointerPosition(x, y); }
  static tButton* Button(const Text& name) {
    tButton* found = nullptr;
    g().kit.ButtonList->Walk([&](tButton& b) {
      if (!found && b.name == name) found = &b;
    });
    return found;
  }
  // One frame of a menu screen: the widgets, then the cell a button shows.
  static int Frame(int px, int py) {
    ClearFrame();
    DrawWidgets(g());
    return CellOf(Pixel(px, py));
  }
};

constexpr char16_t kTwelve[] = u"incbin::fixtures\\twelve";

TEST_F(Widgets, HoverPlaysWholeCyclesOfNineFramesACell) {
  AddButton(g(), u"Play", 100, 100, 20, 20, kTwelve, 12, 1, 0);
  // A single touch plays the whole cycle and rests on cell 0 from frame 108.
  std::vector<int> cells;
  for (int frame = 1; frame <= 130; ++frame) {
    Point(frame == 1 ? 110 : 0, frame == 1 ? 110 : 0);
    cells.push_back(Frame(110, 110));
  }
  for (int frame = 1; frame <= 130; ++frame) {
    const int expect = frame < 108 ? frame / 9 : 0;
    ASSERT_EQ(cells[frame - 1], expect) << frame;
  }
  const tButton* b = Button(u"Play");
  EXPECT_EQ(b->animating, 0);
  EXPECT_EQ(b->frameTimer, 8);

  // Kept on it: 108-frame cycles, cell 0 for 8 frames first, 9 later.
  Point(110, 110);
  cells.clear();
  for (int frame = 1; frame <= 216; ++frame) cells.push_back(Frame(110, 110));
  int zeros = 0;
  for (int frame = 1; frame <= 215; ++frame) zeros += cells[frame - 1] == 0;
  EXPECT_EQ(cells[7], 0);
  EXPECT_EQ(cells[8], 1);
  EXPECT_EQ(cells[107], 0);
  EXPECT_EQ(cells[115], 0);
  EXPECT_EQ(cells[116], 1);
  EXPECT_EQ(zeros, 8 + 9);

  // Disabled during a cycle: plays on, darkened, and rests at cell 0.
  SetButtonEnabled(g(), u"Play", 0);
  EXPECT_EQ(ButtonEnabled(g(), u"Play"), 0);
  EXPECT_EQ(ButtonUnderMouse(g(), u"Play"), 0);
  for (int frame = 217; frame <= 216 + 108; ++frame) Frame(110, 110);
  EXPECT_EQ(b->frame, 0);
  EXPECT_EQ(b->animating, 0);
  ClearFrame();
  DrawWidgets(g());
  const int green = static_cast<int>((CellColour(0) >> 8) & 0xFF);
  EXPECT_NEAR(static_cast<int>((Pixel(110, 110) >> 8) & 0xFF), green * 50 / 255, 1);
  EXPECT_EQ(b->animating, 0);

  // Touched again in the frame that returns to cell 0: one more cycle.
  SetButtonEnabled(g(), u"Play", 1);
  cells.clear();
  for (int frame = 1; frame <= 230; ++frame) {
    const bool on = frame == 1 || frame == 108;
    Point(on ? 110 : 0, on ? 110 : 0);
    cells.push_back(Frame(110, 110));
  }
  EXPECT_EQ(cells[115], 0);
  EXPECT_EQ(cells[116], 1);
  EXPECT_EQ(cells[214], 11);
  EXPECT_EQ(cells[215], 0);
  EXPECT_EQ(b->animating, 0);
}

TEST_F(Widgets, ButtonHitFollowsTheOpaquePixelsOfTheCellShown) {
  AddButton(g(), u"Ok", 200, 200, 40, 40, u"incbin::fixtures\\corner", 2, 1, 0);
  struct Case {
    int shown, px, py, hit;
  };
  const Case cases[] = {
      {0, 205, 205, 0}, {0, 230, 230, 1}, {0, 239, 239, 1}, {0, 240, 240, 0},
      {1, 205, 205, 1}, {1, 230, 230, 0}, {1, 200, 200, 1},
  };
  tButton* b = Button(u"Ok");
  for (const Case& c : cases) {
    b->frame = c.shown;
    Point(c.px, c.py);
    EXPECT_EQ(ButtonUnderMouse(g(), u"Ok"), c.hit) << c.shown << " " << c.px;
  }
  // Inside the rectangle over a clear texel: no animation starts.
  b->frame = 0;
  Point(205, 205);
  for (int i = 0; i < 20; ++i) DrawWidgets(g());
  EXPECT_EQ(b->animating, 0);
  EXPECT_EQ(b->frameTimer, 8);
}

TEST_F(Widgets, HotspotAnswersForItsRectangleEdgesIncluded) {
  AddHotspot(g(), u"PlayersL", 589, 131, 42, 73, u"incbin::fixtures\\hotspot", 1, 0);
  struct Case {
    int px, py, hit;
  };
  const Case cases[] = {{631, 204, 1}, {632, 204, 0}, {631, 205, 0},
                        {589, 131, 1}, {588, 131, 0}, {589, 130, 0}};
  for (const Case& c : cases) {
    Point(c.px, c.py);
    EXPECT_EQ(HotspotUnderMouse(g(), u"PlayersL"), c.hit) << c.px << "," << c.py;
  }
  EXPECT_EQ(HotspotUnderMouse(g(), u"Names"), 0);
  EXPECT_EQ(HotspotEnabled(g(), u"Names"), 0);
  SetHotspotEnabled(g(), u"Names", 1);  // nothing to change

  // Cell 0 always, full colour, over every button; disabled: darkened
  // and deaf.
  AddButton(g(), u"Under", 595, 145, 20, 20, kTwelve, 12, 1, 0);
  Point(600, 150);
  rt().SetDrawColour(9, 9, 9);
  ClearFrame();
  DrawWidgets(g());
  EXPECT_EQ(Pixel(600, 150), 0xFFFFFFu);
  EXPECT_EQ(rt().GetDrawColour().r, 255);
  SetHotspotEnabled(g(), u"PlayersL", 0);
  EXPECT_EQ(HotspotUnderMouse(g(), u"PlayersL"), 0);
  ClearFrame();
  DrawWidgets(g());
  EXPECT_EQ(Pixel(600, 150), 0x323232u);

  // Buttons alone leave the caller's colour.
  RemoveAllHotspots(g());
  EXPECT_TRUE(g().kit.HotspotList->Empty());
  AddButton(g(), u"Play", 100, 100, 20, 20, kTwelve, 12, 1, 0);
  rt().SetDrawColour(9, 8, 7);
  DrawWidgets(g());
  EXPECT_EQ(rt().GetDrawColour().g, 8);
}

TEST_F(Widgets, FirstButtonOfAKeyAnswersAndRemovalReleasesThePicture) {
  AddButton(g(), u"Cancel", 100, 100, 20, 20, kTwelve, 12, 1, 0);
  AddButton(g(), u"Cancel", 300, 100, 20, 20, kTwelve, 12, 1, 0);
  Point(310, 110);
  EXPECT_EQ(ButtonUnderMouse(g(), u"Cancel"), 0);
  EXPECT_EQ(ButtonUnderMouse(g(), u"cancel"), 0);
  Point(110, 110);
  EXPECT_EQ(ButtonUnderMouse(g(), u"Cancel"), 1);
  DrawWidgets(g());
  // The second follows the first one's hover.
  g().kit.ButtonList->Walk([](tButton& b) { EXPECT_EQ(b.animating, 1); });

  const std::weak_ptr<Picture> first = g().kit.ButtonList->First()->image;
  RemoveButton(g(), u"Cancel");
  EXPECT_TRUE(first.expired());
  ASSERT_EQ(g().kit.ButtonList->Count(), 1u);
  EXPECT_EQ(g().kit.ButtonList->First()->x, 300);
  AddButton(g(), u"Cancel", 500, 100, 20, 20, kTwelve, 12, 1, 0);
  RemoveAllButtons(g());
  EXPECT_TRUE(g().kit.ButtonList->Empty());
  RemoveAllButtons(g());
  RemoveButton(g(), u"Cancel");
  EXPECT_EQ(ButtonEnabled(g(), u"Cancel"), 0);
}

TEST_F(Widgets, ButtonWithoutAPictureIsABox) {
  rt().SetClearColour(0, 0, 200);
  AddButton(g(), u"Play", 589, 500, 75, 75, u"incbin::nothing.png", 12, 1, 0);
  ASSERT_EQ(Button(u"Play")->image, nullptr);
  struct Case {
    int px, py, hit;
  };
  const Case cases[] = {{589, 500, 1}, {664, 575, 1}, {665, 575, 0}, {664, 576, 0}, {588, 500, 0}};
  for (const Case& c : cases) {
    Point(c.px, c.py);
    EXPECT_EQ(ButtonUnderMouse(g(), u"Play"), c.hit) << c.px << "," << c.py;
  }

  Point(0, 0);
  rt().ClearScreen();
  DrawWidgets(g());
  EXPECT_EQ(Pixel(589, 500), 0x969696u);
  EXPECT_EQ(Pixel(663, 574), 0x969696u);
  EXPECT_EQ(Pixel(590, 501), 0u);
  EXPECT_EQ(Pixel(662, 573), 0u);
  EXPECT_EQ(Pixel(664, 575), 0x0000C8u);

  // Hovered: a new colour each pass, drawn blue, green, red.
  Point(600, 510);
  Chance expect = static_cast<const Chance&>(rt());
  rt().ClearScreen();
  DrawWidgets(g());
  const int blue = expect.PickRandomInt(255, 1);
  const int green = expect.PickRandomInt(255, 1);
  const int red = expect.PickRandomInt(255, 1);
  EXPECT_EQ(Pixel(589, 500), static_cast<std::uint32_t>(red << 16 | green << 8 | blue));
  EXPECT_EQ(rt().RandomState(), expect.RandomState());

  // Disabled: translucent, and the pass ends in alpha 1.0 and mask mode.
  SetButtonEnabled(g(), u"Play", 0);
  rt().SetDrawColour(1, 2, 3);
  rt().SetDrawAlpha(0.5f);
  rt().SetBlendMode(kBlendLight);
  rt().ClearScreen();
  DrawWidgets(g());
  // The face: grey, then black, each at 0.3 over the blue.
  EXPECT_NEAR(static_cast<int>(Pixel(600, 510) & 0xFF), 129, 1);
  EXPECT_NEAR(static_cast<int>(Pixel(589, 500) >> 16), 45, 1);  // 150 * 0.3
  EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
  EXPECT_EQ(rt().GetBlendMode(), kBlendMask);
  EXPECT_EQ(rt().GetDrawColour().b, 3);
}

}  // namespace
}  // namespace darts
