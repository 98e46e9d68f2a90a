#include "kit/glow_text.h"

#include "game.h"

namespace darts {

namespace {

// Cell n of the letter strip shows character n + 1 of this set.
constexpr char16_t kGlyphSet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789-_";
constexpr char16_t kDigitSet[] = u"0123456789";
constexpr char16_t kZeroFiller[] = u"00000000000000000000000000";

constexpr int kLetterAdvance = 17;  // the 36-pixel cells overlap by 19
constexpr int kDigitAdvance = 37;   // the 63-pixel cells overlap by 26
constexpr int kBlinkPeriod = 20;    // calls of DrawGlowText

}  // namespace

int DrawGlowText(Game& g, const Text& text, int x, int y, int withCursor) {
  Runtime& rt = g.rt;
  KitState& kit = g.kit;
  const int blend = rt.GetBlendMode();
  rt.SetBlendMode(kBlendLight);
  const int length = static_cast<int>(text.size());
  for (int i = 0; i < length; ++i) {
    // Every character keeps its place, drawn or not.
    const Text c = ToUpperText(ExtractText(text, i + 1, 1));
    const int place = FindText(kGlyphSet, c, 1);
    if (place > 0) {
      rt.DrawPicture(g.shell.LetterGlowImage, static_cast<float>(x + kLetterAdvance * i),
                     static_cast<float>(y), place - 1);
    }
  }
  if (withCursor != 0 && kit.CursorBlinkState == 1) {
    rt.SetDrawColour(255, 255, 255);
    rt.FillRectangle(static_cast<float>(x + kLetterAdvance * (length + 1) - 6),
                     static_cast<float>(y + 4), 2, 32);
  }
  // The blink counts calls, with or without the cursor.
  kit.CursorBlinkTimer += 1;
  if (kit.CursorBlinkTimer >= kBlinkPeriod) {
    kit.CursorBlinkTimer = 0;
    kit.CursorBlinkState = kit.CursorBlinkState == 1 ? 0 : 1;
  }
  rt.SetBlendMode(blend);
  return 0;
}

int DrawGlowNumber(Game& g, int value, int x, int y, int digits) {
  Runtime& rt = g.rt;
  const int blend = rt.GetBlendMode();
  rt.SetBlendMode(kBlendLight);
  const Text s = TakeRightText(JoinText(kZeroFiller, IntToText(value)), digits);
  const int length = static_cast<int>(s.size());
  for (int i = 0; i < length; ++i) {
    // A minus sign draws nothing and keeps its place.
    const int place = FindText(kDigitSet, ExtractText(s, i + 1, 1), 1);
    if (place > 0) {
      rt.DrawPicture(g.shell.NumberGlowImage, static_cast<float>(x + kDigitAdvance * i),
                     static_cast<float>(y), place - 1);
    }
  }
  rt.SetBlendMode(blend);
  return 0;
}

}  // namespace darts
