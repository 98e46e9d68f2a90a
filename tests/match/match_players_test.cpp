/*
 * Checks the player record and the clearing of the dart scores: a new record is empty, it releases
 * its three strips when they are replaced or when it dies, and ClearDartScores zeroes both rows.
 */
#include "match/match_players.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless.h"
#include "game.h"

namespace darts {
namespace {

TEST(GamePlayer, StartsEmpty) {
  const tGamePlayer p;
  EXPECT_TRUE(p.name.empty());
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.skill, 0);
  EXPECT_EQ(p.hand, 0);
  EXPECT_EQ(p.dart, 0);
  EXPECT_EQ(p.handAnim, nullptr);
  EXPECT_EQ(p.dartAnim, nullptr);
  EXPECT_EQ(p.flightAnim, nullptr);
}

// A stand-in picture that records its release; it is never drawn.
tImage TrackedPicture(int& releases) {
  // Only the address of token matters: it gives the handle a non-null pointer. The deleter counts
  // instead of freeing, and releases must outlive every handle.
  static char token;
  return tImage(reinterpret_cast<Picture*>(&token), [&releases](Picture*) { ++releases; });
}

TEST(GamePlayer, OwnsItsStrips) {
  int releases = 0;
  {
    auto p = std::make_unique<tGamePlayer>();
    p->handAnim = TrackedPicture(releases);
    p->dartAnim = TrackedPicture(releases);
    p->flightAnim = TrackedPicture(releases);
    p->handAnim = TrackedPicture(releases);  // the next match's hand
    EXPECT_EQ(releases, 1);
  }
  // One release from the replaced hand and three from the strips held when p was destroyed.
  EXPECT_EQ(releases, 4);
}

TEST(ClearDartScores, ZeroesBothRows) {
  Runtime rt(std::make_unique<HeadlessBackend>());
  Game g(rt);
  // Includes -1 and 0, so clearing is also checked on values other than positive scores.
  const int filled[2][3] = {{60, 57, 1}, {-1, 0, 50}};
  struct Case {
    const char* what;
    bool fill;
    int calls;
  };
  for (const Case c : {Case{"all zero", false, 1}, Case{"filled", true, 1},
                       Case{"filled, cleared twice", true, 2}}) {
    SCOPED_TRACE(c.what);
    for (int p = 0; p < 2; ++p) {
      for (int d = 0; d < 3; ++d) g.match.DartScores[p][d] = c.fill ? filled[p][d] : 0;
    }
    for (int i = 0; i < c.calls; ++i) ClearDartScores(g);
    for (const auto& row : g.match.DartScores) {
      for (int points : row) EXPECT_EQ(points, 0);
    }
  }
}

}  // namespace
}  // namespace darts
