/*
 * Runs the set-up screen of a match, where the number of entrants, the board, the game type and
 * each entrant's details are chosen before play. One loop draws a frame from the shared game
 * options, presents it, then tests clicks and Esc against the widgets that frame enabled. Choices
 * are written straight into those options, with no working copy, so they remain in place on return
 * whichever way the screen is left. Widgets are tied to the code by name alone: the same keys
 * build, enable and test them.
 */
#include "screens/game_options_screen.h"

#include "game.h"
#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "screens/player_options_dialog.h"
#include "screens/stepping.h"

namespace darts {

namespace {

constexpr char16_t kBackground[] = u"incbin::incbins\\English\\gameoptions.png";
constexpr char16_t kBoardPreviews[] = u"incbin::incbins\\general\\dartboards.png";
constexpr char16_t kGameTypes[] = u"incbin::incbins\\English\\gametypes.png";
constexpr char16_t kPlayersLeft[] = u"incbin::incbins\\general\\button-players-left.png";
constexpr char16_t kPlayersRight[] = u"incbin::incbins\\general\\button-players-right.png";
// The two board arrows also serve the game type row.
constexpr char16_t kBoardLeft[] = u"incbin::incbins\\general\\button-board-left.png";
constexpr char16_t kBoardRight[] = u"incbin::incbins\\general\\button-board-right.png";
constexpr char16_t kChange[] = u"incbin::incbins\\English\\button-change.png";
constexpr char16_t kPlay[] = u"incbin::incbins\\English\\play.png";
constexpr char16_t kCancel[] = u"incbin::incbins\\English\\cancel.png";

// Both the number of frames cut from the preview strip and the limit for stepping, so the picture
// and this count must change together.
constexpr int kBoardDesigns = 6;
constexpr int kGameTypeCount = 2;
// Spacing of the player rows. Hotspots and row text both start at y 106 and use this step, so row
// 3 sits at 106 + 56 * 3 = 274 in both.
constexpr int kRowStep = 56;

// The hotspot of row r is "Player<r + 1>".
Text PlayerKey(int row) { return JoinText(u"Player", IntToText(row + 1)); }

// Cycles 2, 4, 8 and back to 2. Six is never offered: 4 + 2 gives 6, which becomes 8, and 8 + 2
// gives 10, which wraps to 2.
int StepEntrantsRight(int count) {
  count += 2;
  if (count == 6) count = 8;
  if (count > 8) count = 2;
  return count;
}

// The same cycle backwards: 8 - 2 gives 6, which becomes 4, and 2 - 2 gives 0, which wraps to 8.
int StepEntrantsLeft(int count) {
  count -= 2;
  if (count == 6) count = 4;
  if (count < 2) count = 8;
  return count;
}

}  // namespace

// Called on entry and again after the player dialog. All eight row hotspots are made but start
// disabled, and the frame loop enables those whose rows it draws.
void BuildGameOptionsWidgets(Game& g) {
  AddHotspot(g, u"PlayersL", 589, 131, 42, 73, kPlayersLeft, 1, 0);
  AddHotspot(g, u"DartboardL", 589, 239, 42, 101, kBoardLeft, 1, 0);
  AddHotspot(g, u"GametypeL", 589, 376, 42, 101, kBoardLeft, 1, 0);
  AddHotspot(g, u"PlayersR", 734, 131, 42, 73, kPlayersRight, 1, 0);
  AddHotspot(g, u"DartboardR", 734, 239, 42, 101, kBoardRight, 1, 0);
  AddHotspot(g, u"GametypeR", 734, 376, 42, 101, kBoardRight, 1, 0);
  for (int row = 0; row < 8; ++row) {
    AddHotspot(g, PlayerKey(row), 464, 106 + kRowStep * row, 100, 41, kChange, 1, 0);
  }
  AddButton(g, u"Play", 589, 500, 75, 75, kPlay, 12, 1, 0);
  AddButton(g, u"Cancel", 701, 500, 75, 75, kCancel, 12, 1, 0);
  for (int row = 0; row < 8; ++row) SetHotspotEnabled(g, PlayerKey(row), 0);
}

// The row is zero-based and is shown that way, padded to two digits: row 3 gives "003", cut to
// "03", while its hotspot is "Player4". Rows past the player count draw nothing.
void DrawPlayerRow(Game& g, int row) {
  Runtime& rt = g.rt;
  const tGameOptions& options = *g.shell.GameOptions;
  if (row + 1 > options.playerCount) return;
  const tPlayer& p = *options.players[row];
  const int y = 106 + kRowStep * row;
  rt.SetDrawColour(255, 255, 255);
  DrawGlowText(g, TakeLeftText(p.name, 8), 72, y, 0);
  DrawGlowText(g, TakeRightText(JoinText(u"00", IntToText(row)), 2), 20, y, 0);
  DrawGlowText(g, TakeLeftText(g.shell.SkillNames[p.skill], 8), 226, y, 0);
  rt.DrawPicture(g.shell.HandsSmallImage, 381, static_cast<float>(y + 1), p.hand);
  rt.DrawPicture(g.shell.FlightsSmallImage, 423, static_cast<float>(y + 1), p.dart);
  rt.SetDrawColour(255, 255, 255);
}

// Returns 1 for Play and 0 for Cancel or Esc.
int RunGameOptionsScreen(Game& g) {
  Runtime& rt = g.rt;
  tGameOptions& options = *g.shell.GameOptions;

  const tImage background = rt.LoadPicture(kBackground, kPictureDefault);
  const tImage boards =
      rt.LoadPictureStrip(kBoardPreviews, 100, 100, 0, kBoardDesigns, kPictureDefault);
  const tImage gameTypes =
      rt.LoadPictureStrip(kGameTypes, 100, 100, 0, kGameTypeCount, kPictureDefault);
  BuildGameOptionsWidgets(g);

  // Seven consecutive roster records from index 1 to 47 as the opponents;
  // slot 0 keeps its record. Slots point at the records, so an edit stays
  // with the record wherever it is shown later.
  const int start = rt.PickRandomInt(0, 40);
  // The roster keeps ownership and must hold at least 48 records. All seven slots are filled
  // whatever the count, so raising it later always finds a player to draw.
  for (int i = 1; i < 8; ++i) options.players[i] = g.shell.Roster[start + i].get();

  int done = 0;
  int result = 0;
  while (done == 0) {
    rt.DrawPicture(background, 0, 0, 0);
    DrawGlowNumber(g, options.playerCount, 634, 128, 2);
    rt.DrawPicture(boards, 633, 240, options.dartboard);
    rt.DrawPicture(gameTypes, 633, 377, options.gameType);
    // Disabled first, then enabled per drawn row, so that going from 8 players to 4 leaves no
    // clickable area on the four empty rows.
    for (int row = 0; row < 8; ++row) SetHotspotEnabled(g, PlayerKey(row), 0);
    for (int row = 0; row < options.playerCount; ++row) {
      DrawPlayerRow(g, row);
      SetHotspotEnabled(g, PlayerKey(row), 1);
    }
    DrawWidgets(g);
    // Drawn after the widgets so that the pointer lies on top of them.
    rt.DrawPicture(g.shell.MouseImage, static_cast<float>(rt.GetPointerX()),
                   static_cast<float>(rt.GetPointerY()), 0);
    rt.PresentFrame(-1);
    FlushMemory(g);

    // Every test that holds acts, in this order.
    if (rt.TakeButtonHits(kButtonLeft) != 0) {
      // A new count is drawn on the next pass, and the row hotspots keep this frame's state until
      // then.
      if (HotspotUnderMouse(g, u"PlayersR") != 0) {
        options.playerCount = StepEntrantsRight(options.playerCount);
      }
      if (HotspotUnderMouse(g, u"DartboardR") != 0) {
        options.dartboard = StepUp(options.dartboard, kBoardDesigns);
      }
      if (HotspotUnderMouse(g, u"GametypeR") != 0) {
        options.gameType = StepUp(options.gameType, kGameTypeCount);
      }
      if (HotspotUnderMouse(g, u"PlayersL") != 0) {
        options.playerCount = StepEntrantsLeft(options.playerCount);
      }
      if (HotspotUnderMouse(g, u"DartboardL") != 0) {
        options.dartboard = StepDown(options.dartboard, kBoardDesigns);
      }
      if (HotspotUnderMouse(g, u"GametypeL") != 0) {
        options.gameType = StepDown(options.gameType, kGameTypeCount);
      }
      // The dialog removes this screen's widgets; they come back at once,
      // so the tests that follow run against the new ones (the player
      // hotspots stay disabled until the next frame).
      for (int row = 0; row < 8; ++row) {
        if (HotspotUnderMouse(g, PlayerKey(row)) != 0) {
          RunPlayerOptionsDialog(g, row);
          BuildGameOptionsWidgets(g);
        }
      }
      if (ButtonUnderMouse(g, u"Play") != 0) {
        done = 1;
        result = 1;
      }
      if (ButtonUnderMouse(g, u"Cancel") != 0) {
        done = 1;
        result = 0;
      }
    }
    // Tested last: Esc overrides a click of the same frame.
    if (rt.TakeKeyHits(kKeyEscape) != 0) {
      done = 1;
      result = 0;
    }
  }

  RemoveAllHotspots(g);
  RemoveAllButtons(g);
  FlushMemory(g);
  rt.ResetKeyboard();
  return result;
}

}  // namespace darts
