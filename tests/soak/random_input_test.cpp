// Random input on every screen through the real main loop: no crash, no
// hang, every screen reached and left, GameOptions valid after every frame.
// The long run uses tests/soak/run_soak.sh.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "soak/random_player.h"

namespace darts {
namespace {

TEST(RandomInput, EveryScreenIsReachedAndLeftAndTheOptionsStayValid) {
  soak::RandomPlayer player(20261230, 30000);
  const soak::RandomReport r = player.Run();
  std::printf("random input: %s\n", soak::Describe(r).c_str());
  EXPECT_EQ(r.faults, std::vector<std::string>{});
  EXPECT_GE(r.frames, 30000);
  for (int s = soak::kTitle; s < soak::kScreenKinds; ++s) {
    EXPECT_GE(r.visits[s], 2) << soak::ScreenName(s);
  }
  EXPECT_GE(r.namesEdited, 1);
  EXPECT_GE(r.games, 2);
}

// The name rule the checks above rely on.
TEST(RandomInput, NameEditsAreAPrefixFollowedByAlphabetCharacters) {
  struct Case {
    const char16_t* before;
    const char16_t* now;
    bool edit;
  };
  const Case cases[] = {
      {u"Player 1", u"Player 1", true}, {u"Player 1", u"Player", true},
      {u"Player 1", u"PlayAB-_", true}, {u"Player 1", u"", true},
      {u"Ken", u"KEN", true},           {u"Ken", u"Kex", false},
      {u"Ken", u"Ke n", false},         {u"", u"AB.09", true},
      {u"Al", u"Ala", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(soak::IsNameEdit(c.before, c.now), c.edit)
        << ToUtf8(c.before) << " " << ToUtf8(c.now);
  }
}

}  // namespace
}  // namespace darts
