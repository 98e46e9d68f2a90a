/*
 * Opens the screen in one or two attempts and, if none succeeds, ends the program with a message
 * picked by language.
 */
#include "shell/display_mode.h"

#include "game.h"

namespace darts {

Text GraphicsModeFailureText(const Text& languageName) {
  struct Localised {
    const char16_t* key;
    const char16_t* text;
  };
  static const Localised kTexts[] = {
      {u"FR", u"Impossible de gérer le mode graphique"},
      {u"GE", u"Auflösung konnte nicht eingestellt werden"},
      {u"IT", u"Impostazione modo grafico non riuscita"},
      {u"SP", u"No se puede colocar el modo de graficos"},
  };
  // "French" gives "FR" and finds its text; "English" gives "EN", matches no entry and falls
  // through to the last return.
  const Text key = ToUpperText(TakeLeftText(languageName, 2));
  for (const Localised& entry : kTexts) {
    if (CompareText(key, entry.key) == 0) return entry.text;
  }
  return u"Unable to create graphics mode";
}

void* OpenGameScreen(Game& g, int width, int height, int depth, int hertz, int flags) {
  void* screen = nullptr;
  if (depth == 0) {
    screen = g.rt.OpenScreen(width, height, 0, hertz, flags);
  } else {
    // Whatever depth was asked for: true colour first, then 16-bit, which
    // opens silently.
    screen = g.rt.OpenScreen(width, height, 32, hertz, flags);
    if (screen == nullptr) screen = g.rt.OpenScreen(width, height, 16, hertz, flags);
  }
  // RaiseFatalError ends the program, so a caller that gets a value back has a non-null screen.
  if (screen == nullptr) RaiseFatalError(GraphicsModeFailureText(kLanguageName));
  return screen;
}

}  // namespace darts
