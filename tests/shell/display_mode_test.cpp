/*
 * Checks which colour depths are tried when the game opens its screen, and how the program ends
 * when none of them works. Every screen case gets a fresh HeadlessGame, whose back end is told
 * beforehand what to refuse and afterwards reports the attempts and the depths that opened. The
 * text chosen by GraphicsModeFailureText is the one a ProgramExit carries out of OpenGameScreen.
 */
#include "shell/display_mode.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/headless_game.h"

namespace darts {
namespace {

// Only two letters count, in either case, so "fr" and "French" both match as "FR". A shorter or
// unknown name falls back to English.
TEST(GraphicsModeFailureText, ChosenByTheUpperCasedFirstTwoLetters) {
  struct Case {
    const char16_t* language;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"English", u"Unable to create graphics mode"},
      {u"French", u"Impossible de g\u00e9rer le mode graphique"},
      {u"fr", u"Impossible de g\u00e9rer le mode graphique"},
      {u"German", u"Aufl\u00f6sung konnte nicht eingestellt werden"},
      {u"Italian", u"Impostazione modo grafico non riuscita"},
      {u"Spanish", u"No se puede colocar el modo de graficos"},
      {u"sPANISH", u"No se puede colocar el modo de graficos"},
      {u"Gaelic", u"Unable to create graphics mode"},  // "GA"
      {u"F", u"Unable to create graphics mode"},       // one letter: "F"
      {u"", u"Unable to create graphics mode"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GraphicsModeFailureText(c.language), Text(c.text)) << ToUtf8(c.language);
  }
}

TEST(GraphicsModeFailureText, TheGameIsInEnglish) {
  EXPECT_EQ(GraphicsModeFailureText(kLanguageName), u"Unable to create graphics mode");
}

// Which depths are tried, in which order, and which one opens.
TEST(OpenGameScreen, TriesTrueColourThenSixteenBit) {
  struct Case {
    const char* what;
    int depth;
    std::vector<int> refused;
    int attempts;
    // Only depths that really opened are listed: with 32 refused there are two attempts, but the
    // list is just {16}.
    std::vector<int> opened;
  };
  const Case cases[] = {
      {"32-bit opens", 32, {}, 1, {32}},
      {"32-bit refused, 16-bit opens", 32, {32}, 2, {16}},
      {"16-bit refused does not matter", 32, {16}, 1, {32}},
      {"any other depth asks for 32 first", 24, {}, 1, {32}},
      {"any other depth falls back to 16", 8, {32}, 2, {16}},
      {"depth 0 is one windowed attempt", 0, {}, 1, {0}},
  };
  for (const Case& c : cases) {
    HeadlessGame game;
    for (int depth : c.refused) game.backend->RefuseDepth(depth);
    EXPECT_NE(OpenGameScreen(game.g, 800, 600, c.depth, 60, 2), nullptr) << c.what;
    EXPECT_EQ(game.backend->OpenAttempts(), c.attempts) << c.what;
    EXPECT_EQ(game.backend->OpenedDepths(), c.opened) << c.what;
  }
}

TEST(OpenGameScreen, NoModeEndsTheProgramWithTheFailureText) {
  struct Case {
    const char* what;
    int depth;
    bool refuseAll;
    std::vector<int> refused;
    int attempts;
  };
  const Case cases[] = {
      {"no mode at all", 32, true, {}, 2},
      {"both depths refused", 32, false, {32, 16}, 2},
      {"the window refused", 0, false, {0}, 1},
  };
  for (const Case& c : cases) {
    HeadlessGame game;
    if (c.refuseAll) game.backend->RefuseAllModes();
    for (int depth : c.refused) game.backend->RefuseDepth(depth);
    try {
      OpenGameScreen(game.g, 800, 600, c.depth, 60, 2);
      // Reached only if the call returns. Without this line a missing exception would pass
      // unnoticed, since the checks on it sit in the catch block.
      ADD_FAILURE() << c.what << ": returned without a screen";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status, -1) << c.what;
      EXPECT_EQ(end.text, "Unable to create graphics mode") << c.what;
    }
    // A windowed request has no second depth to fall back on, so it gives up after one attempt
    // where the others make two.
    EXPECT_EQ(game.backend->OpenAttempts(), c.attempts) << c.what;
    EXPECT_FALSE(game.rt.ScreenOpen()) << c.what;
  }
}

}  // namespace
}  // namespace darts
