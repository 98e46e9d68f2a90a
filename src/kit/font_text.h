#pragma once
// Text in the 13 x 13 bitmap font of FontImage (9 pixels a character),
// shadowed text in the runtime's own font, a framed box, an input field and
// two modal dialogs built from them.

#include "platform/services.h"

namespace darts {

struct Game;

// x of -1 centres on the screen at 9 pixels a character; advance 0 is 9.
int DrawFontText(Game& g, const Text& text, int x, int y, int advance);
int FontTextWidth(const Text& text);
int DrawShadowText(Game& g, const Text& text, int x, int y, int centreX, int centreY);
Text RepeatString(const Text& s, int n);
int CentreX(Game& g, int width);
int CentreY(Game& g, int height);
int DrawDialogFrame(Game& g, int x, int y, int width, int height, const Text& title);
int DrawTextInputField(Game& g, const Text& text, int x, int y, int width, int height);
// Modal: the edited text on Enter, the empty text on Esc.
Text RunTextInputDialog(Game& g, const Text& line1, const Text& line2, const Text& text,
                        int maxLen);
// Modal: shown until a typed character, Esc or a left click. Returns 0.
int ShowMessageDialog(Game& g, const Text& message, const Text& heading);

}  // namespace darts
