/*
 * Draws text from a strip of fixed-width cells and builds two modal dialogs on it. Widths follow
 * from the character count alone, so boxes and rows are laid out before anything is drawn. A
 * dialog copies the back buffer first, then runs its own loop that redraws the copy, the box and
 * the rows, presents the frame and looks for input. CloseDialog ends both by wiping the box with
 * that copy and restoring the draw colour. The caller gets no control back until the loop ends.
 */
#include "kit/font_text.h"

#include <algorithm>

#include "game.h"

namespace darts {

namespace {

constexpr int kFontAdvance = 9;     // pixels per character, for every measure
constexpr int kFirstFontCode = 32;  // cell 0 is the space
constexpr int kLastFontCode = 255;  // the strip ends with code 255
constexpr int kFrameBorder = 16;
constexpr int kDialogMargin = 8;
// This comes to 148 pixels. Rows start 26, 52 and 78 below the top, so a 13-pixel field in the
// third ends at 91, well above the bottom border at 132.
constexpr int kDialogHeight = 2 * (kDialogMargin + kFrameBorder) + 100;
constexpr int kLineStep = 26;
constexpr int kFieldHeight = 13;
// What the input dialog lets the user type; the space is last.
constexpr char16_t kTypedSet[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_ ";
constexpr char16_t kPressAnyKey[] = u"Press any key to continue";

// The back buffer as it stands, to draw the dialog over every frame.
tImage SnapshotScreen(Game& g) {
  Runtime& rt = g.rt;
  tImage snapshot = rt.CreatePicture(rt.GetScreenWidth(), rt.GetScreenHeight(), 1, kPictureDefault);
  // The copy has to be taken before the dialog draws anything, or CloseDialog would put a dialog
  // box back on the screen.
  rt.CaptureScreenToPicture(snapshot, 0, 0, 0);
  return snapshot;
}

// Puts the frozen screen back on the frame on show and on the next one.
void CloseDialog(Game& g, const tImage& snapshot, const Colour& colour) {
  Runtime& rt = g.rt;
  rt.DrawPicture(snapshot, 0, 0, 0);
  rt.PresentFrame(-1);
  rt.DrawPicture(snapshot, 0, 0, 0);
  FlushMemory(g);
  // Keys left over from the dialog are dropped so that the caller does not act on them; mouse
  // clicks are not reset.
  rt.ResetKeyboard();
  rt.SetDrawColour(colour);
}

}  // namespace

int DrawFontText(Game& g, const Text& text, int x, int y, int advance) {
  Runtime& rt = g.rt;
  const int length = static_cast<int>(text.size());
  // Only exactly -1 centres; other negative values are taken as positions. Ten characters on an
  // 800-pixel screen start at 400 - 45 = 355. The centring assumes 9 pixels a character even when
  // another advance is passed.
  if (x == -1) x = rt.GetScreenWidth() / 2 - (kFontAdvance * length) / 2;
  const int step = advance == 0 ? kFontAdvance : advance;
  for (int i = 0; i < length; ++i) {
    // Codes up to the space draw nothing, and so do codes past the strip.
    const int code = GetFirstCharCode(ExtractText(text, i + 1, 1));
    // Code 65, the letter A, is cell 33.
    if (code - kFirstFontCode > 0 && code <= kLastFontCode) {
      rt.DrawPicture(g.kit.FontImage, static_cast<float>(x), static_cast<float>(y),
                     code - kFirstFontCode);
    }
    // The step is taken for undrawn characters too, so columns stay aligned.
    x += step;
  }
  return 0;
}

int FontTextWidth(const Text& text) { return kFontAdvance * static_cast<int>(text.size()); }

int DrawShadowText(Game& g, const Text& text, int x, int y, int centreX, int centreY) {
  Runtime& rt = g.rt;
  // A nonzero flag replaces the coordinate passed in. This measures the runtime's own font, so
  // FontTextWidth would give the wrong width.
  if (centreX != 0) x = rt.GetScreenWidth() / 2 - rt.MeasureTextWidth(text) / 2;
  if (centreY != 0) y = rt.GetScreenHeight() / 2 - rt.MeasureTextHeight(text) / 2;
  const Colour colour = rt.GetDrawColour();
  rt.SetDrawColour(0, 0, 0);
  rt.DrawBitmapText(text, static_cast<float>(x + 2), static_cast<float>(y + 2));
  // The shadow goes down first and the caller's colour returns before the second pass, so the text
  // lies on top in that colour.
  rt.SetDrawColour(colour);
  rt.DrawBitmapText(text, static_cast<float>(x), static_cast<float>(y));
  return 0;
}

Text RepeatString(const Text& s, int n) {
  Text out;
  // A count of zero or less gives the empty text.
  for (int i = 0; i < n; ++i) out = JoinText(out, s);
  return out;
}

int CentreX(Game& g, int width) { return g.rt.GetScreenWidth() / 2 - width / 2; }

int CentreY(Game& g, int height) { return g.rt.GetScreenHeight() / 2 - height / 2; }

int DrawDialogFrame(Game& g, int x, int y, int width, int height, const Text& title) {
  Runtime& rt = g.rt;
  // A long title widens the box by four border widths beyond itself.
  if (!title.empty() && FontTextWidth(title) > width) {
    // Width 100 with a 20-character title becomes 180 + 64 = 244. Since x is kept, the box grows
    // to the right and is no longer centred if the caller had centred it.
    width = FontTextWidth(title) + 4 * kFrameBorder;
  }
  const Colour colour = rt.GetDrawColour();
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  const auto fw = static_cast<float>(width);
  const auto fh = static_cast<float>(height);
  const auto border = static_cast<float>(kFrameBorder);
  rt.SetDrawColour(0, 0, 0);
  rt.FillRectangle(fx, fy, fw, fh);
  rt.SetDrawColour(0, 0, 255);
  // Three nested fills leave a black edge of 2 pixels, a blue band of 14 and a black inside.
  rt.FillRectangle(fx + 2, fy + 2, fw - 4, fh - 4);
  rt.SetDrawColour(0, 0, 0);
  rt.FillRectangle(fx + border, fy + border, fw - 2 * border, fh - 2 * border);
  if (!title.empty()) {
    rt.SetDrawColour(255, 255, 255);
    DrawFontText(g, title, x + 20, y + 4, 0);
  }
  rt.SetDrawColour(colour);
  return 0;
}

int DrawTextInputField(Game& g, const Text& text, int x, int y, int width, int height) {
  Runtime& rt = g.rt;
  KitState& kit = g.kit;
  const Colour colour = rt.GetDrawColour();
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  rt.SetDrawColour(255, 255, 0);
  rt.FillRectangle(fx, fy, static_cast<float>(width), static_cast<float>(height));
  rt.SetDrawColour(0, 48, 64);
  rt.FillRectangle(fx + 1, fy + 1, static_cast<float>(width - 2), static_cast<float>(height - 2));
  rt.SetDrawColour(255, 255, 255);
  DrawFontText(g, text, x + 1, y, 0);
  // The cursor block, one character wide, pulses from black to grey 248.
  const int shade = kit.InputCursorShade;
  rt.SetDrawColour(shade, shade, shade);
  // The extra pixel matches the text's own start at x + 1, so the block sits right behind the last
  // character.
  rt.FillRectangle(static_cast<float>(x + FontTextWidth(text) + 1), fy + 2,
                   static_cast<float>(FontTextWidth(u"W")), static_cast<float>(height - 4));
  // The shade lives in KitState and moves on with each call, so the pulse carries over from one
  // dialog to the next. From 0 it takes 32 calls to come back to black.
  kit.InputCursorShade = (kit.InputCursorShade + 8) % 256;
  rt.SetDrawColour(colour);
  return 0;
}

Text RunTextInputDialog(Game& g, const Text& line1, const Text& line2, const Text& text,
                        int maxLen) {
  Runtime& rt = g.rt;
  // Keys pressed before the dialog opened must not end up in the field.
  rt.ResetKeyboard();
  const Colour colour = rt.GetDrawColour();
  const tImage snapshot = SnapshotScreen(g);

  const int w1 = FontTextWidth(line1);
  const int w2 = FontTextWidth(line2);
  // Room for maxLen characters and the cursor block.
  const int wf = FontTextWidth(RepeatString(u"W", maxLen + 1));
  // With maxLen 10 and short lines the field is 11 * 9 = 99 wide and the box 99 + 48 = 147.
  const int boxWidth = std::max({w1, w2, wf}) + 2 * (kDialogMargin + kFrameBorder);
  const int boxX = CentreX(g, boxWidth);
  const int boxY = CentreY(g, kDialogHeight);

  // A starting text longer than maxLen is not cut; it just cannot grow.
  Text edited = text;
  bool done = false;
  while (!done) {
    rt.DrawPicture(snapshot, 0, 0, 0);
    DrawDialogFrame(g, boxX, boxY, boxWidth, kDialogHeight, Text());
    rt.SetDrawColour(255, 255, 255);
    DrawFontText(g, line1, CentreX(g, w1), boxY + kLineStep, 0);
    DrawFontText(g, line2, CentreX(g, w2), boxY + 2 * kLineStep, 0);
    DrawTextInputField(g, edited, CentreX(g, wf), boxY + 3 * kLineStep, wf, kFieldHeight);
    rt.PresentFrame(-1);
    FlushMemory(g);

    // One typed character a frame; the rest wait in the queue.
    const int c = rt.TakeTypedChar();
    if (c != 0) {
      const Text typed = CharToText(c);
      // Backspace and Enter are not in the typed set, so they add nothing here and are handled
      // below.
      if (static_cast<int>(edited.size()) < maxLen && !typed.empty() &&
          FindText(kTypedSet, typed, 1) > 0) {
        edited = JoinText(edited, typed);
      }
      // Backspace (8) and delete (127) both take off the last character, as the cursor stays at
      // the end.
      if ((c == 8 || c == 127) && !edited.empty()) edited.pop_back();
      if (c == 13) done = true;
    }
    // Esc is tested last and wins over an Enter taken in the same frame. The caller cannot tell
    // Esc from Enter on an empty field.
    if (rt.TakeKeyHits(27) != 0) {
      edited.clear();
      done = true;
    }
  }
  CloseDialog(g, snapshot, colour);
  return edited;
}

int ShowMessageDialog(Game& g, const Text& message, const Text& heading) {
  Runtime& rt = g.rt;
  // Nothing is flushed: a key or click still pending dismisses it at once.
  const Colour colour = rt.GetDrawColour();
  const tImage snapshot = SnapshotScreen(g);

  const int wh = FontTextWidth(heading);
  const int wm = FontTextWidth(message);
  const int wp = FontTextWidth(kPressAnyKey);
  // The prompt has 25 characters, so the box is never narrower than 225 + 48 = 273 pixels.
  const int boxWidth = std::max({wh, wm, wp}) + 2 * (kDialogMargin + kFrameBorder);
  const int boxX = CentreX(g, boxWidth);
  const int boxY = CentreY(g, kDialogHeight);

  for (;;) {
    rt.DrawPicture(snapshot, 0, 0, 0);
    DrawDialogFrame(g, boxX, boxY, boxWidth, kDialogHeight, Text());
    rt.SetDrawColour(255, 255, 255);
    // The heading takes the upper row although it is the second argument.
    DrawFontText(g, heading, CentreX(g, wh), boxY + kLineStep, 0);
    DrawFontText(g, message, CentreX(g, wm), boxY + 2 * kLineStep, 0);
    DrawFontText(g, kPressAnyKey, CentreX(g, wp), boxY + 3 * kLineStep, 0);
    rt.PresentFrame(-1);
    // Input is looked at after presenting, so even a pending key leaves the dialog up for one
    // frame. The first hit ends the loop, and a click waiting behind a key is not taken.
    if (rt.TakeTypedChar() != 0) break;
    if (rt.TakeKeyHits(27) != 0) break;
    if (rt.TakeButtonHits(1) != 0) break;
  }
  CloseDialog(g, snapshot, colour);
  return 0;
}

}  // namespace darts
