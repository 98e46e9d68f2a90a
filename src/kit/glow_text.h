#pragma once
// Glowing lettering from the letter and digit glow strips, drawn in
// additive light. The cursor bar blinks by calls of DrawGlowText, shared by
// every caller and never reset.

#include "platform/services.h"

namespace darts {

struct Game;

// Writes text (upper-cased; characters outside A-Z . 0-9 - _ keep their
// place and draw nothing) from (x, y), 17 pixels a character; withCursor
// non-zero draws the blinking bar after the text. Returns 0.
int DrawGlowText(Game& g, const Text& text, int x, int y, int withCursor);
// Writes value filled with leading zeros to digits places, 37 pixels a
// digit. Returns 0.
int DrawGlowNumber(Game& g, int value, int x, int y, int digits);

}  // namespace darts
