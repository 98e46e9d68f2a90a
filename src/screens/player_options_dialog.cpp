/*
 * Runs a modal loop on copies of one player's fields and copies them back to the record on Ok or
 * Enter. Each frame is presented before input is read, so a click is tested against the picture
 * just shown and its effect appears in the next frame. The widget lists belong to Game and are
 * emptied on entry and exit, so a caller has to add its own widgets again afterwards.
 */
#include "screens/player_options_dialog.h"

#include "game.h"
#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "screens/stepping.h"

namespace darts {

namespace {

constexpr char16_t kPanel[] = u"incbin::incbins\\English\\playeroptions.png";
constexpr char16_t kDarts[] = u"incbin::incbins\\general\\flights.png";
constexpr char16_t kHands[] = u"incbin::incbins\\general\\hands.png";
constexpr char16_t kSkills[] = u"incbin::incbins\\English\\skills.png";
constexpr char16_t kOk[] = u"incbin::incbins\\English\\ok.png";
constexpr char16_t kCancel[] = u"incbin::incbins\\English\\cancel.png";
constexpr char16_t kLeft[] = u"incbin::incbins\\general\\button-left.png";
constexpr char16_t kRight[] = u"incbin::incbins\\general\\button-right.png";

// The characters the glow letters can show.
constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789-_";
// Limits typing as well as drawing. "Player 1" already fills all eight places, so a new letter is
// taken only after a deletion.
constexpr int kNameLength = 8;

// Each count is both the number of cells loaded from a strip and the point where the arrows wrap,
// so it must change together with its picture.
constexpr int kDartDesigns = 10;
constexpr int kHandDesigns = 6;
constexpr int kSkillLevels = 9;
constexpr int kPictureSize = 150;

constexpr int kTypedBackspace = 8;
constexpr int kTypedEnter = 13;
constexpr int kTypedDelete = 127;

}  // namespace

int RunPlayerOptionsDialog(Game& g, int index) {
  Runtime& rt = g.rt;

  const tImage panel = rt.LoadPicture(kPanel, kPictureDefault);
  // What the screen behind showed last, captured before the dialog draws.
  const tImage frozen =
      rt.CreatePicture(rt.GetScreenWidth(), rt.GetScreenHeight(), 1, kPictureDefault);
  rt.CaptureScreenToPicture(frozen, 0, 0, 0);
  const tImage darts =
      rt.LoadPictureStrip(kDarts, kPictureSize, kPictureSize, 0, kDartDesigns, kPictureDefault);
  const tImage hands =
      rt.LoadPictureStrip(kHands, kPictureSize, kPictureSize, 0, kHandDesigns, kPictureDefault);
  const tImage skills =
      rt.LoadPictureStrip(kSkills, kPictureSize, kPictureSize, 0, kSkillLevels, kPictureDefault);

  RemoveAllHotspots(g);
  RemoveAllButtons(g);

  // Each half truncates on its own: a 611-wide panel on an 800-wide screen starts at 400 - 305 =
  // 95.
  const int left = rt.GetScreenWidth() / 2 - rt.GetPictureWidth(panel) / 2;
  const int top = rt.GetScreenHeight() / 2 - rt.GetPictureHeight(panel) / 2;

  AddButton(g, u"Ok", left + 350, top + 330, 75, 75, kOk, 12, 1, 0);
  AddButton(g, u"Cancel", left + 480, top + 330, 75, 75, kCancel, 12, 1, 0);
  AddHotspot(g, u"HandL", left + 20, top + 80, 60, 150, kLeft, 1, 0);
  AddHotspot(g, u"HandR", left + 230, top + 80, 60, 150, kRight, 1, 0);
  AddHotspot(g, u"DartL", left + 320, top + 80, 60, 150, kLeft, 1, 0);
  AddHotspot(g, u"DartR", left + 530, top + 80, 60, 150, kRight, 1, 0);
  AddHotspot(g, u"SkillL", left + 20, top + 260, 60, 150, kLeft, 1, 0);
  AddHotspot(g, u"SkillR", left + 230, top + 260, 60, 150, kRight, 1, 0);

  // The edits stay in these copies until they are confirmed.
  tPlayer& record = *g.shell.GameOptions->players[index];
  // The slot pointer is followed without a test, so GameOptions must be set up and index must be
  // in range by now.
  int dart = record.dart;
  int hand = record.hand;
  int skill = record.skill;
  Text name = record.name;

  const Text alphabet = kAlphabet;
  const float x0 = static_cast<float>(left);
  const float y0 = static_cast<float>(top);
  int done = 0;
  while (done == 0) {
    rt.DrawPicture(frozen, 0, 0, 0);
    rt.DrawPicture(panel, x0, y0, 0);
    rt.DrawPicture(hands, x0 + 80, y0 + 80, hand);
    rt.DrawPicture(darts, x0 + 380, y0 + 80, dart);
    rt.DrawPicture(skills, x0 + 80, y0 + 260, skill);
    DrawGlowText(g, TakeLeftText(name, kNameLength), left + 419, top + 260, 1);
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, static_cast<float>(rt.GetPointerX()),
                   static_cast<float>(rt.GetPointerY()), 0);
    rt.PresentFrame(-1);
    FlushMemory(g);

    // One typed character a frame; the rest wait their turn.
    int enterTyped = 0;
    const int c = rt.TakeTypedChar();
    if (c != 0) {
      if (static_cast<int>(name.size()) < kNameLength) {
        // Positions count from 1: a typed "b" becomes "B", is found at 2 and adds that one
        // character. A space is not in the alphabet and adds nothing.
        const int p = FindText(alphabet, ToUpperText(CharToText(c)), 1);
        if (p > 0) name = JoinText(name, ExtractText(alphabet, p, 1));
      }
      // Stands outside the length test, so a full name can still be shortened.
      if (c == kTypedBackspace || c == kTypedDelete) {
        name = TakeLeftText(name, static_cast<int>(name.size()) - 1);
      }
      if (c == kTypedEnter) enterTyped = 1;
    }

    // Several clicks within one frame count as a single step.
    const int clicked = rt.TakeButtonHits(kButtonLeft) != 0;
    if (clicked) {
      // At the ends, dart 9 steps up to (9 + 1) % 10 = 0 and hand 0 steps down to 5.
      if (HotspotUnderMouse(g, u"DartR") != 0) dart = StepUp(dart, kDartDesigns);
      if (HotspotUnderMouse(g, u"DartL") != 0) dart = StepDown(dart, kDartDesigns);
      if (HotspotUnderMouse(g, u"HandR") != 0) hand = StepUp(hand, kHandDesigns);
      if (HotspotUnderMouse(g, u"HandL") != 0) hand = StepDown(hand, kHandDesigns);
      if (HotspotUnderMouse(g, u"SkillR") != 0) skill = StepUp(skill, kSkillLevels);
      if (HotspotUnderMouse(g, u"SkillL") != 0) skill = StepDown(skill, kSkillLevels);
    }
    if ((clicked && ButtonUnderMouse(g, u"Ok") != 0) || enterTyped != 0) {
      done = 1;
      // The arrows were handled first, so a step clicked in this same frame is included. The
      // record is the roster's own, so the change outlasts the dialog.
      record.dart = dart;
      record.hand = hand;
      record.skill = skill;
      record.name = name;
    }
    if (clicked && ButtonUnderMouse(g, u"Cancel") != 0) done = 1;
    // Closes without writing, unless Ok or Enter wrote in this frame.
    if (rt.TakeKeyHits(kKeyEscape) != 0) done = 1;
  }

  RemoveAllHotspots(g);
  RemoveAllButtons(g);
  FlushMemory(g);
  // Only one character is taken a frame, so some may still be queued here; they must not reach the
  // next screen.
  rt.ResetKeyboard();
  return 0;
}

}  // namespace darts
