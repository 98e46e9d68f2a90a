#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

// Start-up with the built-in resources, once for the tests below.
class BuiltState : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new HeadlessGame;
    StartUp(game_->g);
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  static Game& g() { return game_->g; }
  static HeadlessGame* game_;
};
HeadlessGame* BuiltState::game_ = nullptr;

TEST_F(BuiltState, TheInterfaceTextAndTheSkillNames) {
  const auto& text = g().shell.UiText;
  EXPECT_EQ(text[0], u"");
  EXPECT_EQ(text[1], u"Player 1");
  EXPECT_EQ(text[6], u"Human");
  EXPECT_EQ(text[14], u"Ace");
  EXPECT_EQ(text[41], u"Press any key to end tournament");
  EXPECT_EQ(text[42], u"");
  const std::vector<Text> names = {u"Human", u"Rookie",   u"Novice", u"Amateur", u"Fair",
                                   u"Good",  u"Semi-Pro", u"Pro",    u"Ace"};
  EXPECT_EQ(g().shell.SkillNames, names);
}

TEST_F(BuiltState, SoundsAreLoadedToPlayOnce) {
  const ShellState& s = g().shell;
  struct Case {
    const tSound& sound;
    const char16_t* url;
  };
  const Case cases[] = {
      {s.HitBoardSound, u"incbin::incbins\\general\\hitboard.wav"},
      {s.HitWireSound, u"incbin::incbins\\general\\hitwire.wav"},
      {s.ApplauseSound, u"incbin::incbins\\general\\applause.wav"},
      {s.BigApplauseSound, u"incbin::incbins\\general\\applausebig.wav"},
      {s.BigCheerSound, u"incbin::incbins\\general\\bigcheer.wav"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.sound, nullptr) << ToUtf8(c.url);
    EXPECT_EQ(c.sound->Url(), c.url);
    EXPECT_FALSE(c.sound->Loops()) << ToUtf8(c.url);
  }
}

}  // namespace
}  // namespace darts
