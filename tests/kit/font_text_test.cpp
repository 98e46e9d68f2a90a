/*
 * Checks the text helpers by where their pixels land, then runs the two modal dialogs against
 * scripted input. Every glyph of the fixture font is one lit texel whose green byte holds its cell
 * number, so a frame reads back as a list of places and characters. A dialog returns only once it
 * is dismissed, so the input and the frame observer have to be in place before the call, most of
 * it booked by present number. The last present of a dialog is the closing one, which shows the
 * screen without the box.
 */
#include "kit/font_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/kit_test_support.h"

namespace darts {
namespace {

// Font cell n: clear but for one marker texel at its top-left corner.
std::uint32_t FontMarker(int cell) { return 0x400040u | static_cast<std::uint32_t>(cell) << 8; }

class FontText : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    if (!fixtureFont_) {
      fixtureFont_ = FixtureStrip("font", 13, 13, 224, true, [](int c, int x, int y) {
        return x == 0 && y == 0 ? 0xFF000000u | FontMarker(c) : 0u;
      });
    }
    // Set again for each test: the base class leaves this handle alone, and one test clears it to
    // see what happens without a strip.
    g().kit.FontImage = fixtureFont_;
    // Drops an observer left by a test that stopped early, since it would refer to locals that no
    // longer exist.
    backend().OnPresent(nullptr);
  }
  static void TearDownTestSuite() {
    // The strip has to go before the base class deletes the game that loaded it.
    fixtureFont_.reset();
    KitTest::TearDownTestSuite();
  }
  // (x, cell) of the markers on row y.
  static std::vector<std::pair<int, int>> Markers(int y) {
    std::vector<std::pair<int, int>> out;
    for (const Lit& l : LitPixels()) {
      if (l.y == y && (l.rgb & 0xFF00FFu) == 0x400040u) {
        out.emplace_back(l.x, static_cast<int>((l.rgb >> 8) & 0xFF));
      }
    }
    return out;
  }
  // The first present the next dialog makes.
  static std::int64_t NextPresent() { return backend().Presents() + 1; }
  static inline tImage fixtureFont_;
};

TEST_F(FontText, WidthsAndPlacesCountNinePixelsACharacter) {
  EXPECT_EQ(FontTextWidth(u""), 0);
  EXPECT_EQ(FontTextWidth(u"a \u00e9!x"), 45);
  EXPECT_EQ(RepeatString(u"W", 3), u"WWW");
  EXPECT_EQ(RepeatString(u"W", 0), u"");
  EXPECT_EQ(RepeatString(u"W", -2), u"");
  // Half the width, cut towards zero, is taken from 400: 81 gives 400 - 40 and -7 gives 400 + 3.
  EXPECT_EQ(CentreX(g(), 81), 360);
  EXPECT_EQ(CentreY(g(), 148), 226);
  EXPECT_EQ(CentreX(g(), -7), 403);

  struct Case {
    Text text;
    int x, advance;
    std::vector<std::pair<int, int>> markers;
  };
  // An x of -1 centres, and an advance of 0 means 9. "A B" is 27 wide, so A (65 - 32 = cell 33)
  // starts at 400 - 13 = 387. Space and codes outside 32 to 255 draw nothing but keep their place,
  // which puts the last case's ! at 50 + 3 * 9 = 77.
  const Case cases[] = {
      {u"A B", -1, 0, {{387, 33}, {405, 34}}},
      {u"A B", -1, 12, {{387, 33}, {411, 34}}},  // centred at 9 all the same
      {u"\u00ff\u0100\u001f!", 50, 0, {{50, 223}, {77, 1}}},
  };
  for (const Case& c : cases) {
    ClearFrame();
    rt().SetDrawColour(255, 255, 255);
    EXPECT_EQ(DrawFontText(g(), c.text, c.x, 40, c.advance), 0);
    EXPECT_EQ(Markers(40), c.markers) << ToUtf8(c.text);
  }
  // Without a strip it draws nothing.
  g().kit.FontImage = nullptr;
  ClearFrame();
  DrawFontText(g(), u"ABC", 10, 10, 0);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(FontText, FrameWidensForALongTitleAndFieldCursorPulses) {
  rt().SetClearColour(200, 0, 0);
  rt().ClearScreen();
  rt().SetDrawColour(1, 2, 3);
  // The 20 characters take 180 pixels and the box adds 64, so it grows from the 100 asked for to
  // 244 and covers x 100 to 343.
  DrawDialogFrame(g(), 100, 100, 100, 60, u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Pixel(100, 100), 0u);
  EXPECT_EQ(Pixel(102, 102), 0x0000FFu);
  EXPECT_EQ(Pixel(115, 115), 0x0000FFu);
  EXPECT_EQ(Pixel(116, 116), 0u);
  EXPECT_EQ(Pixel(341, 157), 0x0000FFu);
  EXPECT_EQ(Pixel(343, 159), 0u);
  EXPECT_EQ(Pixel(344, 100), 0xC80000u);  // 244 wide
  EXPECT_EQ(Markers(104).front(), std::make_pair(120, 33));
  EXPECT_EQ(rt().GetDrawColour().b, 3);
  rt().ClearScreen();
  DrawDialogFrame(g(), 100, 100, 100, 60, u"");
  EXPECT_EQ(Pixel(199, 100), 0u);
  EXPECT_EQ(Pixel(200, 100), 0xC80000u);

  // A yellow edge, the teal fill, then a 9-pixel block after the text.
  for (int call = 0; call < 32; ++call) {
    rt().ClearScreen();
    DrawTextInputField(g(), u"AB", 100, 100, 81, 13);
    const std::uint32_t grey = 0x010101u * static_cast<std::uint32_t>(call * 8);
    ASSERT_EQ(Pixel(119, 102), grey) << call;
    ASSERT_EQ(Pixel(127, 110), grey) << call;
  }
  EXPECT_EQ(g().kit.InputCursorShade, 0);
  EXPECT_EQ(Pixel(100, 100), 0xFFFF00u);
  EXPECT_EQ(Pixel(180, 112), 0xFFFF00u);
  EXPECT_EQ(Pixel(101, 101), 0x003040u);
  EXPECT_EQ(Pixel(128, 102), 0x003040u);
  EXPECT_EQ(Pixel(119, 101), 0x003040u);
  EXPECT_EQ(Markers(100), (std::vector<std::pair<int, int>>{{101, 33}, {110, 34}}));
  EXPECT_EQ(rt().GetDrawColour().g, 2);
}

TEST_F(FontText, ShadowTextSitsOverItsShadow) {
  rt().SetClearColour(200, 200, 200);
  rt().ClearScreen();
  // The text alone, centred by hand: 16 x 16 about the screen's centre.
  rt().SetDrawColour(255, 0, 0);
  rt().DrawBitmapText(u"II", 392, 292);
  std::vector<bool> glyph(30 * 30);
  bool any = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      glyph[y * 30 + x] = Pixel(385 + x, 285 + y) == 0xFF0000u;
      any = any || glyph[y * 30 + x];
    }
  }
  // With no lit pixel here, the comparison below would also accept a text that was not drawn.
  ASSERT_TRUE(any);
  const auto Lit = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 30 && y < 30 && glyph[y * 30 + x];
  };
  rt().ClearScreen();
  DrawShadowText(g(), u"II", 0, 0, 1, 1);
  // Each pixel: the text, else its black shadow 2 pixels right and down.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The text is asked first, so where a letter crosses the shadow the letter's red must win.
      const std::uint32_t expect = Lit(x, y) ? 0xFF0000u : Lit(x - 2, y - 2) ? 0u : 0xC8C8C8u;
      ASSERT_EQ(Pixel(385 + x, 285 + y), expect) << x << "," << y;
    }
  }
  EXPECT_EQ(rt().GetDrawColour().r, 255);
}

TEST_F(FontText, InputDialogSizesItsBoxByTheLongestLine) {
  std::vector<std::uint32_t> seen;
  backend().OnPresent([&](std::int64_t, const PixelView& v) {
    // Samples the first frame only; the closing present would otherwise add the bare screen.
    if (!seen.empty()) return;
    // The field is the widest part: 8 characters and a cursor cell make 81, at x 360 to 440. With
    // 48 more the box is 129 wide, from 400 - 64 = 336 to 464, and each four-letter line starts at
    // 400 - 18 = 382.
    for (const auto& [x, y] : {std::pair{336, 226},
                               {338, 228},
                               {335, 226},
                               {464, 373},
                               {465, 373},
                               {360, 304},
                               {440, 316},
                               {441, 304},
                               {361, 305},
                               {382, 252},
                               {382, 278}}) {
      seen.push_back(v.pixels[y * v.pitch + x] & 0xFFFFFFu);
    }
  });
  rt().SetClearColour(200, 0, 0);
  rt().ClearScreen();
  backend().At(NextPresent(), [](Input& in) { in.PressKey(kKeyEnter); });
  EXPECT_EQ(RunTextInputDialog(g(), u"Name", u"Type", u"", 8), u"");
  backend().OnPresent(nullptr);
  // ... and the first glyphs of the two lines, 26 and 52 below the top.
  const std::vector<std::uint32_t> expect = {0,
                                             0x0000FF,
                                             0xC80000,
                                             0,
                                             0xC80000,
                                             0xFFFF00,
                                             0xFFFF00,
                                             0,
                                             0x003040,
                                             FontMarker('N' - 32),
                                             FontMarker('T' - 32)};
  EXPECT_EQ(seen, expect);
  // Closed on the frozen screen.
  EXPECT_EQ(Pixel(400, 300), 0xC80000u);
}

TEST_F(FontText, InputDialogTakesOneCharacterOfItsSetAFrame) {
  struct Case {
    const char* what;
    Text start;
    int maxLen;
    std::vector<int> typed;  // one queue, fed in the first frame
    bool escape;             // an Esc hit after the queue has been read
    Text result;
  };
  const auto Codes = [](const Text& t) { return std::vector<int>(t.begin(), t.end()); };
  // With a limit of 3, a and B go in, the full stop is refused, c fills the text, the space and d
  // find it full, Backspace takes c and the next space fits. The x after Enter must be thrown away
  // on closing.
  std::vector<int> full = Codes(u"aB.c d");
  full.push_back(8);
  full.push_back(' ');
  full.push_back(13);
  full.push_back('x');
  // The x is refused over the limit, while codes 8 and 127 each take a character off, so ABCDEF
  // ends as ABCD, still longer than the limit of 3.
  std::vector<int> shrink = Codes(u"x");
  shrink.push_back(8);
  shrink.push_back(127);
  shrink.push_back(13);
  const Case cases[] = {
      {"set, full, Backspace, Enter", u"", 3, full, false, u"aB "},
      {"long start only shrinks", u"ABCDEF", 3, shrink, false, u"ABCD"},
      {"Esc after typing", u"", 8, Codes(u"abc"), true, u""},
      {"Backspace on empty, punctuation", u"", 8, {8, 127, '.', 'Q', ',', 13}, false, u"Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt().TypeChar('z');  // pending before the dialog: flushed on entry
    const std::int64_t first = NextPresent();
    const std::vector<int> typed = c.typed;
    backend().At(first, [typed](Input& in) {
      for (int code : typed) in.TypeChar(code);
    });
    if (c.escape) {
      // One code is read a frame, so the Esc is booked as many frames later as there are codes;
      // any sooner and it would cut the typing short.
      backend().At(first + static_cast<std::int64_t>(typed.size()),
                   [](Input& in) { in.PressKey(kKeyEscape); });
    }
    rt().SetDrawColour(7, 8, 9);
    EXPECT_EQ(RunTextInputDialog(g(), u"Line one", u"", c.start, c.maxLen), c.result);
    EXPECT_EQ(rt().TakeTypedChar(), 0);
    EXPECT_EQ(rt().GetDrawColour().r, 7);
  }

  // Enter and Esc in one frame: the empty text.
  backend().At(NextPresent(), [](Input& in) {
    in.TypeText(u"ab");
    in.PressKey(kKeyEscape);
  });
  EXPECT_EQ(RunTextInputDialog(g(), u"", u"", u"", 8), u"");
  const std::int64_t first = NextPresent();
  backend().At(first, [](Input& in) {
    // Esc outranks Enter: the start text abc is given up although 13 was typed in the same frame.
    in.TypeChar(13);
    in.PressKey(kKeyEscape);
  });
  EXPECT_EQ(RunTextInputDialog(g(), u"", u"", u"abc", 8), u"");
  EXPECT_EQ(backend().Presents(), first + 1);  // one frame and the closing one
}

TEST_F(FontText, MessageDialogIsDismissedByAnythingStillPending) {
  struct Case {
    const char* what;
    void (*pending)(Input&);
    int clicksLeft;  // a click is not asked for once a key has dismissed it
  };
  const Case cases[] = {
      {"typed",
       [](Input& in) {
         in.TypeChar('q');
         in.Click(kButtonLeft);
       },
       1},
      {"Esc",
       [](Input& in) {
         in.PressKey(kKeyEscape);
         in.Click(kButtonLeft);
       },
       1},
      {"click", [](Input& in) { in.Click(kButtonLeft); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fed before the call and not through the backend: unlike the text input, this dialog keeps
    // pending input and closes after its first frame.
    c.pending(rt());
    const std::int64_t first = NextPresent();
    rt().SetDrawColour(7, 8, 9);
    EXPECT_EQ(ShowMessageDialog(g(), u"Message", u"Heading"), 0);
    EXPECT_EQ(backend().Presents(), first + 1);
    EXPECT_EQ(rt().GetDrawColour().r, 7);
    EXPECT_EQ(rt().TakeKeyHits(kKeyEscape), 0);
    EXPECT_EQ(rt().TakeTypedChar(), 0);
    // Taking the hits also empties the counter, so a click left by one case does not reach the
    // next.
    EXPECT_EQ(rt().TakeButtonHits(kButtonLeft), c.clicksLeft);
  }
  // Shift and the arrows type nothing: only the click in frame 3 ends it.
  const std::int64_t first = NextPresent();
  backend().At(first, [](Input& in) { in.PressKey(16); });
  backend().At(first + 1, [](Input& in) { in.PressKey(kKeyLeft); });
  backend().At(first + 2, [](Input& in) { in.Click(kButtonLeft); });
  // The box is as wide as its longest line, 225, and 48 more, and holds
  // the heading, the message and the prompt at 26 pixels a line.
  std::vector<std::uint32_t> seen;
  backend().OnPresent([&](std::int64_t frame, const PixelView& v) {
    if (frame != first) return;
    // The left edge is 400 - 136 = 264 and the last column 536; the 148 rows run from 226 to 373.
    // The prompt is the widest line, so it starts 24 pixels inside the box, at 288.
    for (const auto& [x, y] : {std::pair{264, 226},
                               {263, 226},
                               {536, 373},
                               {537, 373},
                               {264, 374},
                               {369, 252},
                               {369, 278},
                               {288, 304}}) {
      seen.push_back(v.pixels[y * v.pitch + x] & 0xFFFFFFu);
    }
  });
  rt().SetClearColour(200, 0, 0);
  rt().ClearScreen();
  rt().SetDrawColour(255, 255, 255);
  ShowMessageDialog(g(), u"Message", u"Heading");
  backend().OnPresent(nullptr);
  EXPECT_EQ(backend().Presents(), first + 3);
  const std::vector<std::uint32_t> expect = {0,
                                             0xC80000,
                                             0,
                                             0xC80000,
                                             0xC80000,
                                             FontMarker('H' - 32),
                                             FontMarker('M' - 32),
                                             FontMarker('P' - 32)};
  EXPECT_EQ(seen, expect);
}

}  // namespace
}  // namespace darts
