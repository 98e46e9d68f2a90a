/*
 * Runs the player options dialog for slot 3 on a headless game and checks what it writes to that
 * slot's record, what it leaves in the input queues and what its first frame looks like. In the
 * table-driven tests a case sets the record, feeds its input by frame number or as queued
 * characters, and Run blocks until the dialog closes. Cases of one table share a game, so widgets
 * or input left by one would reach the next. The last two tests copy the first presented frame and
 * compare it with a picture drawn by hand or with the panel's texels.
 */
#include "screens/player_options_dialog.h"

#include <gtest/gtest.h>

#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "screens/screen_run.h"

namespace darts {
namespace {

// Centres of the dialog's controls on the 800 x 600 screen.
struct Point {
  int x, y;
};
// A point is its control's corner plus half its size, rounded down: Ok stands at (445, 415) and is
// 75 x 75, which gives (482, 452); the left hand arrow at (115, 165), 60 x 150, gives (145, 240).
// If the layout moves, these must move with it.
constexpr Point kOk{482, 452};
constexpr Point kCancel{612, 452};
constexpr Point kHandL{145, 240}, kHandR{355, 240};
constexpr Point kDartL{445, 240}, kDartR{655, 240};
constexpr Point kSkillL{145, 420}, kSkillR{355, 420};
// Below the panel, whose last row is 514, so a pointer parked here touches no control.
constexpr Point kNowhere{300, 560};

// Gives the dialog the one-argument form that Run takes. The slot must match the index in
// DialogTest::record().
int RunSlot3(Game& g) { return RunPlayerOptionsDialog(g, 3); }

// GoogleTest builds a new fixture, and with it a newly started game, for each TEST_F.
struct DialogTest : ::testing::Test {
  ScreenRun run;
  tPlayer& record() { return *run.g.shell.GameOptions->players[3]; }
  void SetRecord(int hand, int dart, int skill, const Text& name) {
    record().hand = hand;
    record().dart = dart;
    record().skill = skill;
    record().name = name;
  }
};

TEST_F(DialogTest, ArrowsStepTheirPictureAndWrapBothWays) {
  struct Case {
    Point arrow;
    int clicks;
    int hand, dart, skill;  // from 0, 0, 0
  };
  // There are 6 hands, 10 darts and 9 skills, so that many clicks come back to 0. Seven clicks on
  // the left hand arrow go from 0 to 5 and then once round to 5 again.
  const Case cases[] = {
      {kHandR, 1, 1, 0, 0},  {kHandR, 6, 0, 0, 0},  {kHandL, 1, 5, 0, 0},  {kHandL, 7, 5, 0, 0},
      {kDartR, 1, 0, 1, 0},  {kDartR, 10, 0, 0, 0}, {kDartL, 1, 0, 9, 0},  {kDartL, 11, 0, 9, 0},
      {kSkillR, 1, 0, 0, 1}, {kSkillR, 9, 0, 0, 0}, {kSkillL, 1, 0, 0, 8}, {kSkillL, 10, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SetRecord(0, 0, 0, u"ANNA");
    // Must come before At, which adds the current base to the frame number it is given.
    run.Begin();
    for (int k = 1; k <= c.clicks; ++k) run.At(k, ClickAt(c.arrow.x, c.arrow.y));
    // The arrow clicks go in one a frame, so Ok follows in a frame of its own and the run lasts
    // clicks + 1 frames.
    run.At(c.clicks + 1, ClickAt(kOk.x, kOk.y));
    EXPECT_EQ(run.Run(RunSlot3), 0);
    EXPECT_EQ(run.Frames(), c.clicks + 1);
    EXPECT_EQ(record().hand, c.hand) << c.arrow.x << "," << c.arrow.y << " x" << c.clicks;
    EXPECT_EQ(record().dart, c.dart) << c.arrow.x << "," << c.arrow.y << " x" << c.clicks;
    EXPECT_EQ(record().skill, c.skill) << c.arrow.x << "," << c.arrow.y << " x" << c.clicks;
    EXPECT_EQ(record().name, u"ANNA");
    EXPECT_TRUE(run.g.kit.ButtonList->Empty());
    EXPECT_TRUE(run.g.kit.HotspotList->Empty());
  }
}

// Characters typed before the dialog opened are still queued and reach the
// name, one a frame.
TEST_F(DialogTest, TheNameIsTypedInCapitalsOneCharacterAFrame) {
  struct Case {
    const char* what;
    Text start;
    std::u16string typed;  // \b Backspace, \x7f Delete, \r Enter
    Text stored;
  };
  // A refused character still costs its frame: the second case takes 7 frames to store three
  // characters. In the third, Z and Y are refused because the name already has 8 characters,
  // Backspace takes the H and X fills its place.
  const Case cases[] = {
      {"letters, hyphen and digit", u"", u"ab-1\r", u"AB-1"},
      {"outside the alphabet", u"", u" ,a!_.\r", u"A_."},
      {"eight, then Backspace", u"ABCDEFGH", u"ZY\bX\r", u"ABCDEFGX"},
      {"Delete", u"ABC", u"\x7f\r", u"AB"},
      {"Backspace on an empty name", u"", u"\b\b\r", u""},
  };
  for (const Case& c : cases) {
    SetRecord(2, 3, 4, c.start);
    for (char16_t ch : c.typed) run.rt.TypeChar(ch);
    run.Begin();
    EXPECT_EQ(run.Run(RunSlot3), 0);
    // Enter is counted too, so the dialog must close in the same frame that reads it.
    EXPECT_EQ(run.Frames(), static_cast<std::int64_t>(c.typed.size())) << c.what;
    EXPECT_EQ(record().name, c.stored) << c.what;
    EXPECT_EQ(record().hand, 2) << c.what;
  }
}

TEST_F(DialogTest, OkOrEnterStoreAllFourAndCancelOrEscNothing) {
  struct Case {
    const char* what;
    std::function<void(Input&)> closing;
    bool stored;
  };
  // When a storing and a discarding answer arrive in one frame, storing wins. The last case relies
  // on that: (445, 415) is the corner of Ok's rectangle, and if it counted as a hit the record
  // would be stored in spite of Esc.
  const Case cases[] = {
      {"Ok", ClickAt(kOk.x, kOk.y), true},
      {"Enter, with a character queued behind it",
       [](Input& in) {
         in.PressKey(kKeyEnter);
         in.TypeChar('q');
       },
       true},
      {"Cancel", ClickAt(kCancel.x, kCancel.y), false},
      {"Esc", Press(kKeyEscape), false},
      {"Ok and Esc in one frame",
       [](Input& in) {
         ClickAt(kOk.x, kOk.y)(in);
         in.PressKey(kKeyEscape);
       },
       true},
      {"Cancel and Enter in one frame",
       [](Input& in) {
         ClickAt(kCancel.x, kCancel.y)(in);
         in.PressKey(kKeyEnter);
       },
       true},
      {"a clear pixel of Ok, then Esc",
       [](Input& in) {
         ClickAt(445, 415)(in);
         in.PressKey(kKeyEscape);
       },
       false},
  };
  for (const Case& c : cases) {
    SetRecord(1, 1, 1, u"BO");
    run.Begin();
    // Four frames turn 1, 1, 1 and "BO" into 2, 0, 2 and "BOX". All four fields change, so a
    // cancelled dialog that wrote back even one of them is noticed.
    run.At(1, ClickAt(kHandR.x, kHandR.y));
    run.At(2, ClickAt(kDartL.x, kDartL.y));
    run.At(3, ClickAt(kSkillR.x, kSkillR.y));
    run.At(4, [](Input& in) { in.TypeChar('x'); });
    // Keys still pending are dropped when the dialog closes, clicks are not.
    run.At(5, [](Input& in) {
      in.PressKey(kKeySpace);
      in.Click(kButtonRight);
      in.SetPointerPosition(kNowhere.x, kNowhere.y);
    });
    // Added after the script that parks the pointer at kNowhere, so that, in the order of adding,
    // a closing click's own position is the last one set.
    run.At(5, c.closing);
    EXPECT_EQ(run.Run(RunSlot3), 0);
    EXPECT_EQ(run.Frames(), 5) << c.what;
    if (c.stored) {
      EXPECT_EQ(record().hand, 2) << c.what;
      EXPECT_EQ(record().dart, 0) << c.what;
      EXPECT_EQ(record().skill, 2) << c.what;
      EXPECT_EQ(record().name, u"BOX") << c.what;
    } else {
      EXPECT_EQ(record().hand, 1) << c.what;
      EXPECT_EQ(record().dart, 1) << c.what;
      EXPECT_EQ(record().skill, 1) << c.what;
      EXPECT_EQ(record().name, u"BO") << c.what;
    }
    // The right click is taken here as well as checked; left in the queue, it would raise the next
    // case's count above 1.
    EXPECT_EQ(run.rt.TakeTypedChar(), 0) << c.what;
    EXPECT_EQ(run.rt.TakeKeyHits(kKeySpace), 0) << c.what;
    EXPECT_EQ(run.rt.TakeButtonHits(kButtonRight), 1) << c.what;
  }
}

// The first frame drawn again by hand from the dialog's layout: the frozen
// screen, the panel at (95, 85), the three pictures at the record's cells,
// the name cut to 8 with its cursor, the buttons, the arrows, the pointer.
TEST_F(DialogTest, TheFirstFrameShowsTheRecordOnThePanel) {
  Runtime& rt = run.rt;
  Game& g = run.g;
  // Three different cell numbers, within the strips' 6, 10 and 9 cells, so that pictures drawn
  // from each other's fields would show. The name has 10 characters, two more than the dialog
  // shows.
  SetRecord(4, 7, 6, u"LONGERNAME");
  rt.SetDrawColour(30, 90, 160);
  rt.SetBlendMode(kBlendMask);
  rt.FillRectangle(0, 0, 800, 600);
  rt.SetDrawColour(255, 255, 255);
  rt.SetPointerPosition(kNowhere.x, kNowhere.y);
  // Kept from before the run, because the cursor must be redrawn at the phase it had in the first
  // frame and not at the one the run ends on.
  const int blinkState = g.kit.CursorBlinkState, blinkTimer = g.kit.CursorBlinkTimer;
  Frame first;
  run.watch = [&](std::int64_t k, const PixelView& v) {
    if (k == 1) first = Frame(v);
  };
  run.At(1, Press(kKeyEscape));
  EXPECT_EQ(run.Run(RunSlot3), 0);
  // Without a captured frame the pixel loop below would index an empty vector.
  ASSERT_EQ(first.width, 800);

  g.kit.CursorBlinkState = blinkState;
  g.kit.CursorBlinkTimer = blinkTimer;
  const tImage panel =
      rt.LoadPicture(u"incbin::incbins\\English\\playeroptions.png", kPictureDefault);
  const tImage darts = rt.LoadPictureStrip(u"incbin::incbins\\general\\flights.png", 150, 150, 0,
                                           10, kPictureDefault);
  const tImage hands =
      rt.LoadPictureStrip(u"incbin::incbins\\general\\hands.png", 150, 150, 0, 6, kPictureDefault);
  const tImage skills =
      rt.LoadPictureStrip(u"incbin::incbins\\English\\skills.png", 150, 150, 0, 9, kPictureDefault);
  // Same paint as before the run, since the dialog drew over it. From here the order of drawing
  // matters: later pictures cover earlier ones, and the pointer comes last.
  rt.SetDrawColour(30, 90, 160);
  rt.FillRectangle(0, 0, 800, 600);
  rt.SetDrawColour(255, 255, 255);
  rt.DrawPicture(panel, 95, 85, 0);
  rt.DrawPicture(hands, 175, 165, 4);
  rt.DrawPicture(darts, 475, 165, 7);
  rt.DrawPicture(skills, 175, 345, 6);
  DrawGlowText(g, u"LONGERNA", 514, 345, 1);
  const Text left = u"incbin::incbins\\general\\button-left.png";
  const Text right = u"incbin::incbins\\general\\button-right.png";
  AddButton(g, u"Ok", 445, 415, 75, 75, u"incbin::incbins\\English\\ok.png", 12, 1, 0);
  AddButton(g, u"Cancel", 575, 415, 75, 75, u"incbin::incbins\\English\\cancel.png", 12, 1, 0);
  AddHotspot(g, u"HandL", 115, 165, 60, 150, left, 1, 0);
  AddHotspot(g, u"HandR", 325, 165, 60, 150, right, 1, 0);
  AddHotspot(g, u"DartL", 415, 165, 60, 150, left, 1, 0);
  AddHotspot(g, u"DartR", 625, 165, 60, 150, right, 1, 0);
  AddHotspot(g, u"SkillL", 115, 345, 60, 150, left, 1, 0);
  AddHotspot(g, u"SkillR", 325, 345, 60, 150, right, 1, 0);
  DrawWidgets(g);
  rt.DrawPicture(g.shell.MouseImage, kNowhere.x, kNowhere.y, 0);
  RemoveAllHotspots(g);
  RemoveAllButtons(g);
  const Frame expected(rt.FrameBuffer());
  int differing = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    differing += expected.pixels[i] != first.pixels[i];
  }
  EXPECT_EQ(differing, 0);
}

// The panel lies centred over a picture of what the screen showed when
// the dialog opened.
TEST_F(DialogTest, ThePanelLiesOverTheFrozenScreen) {
  Runtime& rt = run.rt;
  rt.SetDrawColour(200, 40, 10);
  rt.SetBlendMode(kBlendMask);
  rt.FillRectangle(0, 0, 800, 600);
  rt.SetDrawColour(255, 255, 255);
  rt.SetPointerPosition(kNowhere.x, kNowhere.y);
  Frame first;
  run.watch = [&](std::int64_t k, const PixelView& v) {
    if (k == 1) first = Frame(v);
  };
  run.At(2, Press(kKeyEscape));
  EXPECT_EQ(run.Run(RunSlot3), 0);
  rt.SaveFrameBufferPng(std::string(DARTS_BINARY_DIR) + "/screens-dialog.png");
  ASSERT_EQ(first.width, 800);

  const tImage panel =
      rt.LoadPicture(u"incbin::incbins\\English\\playeroptions.png", kPictureDefault);
  // This size centred on 800 x 600 puts the corner at (95, 85) and the last pixel at (704, 514).
  // The points probed next lie one or two pixels beyond those edges, plus one near the screen's
  // corner.
  ASSERT_EQ(rt.GetPictureWidth(panel), 610);
  ASSERT_EQ(rt.GetPictureHeight(panel), 430);
  // Outside the panel: the frozen screen.
  for (Point p : {Point{5, 5}, Point{94, 300}, Point{706, 300}, Point{400, 84}, Point{400, 516}}) {
    // 200, 40, 10 from the fill above, written as hexadecimal RGB.
    EXPECT_EQ(first.At(p.x, p.y), 0xC8280Au) << p.x << "," << p.y;
  }
  // Along the panel's top rows, clear of every control: the panel's texels.
  int checked = 0;
  // 88 columns by 12 rows make 1056 samples. The lowest is at screen row 140, above the first
  // control at 165.
  for (int tx = 0; tx < 610; tx += 7) {
    for (int ty = 0; ty < 60; ty += 5) {
      const std::uint32_t texel = rt.GetPictureTexel(panel, 0, tx, ty);
      // The panel is expected to be masked, not blended: a texel with alpha 128 or more shows its
      // own colour, and one below that leaves the frozen screen as it was.
      const std::uint32_t expected = (texel >> 24) >= 128 ? texel & 0xFFFFFF : 0xC8280Au;
      EXPECT_EQ(first.At(95 + tx, 85 + ty), expected) << tx << "," << ty;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace darts
