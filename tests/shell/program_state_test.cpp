/*
 * Checks what StartUp leaves in the game: interface text, skill names, pictures and sounds.
 * BuiltState runs it once and all the tests share that game, so they leave the loaded resources
 * alone and set the blend mode and clear colour themselves before drawing. Pictures are verified
 * by their pixels, both as drawn into the frame buffer and against the sheets they were cut from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

// Start-up with the built-in resources, once for the tests below.
class BuiltState : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new HeadlessGame;
    StartUp(game_->g);
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  // Valid only between the suite's set-up and tear-down; outside them game_ is null.
  static Game& g() { return game_->g; }
  static HeadlessGame* game_;
};
HeadlessGame* BuiltState::game_ = nullptr;

TEST_F(BuiltState, TheInterfaceTextAndTheSkillNames) {
  const auto& text = g().shell.UiText;
  // Entry 0 stays empty so that indices match line numbers counted from one: the 41 lines fill
  // entries 1 to 41, and entry 42 shows that nothing follows them.
  EXPECT_EQ(text[0], u"");
  EXPECT_EQ(text[1], u"Player 1");
  EXPECT_EQ(text[6], u"Human");
  EXPECT_EQ(text[14], u"Ace");
  EXPECT_EQ(text[41], u"Press any key to end tournament");
  EXPECT_EQ(text[42], u"");
  // The same nine words as entries 6 to 14 of UiText, in the same order.
  const std::vector<Text> names = {u"Human", u"Rookie",   u"Novice", u"Amateur", u"Fair",
                                   u"Good",  u"Semi-Pro", u"Pro",    u"Ace"};
  EXPECT_EQ(g().shell.SkillNames, names);
}

// Every program-wide picture: its cells, their size, and where its handle
// is, seen by drawing it unscaled in mask mode on a plain background.
TEST_F(BuiltState, PicturesHaveTheirCellsAndHandles) {
  const ShellState& s = g().shell;
  struct Case {
    const char* what;
    const tImage& picture;
    int width, height, cells;
    bool centred;
  };
  const Case cases[] = {
      {"LoadingImage", s.LoadingImage, 433, 161, 1, false},
      {"ParticleImage", s.ParticleImage, 16, 16, 1, true},
      {"DigitsImage", s.DigitsImage, 22, 26, 10, false},
      {"MessageImages[0]", s.MessageImages[0], 300, 150, 1, true},
      {"MessageImages[1]", s.MessageImages[1], 300, 150, 1, true},
      {"MessageImages[2]", s.MessageImages[2], 300, 150, 1, true},
      {"MessageImages[3]", s.MessageImages[3], 300, 150, 1, true},
      {"MiniBoardImage", s.MiniBoardImage, 48, 48, 16, false},
      {"FlightsSmallImage", s.FlightsSmallImage, 39, 39, 10, false},
      {"HandsSmallImage", s.HandsSmallImage, 39, 39, 6, false},
      {"DartboardBgImage", s.DartboardBgImage, 800, 600, 1, false},
      {"MessageBoxImage", s.MessageBoxImage, 210, 137, 1, false},
      {"LetterGlowImage", s.LetterGlowImage, 36, 43, 39, false},
      {"NumberGlowImage", s.NumberGlowImage, 63, 81, 10, false},
      {"MouseImage", s.MouseImage, 64, 64, 1, false},
      {"FakeMouseImage", s.FakeMouseImage, 1, 1, 1, false},
      {"FontImage", g().kit.FontImage, 13, 13, 224, false},
  };
  Runtime& rt = g().rt;
  // The same colour as SetClearColour(1, 2, 3) below, packed as 0xRRGGBB. The two must change
  // together.
  const std::uint32_t background = 0x010203;
  for (const Case& c : cases) {
    ASSERT_NE(c.picture, nullptr) << c.what;
    EXPECT_EQ(rt.GetPictureWidth(c.picture), c.width) << c.what;
    EXPECT_EQ(rt.GetPictureHeight(c.picture), c.height) << c.what;
    EXPECT_EQ(rt.GetPictureCells(c.picture), c.cells) << c.what;
    // The first and last cells; a picture of one cell is simply checked twice.
    for (int cell : {0, c.cells - 1}) {
      rt.SetBlendMode(kBlendMask);
      rt.SetClearColour(1, 2, 3);
      rt.ClearScreen();
      const int x = c.centred ? 400 : 0, y = c.centred ? 300 : 0;
      rt.DrawPicture(c.picture, static_cast<float>(x), static_cast<float>(y), cell);
      // A centred handle puts the middle of the picture on the drawing point: 300 by 150 at (400,
      // 300) starts at (250, 225). A handle in the wrong place shifts the picture and shows up as
      // wrong pixels.
      const int left = c.centred ? x - c.width / 2 : x, top = c.centred ? y - c.height / 2 : y;
      const PixelView frame = rt.FrameBuffer();
      int wrong = 0;
      for (int ty = 0; ty < c.height; ++ty) {
        for (int tx = 0; tx < c.width; ++tx) {
          const std::uint32_t texel = rt.GetPictureTexel(c.picture, cell, tx, ty);
          // Mask mode draws a texel whole from alpha 128 upwards and otherwise leaves the
          // background untouched.
          const std::uint32_t expected = (texel >> 24) >= 128 ? texel & 0xFFFFFF : background;
          // The pitch is counted in pixels here, and the top byte is masked off because only the
          // colour is compared. Adding up the mismatches gives one failure per cell instead of one
          // per pixel.
          wrong += (frame.pixels[(top + ty) * frame.pitch + left + tx] & 0xFFFFFF) != expected;
        }
      }
      EXPECT_EQ(wrong, 0) << c.what << " cell " << cell;
    }
  }
}

// A strip is cut from the first cell of its sheet, left to right, then down.
TEST_F(BuiltState, StripsStartAtTheSheetsFirstCell) {
  const ShellState& s = g().shell;
  struct Case {
    const char16_t* url;
    const tImage& strip;
    // Cells in one row of the sheet, which is its width over the cell width: 247 / 13 = 19 for the
    // font.
    int perRow;
  };
  const Case cases[] = {
      {u"incbin::incbins\\general\\nums.png", s.DigitsImage, 10},
      {u"incbin::incbins\\general\\mini-dartboard.png", s.MiniBoardImage, 4},
      {u"incbin::incbins\\general\\letterglows.png", s.LetterGlowImage, 39},
      {u"incbin::incbins\\general\\font.png", g().kit.FontImage, 19},
  };
  Runtime& rt = g().rt;
  for (const Case& c : cases) {
    const tImage sheet = rt.LoadPicture(c.url, kPictureDefault);
    ASSERT_NE(sheet, nullptr) << ToUtf8(c.url);
    const int w = rt.GetPictureWidth(c.strip), h = rt.GetPictureHeight(c.strip);
    // The second cell shows the step to the right, and cell perRow the step down to the next row.
    for (int cell : {0, 1, c.perRow, rt.GetPictureCells(c.strip) - 1}) {
      // A sheet with a single row has no cell perRow: the digits end at cell 9.
      if (cell >= rt.GetPictureCells(c.strip)) continue;
      // For the font's last cell, 223, this gives column 14 and row 11, so its corner is at (182,
      // 143) on the sheet.
      const int ox = cell % c.perRow * w, oy = cell / c.perRow * h;
      int wrong = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          wrong += rt.GetPictureTexel(c.strip, cell, x, y) !=
                   rt.GetPictureTexel(sheet, 0, ox + x, oy + y);
        }
      }
      EXPECT_EQ(wrong, 0) << ToUtf8(c.url) << " cell " << cell;
    }
  }
}

TEST_F(BuiltState, SoundsAreLoadedToPlayOnce) {
  const ShellState& s = g().shell;
  struct Case {
    const tSound& sound;
    const char16_t* url;
  };
  const Case cases[] = {
      {s.HitBoardSound, u"incbin::incbins\\general\\hitboard.wav"},
      {s.HitWireSound, u"incbin::incbins\\general\\hitwire.wav"},
      {s.ApplauseSound, u"incbin::incbins\\general\\applause.wav"},
      {s.BigApplauseSound, u"incbin::incbins\\general\\applausebig.wav"},
      {s.BigCheerSound, u"incbin::incbins\\general\\bigcheer.wav"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.sound, nullptr) << ToUtf8(c.url);
    // Comparing the URL catches two sounds loaded into each other's place, which the null check
    // cannot.
    EXPECT_EQ(c.sound->Url(), c.url);
    EXPECT_FALSE(c.sound->Loops()) << ToUtf8(c.url);
  }
}

}  // namespace
}  // namespace darts
