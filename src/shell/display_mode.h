#pragma once

#include "platform/services.h"

namespace darts {

struct Game;

// The language the game is built for; it chooses the display failure text.
constexpr char16_t kLanguageName[] = u"English";

// Opens the screen: depth 0 makes one windowed attempt, any other depth
// tries 32-bit colour and then 16-bit. Returns the open screen; when none
// opens the program ends with the failure text and status -1.
void* OpenGameScreen(Game& g, int width, int height, int depth, int hertz, int flags);

// The failure text for a language, chosen by the upper-cased first two
// letters of its name; English for any key without a text of its own.
Text GraphicsModeFailureText(const Text& languageName);

}  // namespace darts
