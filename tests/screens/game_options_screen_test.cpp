/*
 * Drives the game options screen through scripted input and checks its result, its frame count,
 * the options it leaves behind and the pixels it draws. A test queues input by frame number
 * between Begin and Run, and can look at each presented frame through the watch callback. The
 * screen picks the opponents while it runs, so roster values are copied before Run and matched to
 * their slots afterwards. Game state, random numbers and the watch callback belong to the
 * fixture's ScreenRun and carry over from one run to the next within a test.
 */
#include "screens/game_options_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "screens/screen_run.h"

namespace darts {
namespace {

struct Point {
  int x, y;
};
// Click points at the middle of the widgets that the first-frame test lays out. PlayersL, for
// example, stands at 589, 131 and is 42 x 73, so its middle is 610, 167. These must move if the
// layout does.
constexpr Point kPlayersL{610, 167}, kPlayersR{755, 167};
constexpr Point kDartboardL{610, 289}, kDartboardR{755, 289};
constexpr Point kGametypeL{610, 426}, kGametypeR{755, 426};
constexpr Point kPlay{626, 537}, kCancel{738, 537};
// Clear of the arrows, change buttons, Play and Cancel, so a pointer here touches no widget.
constexpr Point kNowhere{300, 580};
// The change button of row r.
Point ChangeOf(int row) { return {514, 126 + 56 * row}; }
// Dialog controls.
constexpr Point kDialogOk{482, 452}, kDialogHandR{355, 240};

struct OptionsTest : ::testing::Test {
  ScreenRun run;
  tGameOptions& options() { return *run.g.shell.GameOptions; }
  // Copies the records themselves, not the pointers, so edits made by a later run do not reach the
  // copy.
  std::vector<tPlayer> RosterCopy() {
    std::vector<tPlayer> copy;
    for (const auto& p : run.g.shell.Roster) copy.push_back(*p);
    return copy;
  }
  // Finds a record by identity and not by content. The index also fits a RosterCopy, which keeps
  // the roster's order; -1 means the pointer is not one of the 48 records.
  int IndexOf(const tPlayer* p) {
    for (int i = 0; i < 48; ++i) {
      if (run.g.shell.Roster[i].get() == p) return i;
    }
    return -1;
  }
};

TEST_F(OptionsTest, ArrowsStepCountBoardAndTypeBothWays) {
  struct Case {
    const char* what;
    Point arrow;
    int start;
    std::vector<int> seen;  // the value after each click
    // A pointer to member lets one loop check three different option fields.
    int tGameOptions::*field;
  };
  // Steps wrap at both ends. The player count goes 2, 4, 8 and back to 2, or from 2 straight to 8
  // on the left arrow; the dartboard wraps between 5 and 0. With two game types, both arrows do
  // the same.
  const Case cases[] = {
      {"PlayersR", kPlayersR, 2, {4, 8, 2, 4}, &tGameOptions::playerCount},
      {"PlayersL", kPlayersL, 2, {8, 4, 2, 8}, &tGameOptions::playerCount},
      {"DartboardR", kDartboardR, 0, {1, 2, 3, 4, 5, 0}, &tGameOptions::dartboard},
      {"DartboardL", kDartboardL, 0, {5, 4, 3, 2, 1, 0}, &tGameOptions::dartboard},
      {"GametypeR", kGametypeR, 0, {1, 0}, &tGameOptions::gameType},
      {"GametypeL", kGametypeL, 0, {1, 0}, &tGameOptions::gameType},
  };
  for (const Case& c : cases) {
    options().playerCount = 2;
    options().dartboard = 0;
    options().gameType = 0;
    options().*c.field = c.start;
    const int clicks = static_cast<int>(c.seen.size());
    std::vector<int> seen;
    run.watch = [&](std::int64_t k, const PixelView&) {
      // A click scripted for frame k shows in frame k + 1, so frame 1 still has the starting value
      // and is left out. Four clicks give frames 2 to 5 and four values.
      if (k > 1) seen.push_back(options().*c.field);
    };
    run.Begin();
    for (int k = 1; k <= clicks; ++k) run.At(k, ClickAt(c.arrow.x, c.arrow.y));
    // One frame after the last click, so that the click's effect is still presented before the
    // screen ends.
    run.At(clicks + 1, Press(kKeyEscape));
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0) << c.what;
    EXPECT_EQ(seen, c.seen) << c.what;
  }
  // The callback refers to locals of the loop that has just ended, so it must not stay installed.
  run.watch = nullptr;
}

TEST_F(OptionsTest, PlayCancelAndEscEndTheScreenAndDropKeysButNotClicks) {
  Runtime& rt = run.rt;
  const tImage play =
      rt.LoadPictureStrip(u"incbin::incbins\\English\\play.png", 75, 75, 0, 12, kPictureDefault);
  int clearX = 0, clearY = 0;
  // Looks for a transparent spot inside Play's picture. Added to the button's corner at 589, 500,
  // it gives a point within the rectangle that must not count as Play.
  ASSERT_TRUE(FindTexel(rt, play, 0, false, &clearX, &clearY));
  struct Case {
    const char* what;
    std::vector<std::pair<int, HeadlessBackend::Script>> steps;
    int result, frames;
  };
  // With Esc and a click on Play in the same frame, Esc wins and the result is 0. The click on a
  // clear pixel does nothing, so that case needs a second frame.
  const Case cases[] = {
      {"Play", {{1, ClickAt(kPlay.x, kPlay.y)}}, 1, 1},
      {"Cancel", {{2, ClickAt(kCancel.x, kCancel.y)}}, 0, 2},
      {"Esc", {{1, Press(kKeyEscape)}}, 0, 1},
      {"Esc with a click on Play", {{1, ClickAt(kPlay.x, kPlay.y)}, {1, Press(kKeyEscape)}}, 0, 1},
      {"a clear pixel of Play, then Play",
       {{1, ClickAt(589 + clearX, 500 + clearY)}, {2, ClickAt(kPlay.x, kPlay.y)}},
       1,
       2},
  };
  for (const Case& c : cases) {
    run.Begin();
    // Leftover input is planted in frame 1 of each case. On leaving, the typed character and the
    // key hit must be gone, while the right click must still be there to take.
    run.At(1, [](Input& in) {
      in.TypeChar('q');
      in.PressKey(kKeySpace);
      in.Click(kButtonRight);
    });
    for (const auto& [frame, script] : c.steps) run.At(frame, script);
    EXPECT_EQ(run.Run(RunGameOptionsScreen), c.result) << c.what;
    EXPECT_EQ(run.Frames(), c.frames) << c.what;
    EXPECT_EQ(rt.TakeTypedChar(), 0) << c.what;
    EXPECT_EQ(rt.TakeKeyHits(kKeySpace), 0) << c.what;
    EXPECT_EQ(rt.TakeButtonHits(kButtonRight), 1) << c.what;
    EXPECT_TRUE(run.g.kit.ButtonList->Empty()) << c.what;
    EXPECT_TRUE(run.g.kit.HotspotList->Empty()) << c.what;
  }
}

// Each visit points slots 1 to 7 at seven consecutive roster records after
// the first; an edit stays with its record on later visits.
TEST_F(OptionsTest, OpponentsAreARandomWindowOfTheRosterAndKeepTheirEdits) {
  // Slot 0 is the first roster record, the human player, and must stay the same pointer through
  // the forty visits.
  tPlayer* const human = options().players[0];
  EXPECT_EQ(human, run.g.shell.Roster[0].get());
  std::set<int> starts;
  tPlayer* edited = nullptr;
  for (int visit = 0; visit < 40; ++visit) {
    run.Begin();
    if (visit == 0) {
      // Slot 1's hand stepped and stored in the dialog.
      run.At(1, ClickAt(ChangeOf(1).x, ChangeOf(1).y));
      run.At(2, ClickAt(kDialogHandR.x, kDialogHandR.y));
      run.At(3, ClickAt(kDialogOk.x, kDialogOk.y));
      run.At(4, Press(kKeyEscape));
    } else {
      run.At(1, Press(kKeyEscape));
    }
    // Taken before Run because the window is not known until the screen draws it; the edited
    // record's old hand is then looked up by its index.
    const std::vector<tPlayer> before = RosterCopy();
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0);
    if (visit == 0) {
      edited = options().players[1];
      // The hand wraps after six values: 5 steps to 0.
      EXPECT_EQ(edited->hand, (before[IndexOf(edited)].hand + 1) % 6);
      edited->hand = 4;  // a value no dialog of this test writes
    } else {
      EXPECT_EQ(edited->hand, 4);
    }
    EXPECT_EQ(options().players[0], human);
    // Slot 1 holds record start + 1, so the start is that record's index less one. A range of 0 to
    // 40 keeps slot 7 at record 47 or below, the last one, and keeps the human out of slots 1 to
    // 7.
    int start = -1;
    for (int i = 0; i < 48; ++i) {
      if (run.g.shell.Roster[i].get() == options().players[1]) start = i - 1;
    }
    ASSERT_GE(start, 0);
    ASSERT_LE(start, 40);
    for (int i = 1; i < 8; ++i)
      EXPECT_EQ(options().players[i], run.g.shell.Roster[start + i].get());
    starts.insert(start);
  }
  // A loose bound on purpose: forty draws from 41 possible starts give about 26 different ones on
  // average, while a fixed or barely moving window would fail.
  EXPECT_GT(starts.size(), 10u);
}

// The window's start is the screen's first draw, from 0 to 40.
TEST_F(OptionsTest, TheWindowStartsAtADrawFromZeroToForty) {
  Runtime& rt = run.rt;
  for (std::int64_t seed : {1, 2, 3, 77, 1000, 123456, 99999999}) {
    rt.SeedRandom(seed);
    run.Begin();
    run.At(1, Press(kKeyEscape));
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0);
    // Seeding again replays the same sequence, so the draw here equals the one the screen made. A
    // random draw added to the screen ahead of it would break this match.
    rt.SeedRandom(seed);
    const int start = rt.PickRandomInt(0, 40);
    for (int i = 1; i < 8; ++i)
      EXPECT_EQ(options().players[i], run.g.shell.Roster[start + i].get()) << seed;
  }
}

// Only the rows in use are drawn and answer their change button; each
// opens the dialog for its own slot.
TEST_F(OptionsTest, RowsInUseAreDrawnAndTheirChangeButtonsOpenTheirSlot) {
  Runtime& rt = run.rt;
  const tImage background =
      rt.LoadPicture(u"incbin::incbins\\English\\gameoptions.png", kPictureDefault);
  // Whether anything but the background shows in row 2's text and picture
  // band, and how many hotspots stood in the second frame.
  for (int count : {2, 4, 8}) {
    options().playerCount = count;
    bool row2Drawn = false;
    run.watch = [&](std::int64_t k, const PixelView& v) {
      if (k != 1) return;
      const Frame f(v);
      // Row 2 begins at 106 + 2 * 56 = 218 and is 41 high. The columns stop short of its change
      // button at 464, which is there even when the row is not in use.
      for (int y = 218; y < 259; ++y) {
        for (int x = 20; x < 462; ++x) {
          row2Drawn |= f.At(x, y) != (rt.GetPictureTexel(background, 0, x, y) & 0xFFFFFF);
        }
      }
    };
    run.Begin();
    // A click on the last row's change button and on the one below it.
    run.At(1, ClickAt(ChangeOf(count - 1).x, ChangeOf(count - 1).y));
    // Typed into the open dialog, where it arrives as a capital Z; Enter in the next frame stores
    // it.
    run.At(2, [](Input& in) { in.TypeChar('z'); });
    run.At(3, Press(kKeyEnter));
    // This click must do nothing. If it opened a dialog, the Esc in frame 5 would be spent on that
    // and the screen would not end there.
    if (count < 8) run.At(4, ClickAt(ChangeOf(count).x, ChangeOf(count).y));
    run.At(5, Press(kKeyEscape));
    const std::vector<tPlayer> before = RosterCopy();
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0);
    // The slot's record is known after the run, but its old name has to come from the copy made
    // before.
    const Text nameBefore = before[IndexOf(options().players[count - 1])].name;
    EXPECT_EQ(run.Frames(), 5) << count;
    EXPECT_EQ(row2Drawn, count > 2) << count;
    // A name already eight letters long takes no more, so it must come back unchanged.
    EXPECT_EQ(options().players[count - 1]->name,
              nameBefore.size() < 8 ? nameBefore + u"Z" : nameBefore)
        << count;
    if (count == 8) rt.SaveFrameBufferPng(std::string(DARTS_BINARY_DIR) + "/screens-options.png");
  }
  run.watch = nullptr;
  // Every change button, Player1 to Player8, reaches its own slot.
  options().playerCount = 8;
  // Each round edits the hand through one row's dialog. Comparing the whole roster afterwards also
  // catches a change stored in the wrong record.
  for (int row = 0; row < 8; ++row) {
    run.Begin();
    run.At(1, ClickAt(ChangeOf(row).x, ChangeOf(row).y));
    run.At(2, ClickAt(kDialogHandR.x, kDialogHandR.y));
    run.At(3, ClickAt(kDialogOk.x, kDialogOk.y));
    run.At(4, Press(kKeyEscape));
    const std::vector<tPlayer> before = RosterCopy();
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0);
    EXPECT_EQ(run.Frames(), 4);
    // Of all the roster, only the record the row showed has changed.
    const int edited = IndexOf(options().players[row]);
    for (int i = 0; i < 48; ++i) {
      const int hand = before[i].hand;
      EXPECT_EQ(run.g.shell.Roster[i]->hand, i == edited ? (hand + 1) % 6 : hand) << row;
    }
  }
}

// The dialog runs inside one frame; the tests after it in that frame meet
// the widgets made again at once, at the pointer where the dialog closed.
TEST_F(OptionsTest, TheFrameGoesOnAgainstTheRebuiltWidgetsWhenTheDialogCloses) {
  struct Case {
    const char* what;
    int key;  // closes the dialog
    Point at;
    // The frame count here is one less than the run's total, which is why the check below adds 1.
    int result, frames;
  };
  // The click that opened the dialog is the one click in the script. When the dialog closes with
  // the pointer over Play or Cancel, that same click ends the screen without another frame.
  const Case cases[] = {
      {"Enter over Play", kKeyEnter, kPlay, 1, 2},
      {"Esc over Play", kKeyEscape, kPlay, 1, 2},
      {"Esc over Cancel", kKeyEscape, kCancel, 0, 2},
      {"Esc elsewhere", kKeyEscape, kNowhere, 0, 3},
      // Disabled again until the next frame: Player2 does not open.
      {"Esc over the next row's change button", kKeyEscape, ChangeOf(1), 0, 3},
  };
  for (const Case& c : cases) {
    options().playerCount = 2;
    const Text name = options().players[0]->name;
    run.Begin();
    run.At(1, ClickAt(ChangeOf(0).x, ChangeOf(0).y));
    // Moves the pointer while the dialog is open, so the main screen meets it at the new place
    // when it carries on.
    run.At(2, [c](Input& in) {
      in.SetPointerPosition(c.at.x, c.at.y);
      in.TypeChar('k');
    });
    run.At(3, Press(c.key));
    // Esc in the dialog is spent there; this one ends the screen.
    if (c.frames == 3) run.At(4, Press(kKeyEscape));
    EXPECT_EQ(run.Run(RunGameOptionsScreen), c.result) << c.what;
    EXPECT_EQ(run.Frames(), c.frames + 1) << c.what;
    // Enter stores the typed letter, cut to eight; Esc must leave the old name.
    EXPECT_EQ(options().players[0]->name, c.key == kKeyEnter ? TakeLeftText(name + u"K", 8) : name)
        << c.what;
    EXPECT_TRUE(run.g.kit.ButtonList->Empty()) << c.what;
    EXPECT_TRUE(run.g.kit.HotspotList->Empty()) << c.what;
  }
}

// The first frame drawn again by hand from the screen's layout: the
// background, the count, the two previews, the rows in use (names and
// skill names cut to 8) and every widget, the rows' change buttons of the
// rows not in use dark.
TEST_F(OptionsTest, TheFirstFrameShowsTheOptionsAndTheRowsInUse) {
  Runtime& rt = run.rt;
  Game& g = run.g;
  const Text labels[] = {u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07"};
  // Skill names too long to show whole, each its own.
  const auto savedSkills = g.shell.SkillNames;
  // The digit comes first so the names still differ once cut: "3SKILLNAME" shows as "3SKILLNA".
  for (int s = 0; s < 9; ++s) g.shell.SkillNames[s] = JoinText(IntToText(s), u"SKILLNAME");
  for (int count : {2, 8}) {
    options().playerCount = count;
    options().dartboard = 3;
    options().gameType = 1;
    // Every record looks different, and the human's name is too long.
    for (int i = 0; i < 48; ++i) {
      tPlayer& p = *g.shell.Roster[i];
      p.hand = i % 6;
      p.dart = (i * 7) % 10;
      p.skill = i % 9;
      p.name = JoinText(u"N.", IntToText(i * 97));
    }
    // Has to follow the loop, which names record 0 as well.
    g.shell.Roster[0]->name = u"LONGERTHANEIGHT";
    Frame first;
    run.watch = [&](std::int64_t k, const PixelView& v) {
      if (k == 1) first = Frame(v);
    };
    rt.SetPointerPosition(kNowhere.x, kNowhere.y);
    // The blink state is noted before the run and put back before the redraw, so both pictures
    // start from the same phase.
    const int blinkState = g.kit.CursorBlinkState, blinkTimer = g.kit.CursorBlinkTimer;
    run.Begin();
    run.At(1, Press(kKeyEscape));
    EXPECT_EQ(run.Run(RunGameOptionsScreen), 0);
    std::vector<tPlayer*> shown;
    ASSERT_EQ(first.width, 800);
    for (int i = 0; i < 8; ++i) shown.push_back(options().players[i]);

    g.kit.CursorBlinkState = blinkState;
    g.kit.CursorBlinkTimer = blinkTimer;
    const tImage background =
        rt.LoadPicture(u"incbin::incbins\\English\\gameoptions.png", kPictureDefault);
    const tImage boards = rt.LoadPictureStrip(u"incbin::incbins\\general\\dartboards.png", 100, 100,
                                              0, 6, kPictureDefault);
    const tImage types = rt.LoadPictureStrip(u"incbin::incbins\\English\\gametypes.png", 100, 100,
                                             0, 2, kPictureDefault);
    // The drawing order matters where pictures overlap: background first, then previews and rows,
    // then the widgets, and the pointer on top.
    rt.DrawPicture(background, 0, 0, 0);
    DrawGlowNumber(g, count, 634, 128, 2);
    rt.DrawPicture(boards, 633, 240, 3);
    rt.DrawPicture(types, 633, 377, 1);
    for (int r = 0; r < count; ++r) {
      const tPlayer& p = *shown[r];
      const int y = 106 + 56 * r;
      rt.SetDrawColour(255, 255, 255);
      DrawGlowText(g, TakeLeftText(p.name, 8), 72, y, 0);
      DrawGlowText(g, labels[r], 20, y, 0);
      DrawGlowText(g, TakeLeftText(g.shell.SkillNames[p.skill], 8), 226, y, 0);
      rt.DrawPicture(g.shell.HandsSmallImage, 381, static_cast<float>(y + 1), p.hand);
      rt.DrawPicture(g.shell.FlightsSmallImage, 423, static_cast<float>(y + 1), p.dart);
    }
    const Text left = u"incbin::incbins\\general\\button-board-left.png";
    const Text right = u"incbin::incbins\\general\\button-board-right.png";
    AddHotspot(g, u"PlayersL", 589, 131, 42, 73,
               u"incbin::incbins\\general\\button-players-left.png", 1, 0);
    AddHotspot(g, u"DartboardL", 589, 239, 42, 101, left, 1, 0);
    AddHotspot(g, u"GametypeL", 589, 376, 42, 101, left, 1, 0);
    AddHotspot(g, u"PlayersR", 734, 131, 42, 73,
               u"incbin::incbins\\general\\button-players-right.png", 1, 0);
    AddHotspot(g, u"DartboardR", 734, 239, 42, 101, right, 1, 0);
    AddHotspot(g, u"GametypeR", 734, 376, 42, 101, right, 1, 0);
    // All eight change buttons are added whatever the count, as the rows not in use still show
    // theirs, but disabled.
    for (int r = 0; r < 8; ++r) {
      const Text key = JoinText(u"Player", IntToText(r + 1));
      AddHotspot(g, key, 464, 106 + 56 * r, 100, 41, u"incbin::incbins\\English\\button-change.png",
                 r < count ? 1 : 0, 0);
    }
    AddButton(g, u"Play", 589, 500, 75, 75, u"incbin::incbins\\English\\play.png", 12, 1, 0);
    AddButton(g, u"Cancel", 701, 500, 75, 75, u"incbin::incbins\\English\\cancel.png", 12, 1, 0);
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, kNowhere.x, kNowhere.y, 0);
    // Cleared by hand because these widgets were added outside the screen; the next round must
    // start with empty lists.
    RemoveAllHotspots(g);
    RemoveAllButtons(g);
    const Frame expected(rt.FrameBuffer());
    int differing = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      // The top byte is masked off, so just the colours are compared.
      differing += (expected.pixels[i] & 0xFFFFFF) != (first.pixels[i] & 0xFFFFFF);
    }
    EXPECT_EQ(differing, 0) << count;
  }
  run.watch = nullptr;
  g.shell.SkillNames = savedSkills;
}

TEST_F(OptionsTest, PlayerRowsShowTheirSlotCutToEightLetters) {
  Runtime& rt = run.rt;
  // Draws a single row on a cleared black screen and returns a copy of the pixels, so results can
  // be compared after the shared frame buffer has been drawn over.
  const auto drawn = [&](int row) {
    rt.SetBlendMode(kBlendMask);
    rt.SetDrawColour(0, 0, 0);
    rt.FillRectangle(0, 0, 800, 600);
    DrawPlayerRow(run.g, row);
    return Frame(rt.FrameBuffer()).pixels;
  };
  options().playerCount = 4;
  options().players[3]->name = u"ABCDEFGHIJK";
  const auto longName = drawn(3);
  options().players[3]->name = u"ABCDEFGH";
  // Eleven letters and their first eight must give the same picture. Seven must give another,
  // which proves that the eighth letter is drawn.
  EXPECT_EQ(drawn(3), longName);
  options().players[3]->name = u"ABCDEFG";
  EXPECT_NE(drawn(3), longName);
  // Beyond the entrant count nothing is drawn.
  const auto blank = drawn(4);
  // One uniform colour, which the next line then requires to be black, means the row drew nothing.
  EXPECT_EQ(std::count(blank.begin(), blank.end(), blank[0]), static_cast<long>(blank.size()));
  EXPECT_EQ((blank[0] & 0xFFFFFF), 0u);
  // The row label "03" at the left of the row.
  const auto row3 = drawn(3);
  rt.SetDrawColour(0, 0, 0);
  rt.FillRectangle(0, 0, 800, 600);
  rt.SetDrawColour(255, 255, 255);
  DrawGlowText(run.g, u"03", 20, 106 + 56 * 3, 0);
  const Frame label(rt.FrameBuffer());
  // The columns end at 60, short of the name at 72, so the label can be compared on its own. The
  // lines run from above the row's top at 274 to well below it.
  for (int y = 100; y < 220 + 56 * 3; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(row3[y * 800 + x] & 0xFFFFFF, label.At(x, y));
  }
}

}  // namespace
}  // namespace darts
