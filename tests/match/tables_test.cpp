/*
 * Checks the three lookup tables the match code builds in the game state: what to aim at for a
 * given score, how far each skill level scatters, and where the aim points lie. The fixture builds
 * them on a headless screen before each test. Two helper functions work out the expected values by
 * rule, and one test feeds the aim points back through ScoreAt, so geometry and scoring must
 * agree.
 */
#include "match/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "match/board.h"
#include "platform/headless.h"
#include "game.h"

namespace darts {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  TablesTest() : rt(std::make_unique<HeadlessBackend>()), g(rt) {
    rt.OpenScreen(800, 600, 32, 60, 2);
    BuildCheckoutTable(g);
    BuildSkillSpread(g);
    BuildSegments(g);
  }
  // Declared before g, since members are initialised in declaration order and g is constructed
  // from rt.
  Runtime rt;
  Game g;
};

// The numbers clockwise from the top of the board; each sector is 18
// degrees wide, with the 20 centred straight up (180).
int SectorCentre(int number) {
  const int clockwise[20] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};
  for (int i = 0; i < 20; ++i) {
    // Adding 360 before the modulo keeps the angle from going negative: 11 is at index 15, so 180
    // - 270 + 360 = 270.
    if (clockwise[i] == number) return (180 - 18 * i + 360) % 360;
  }
  return -1;
}

// What to aim at with k points left, by ranges of k.
int ExpectedCheckout(int k) {
  if (k == 1) return 0;
  if (k <= 40) return k % 2 == 0 ? k : 1;
  // Must come before the next range, which would answer 10 for 50 instead of the bull.
  if (k == 50) return 50;
  // Leaves 40, a double 20: with 57 left, aim at 17.
  if (k <= 60) return k - 40;
  if (k <= 98) {
    const int byLastDigit[10] = {60, 51, 60, 33, 60, 45, 60, 57, 60, 39};
    // With 61 left the entry is 51, treble 17, which leaves 10.
    return byLastDigit[k % 10];
  }
  if (k <= 111) {
    const int from99[13] = {60, 60, 51, 42, 33, 54, 45, 60, 57, 48, 39, 60, 51};
    return from99[k - 99];
  }
  return 60;
}

TEST_F(TablesTest, CheckoutTableHoldsTheTargetForEveryFinish) {
  const auto& table = g.match.CheckoutTable;
  ASSERT_EQ(table.size(), 171u);
  EXPECT_EQ(table[0], 0);
  for (int k = 1; k <= 170; ++k) EXPECT_EQ(table[k], ExpectedCheckout(k)) << "k " << k;
}

TEST_F(TablesTest, SkillSpreadNarrowsWithTheLevel) {
  // From level 1 on the spread is 24 - 2 * level; index 0 is a filler.
  EXPECT_EQ(g.match.SkillSpread, (std::vector<int>{0, 22, 20, 18, 16, 14, 12, 10, 8}));
}

TEST_F(TablesTest, SegmentsAreTreblesThenDoublesThenSinglesThenTheBulls) {
  const auto& segments = g.match.Segments;
  EXPECT_EQ(segments[0], nullptr);
  struct Ring {
    int first, radius, multiple;
  };
  for (const Ring ring : {Ring{1, 113, 3}, Ring{21, 203, 2}, Ring{41, 163, 1}}) {
    for (int n = 1; n <= 20; ++n) {
      const int i = ring.first + n - 1;
      ASSERT_NE(segments[i], nullptr) << i;
      EXPECT_EQ(segments[i]->radius, ring.radius) << i;
      EXPECT_EQ(segments[i]->angle, SectorCentre(n)) << i;
      EXPECT_EQ(segments[i]->value, ring.multiple * n) << i;
    }
  }
  ASSERT_NE(segments[61], nullptr);
  ASSERT_NE(segments[62], nullptr);
  EXPECT_EQ((std::array<int, 3>{segments[61]->radius, segments[61]->angle, segments[61]->value}),
            (std::array<int, 3>{15, 180, 25}));
  EXPECT_EQ((std::array<int, 3>{segments[62]->radius, segments[62]->angle, segments[62]->value}),
            (std::array<int, 3>{1, 180, 50}));
}

TEST_F(TablesTest, EveryAimPointScoresItsOwnValue) {
  for (int i = 1; i <= 62; ++i) {
    const tSegment& s = *g.match.Segments[i];
    // As the throw does: the aim point in single precision, then truncated.
    const float x = static_cast<float>(SineDeg(s.angle) * s.radius + 400.0);
    // Screen y grows downwards, so at 180 degrees the cosine of -1 puts treble 20 at 300 - 113 =
    // 187.
    const float y = static_cast<float>(CosineDeg(s.angle) * s.radius + 300.0);
    SCOPED_TRACE(testing::Message() << "segment " << i << " at (" << x << ", " << y << ")");
    EXPECT_EQ(ScoreAt(g, TruncateToInt(x), TruncateToInt(y)), s.value);
    // The flags must be set anew by every call: segment 21 follows a treble and expects 0 here.
    EXPECT_EQ(g.match.LastHitTreble, i <= 20 ? 1 : 0);
    EXPECT_EQ(g.match.LastHitDouble, (i >= 21 && i <= 40) || i == 62 ? 1 : 0);
    EXPECT_EQ(g.match.LastHitBull, i == 62 ? 1 : 0);
  }
}

TEST_F(TablesTest, BuildingAgainReadsEachTableFromItsStart) {
  const std::vector<int> checkout = g.match.CheckoutTable;
  const std::vector<int> spread = g.match.SkillSpread;
  const int lastRadius = g.match.Segments[62]->radius;
  // Rebuilt in the reverse of the constructor's order, so a read position carried over from the
  // first build would shift the values.
  BuildSegments(g);
  BuildSkillSpread(g);
  BuildCheckoutTable(g);
  EXPECT_EQ(g.match.CheckoutTable, checkout);
  EXPECT_EQ(g.match.SkillSpread, spread);
  EXPECT_EQ(g.match.Segments[1]->value, 3);
  EXPECT_EQ(g.match.Segments[62]->radius, lastRadius);
}

}  // namespace
}  // namespace darts
