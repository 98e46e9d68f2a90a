#include "match/computer_aim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "match/board.h"
#include "match/tables.h"
#include "platform/headless.h"
#include "game.h"

namespace darts {
namespace {

constexpr int kNormalGame = 0;
constexpr int kAroundTheClock = 1;

class ComputerAimTest : public ::testing::Test {
 protected:
  ComputerAimTest() : rt(std::make_unique<HeadlessBackend>()), g(rt) {
    rt.OpenScreen(800, 600, 32, 60, 2);
    g.shell.GameOptions = std::make_unique<tGameOptions>();
    BuildCheckoutTable(g);
    BuildSkillSpread(g);
    BuildSegments(g);
    g.match.GamePlayers[0] = std::make_unique<tGamePlayer>();
    g.match.GamePlayers[1] = std::make_unique<tGamePlayer>();
  }

  void Aim(int gameType, int score, int skill, int player = 0) {
    g.shell.GameOptions->gameType = gameType;
    g.match.GamePlayers[player]->score = score;
    g.match.GamePlayers[player]->skill = skill;
    ChooseComputerAim(g, player);
  }

  Runtime rt;
  Game g;
};

// A bed of the board: treble, double, single or the bull.
struct Bed {
  char kind;  // 'T', 'D', 'S', 'B'
  int number;
};

// Asserts that the unscattered aim point lies in the bed, identified by
// what the board scores there and which flags it sets.
void ExpectAimIn(Game& g, Bed bed) {
  const int score = ScoreAt(g, TruncateToInt(g.match.AimX), TruncateToInt(g.match.AimY));
  const int multiple = bed.kind == 'T' ? 3 : bed.kind == 'D' ? 2 : 1;
  EXPECT_EQ(score, bed.kind == 'B' ? 50 : multiple * bed.number);
  EXPECT_EQ(g.match.LastHitTreble, bed.kind == 'T' ? 1 : 0);
  EXPECT_EQ(g.match.LastHitDouble, bed.kind == 'D' || bed.kind == 'B' ? 1 : 0);
  EXPECT_EQ(g.match.LastHitBull, bed.kind == 'B' ? 1 : 0);
}

// The bed a computer player goes for with rem points left.
Bed ExpectedTarget(int rem) {
  if (rem >= 112) return {'T', 20};
  if (rem >= 99) {
    const int from99[13] = {20, 20, 17, 14, 11, 18, 15, 20, 19, 16, 13, 20, 17};
    return {'T', from99[rem - 99]};
  }
  if (rem >= 61) {
    const int byLastDigit[10] = {20, 17, 20, 11, 20, 15, 20, 19, 20, 13};
    return {'T', byLastDigit[rem % 10]};
  }
  if (rem == 50) return {'B', 0};
  if (rem >= 41) return {'S', rem - 40};
  if (rem % 2 == 0) return {'D', rem / 2};
  return {'S', 1};
}

TEST_F(ComputerAimTest, NormalGameTargetForEveryRemainingScore) {
  for (int rem = 2; rem <= 501; ++rem) {
    SCOPED_TRACE(testing::Message() << "rem " << rem);
    Aim(kNormalGame, rem, 8);
    ExpectAimIn(g, ExpectedTarget(rem));
  }
}

TEST_F(ComputerAimTest, NormalGameAimPoints) {
  struct Case {
    int rem;
    float x, y;
  };
  const Case cases[] = {
      {501, 400, 187},  // treble 20
      {50, 400, 299},   // bull
      {46, 563, 300},   // single 6, not the treble 2 or the double 3
      {40, 400, 97},    // double 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rem " << c.rem);
    Aim(kNormalGame, c.rem, 5);
    EXPECT_EQ(g.match.AimX, c.x);
    EXPECT_EQ(g.match.AimY, c.y);
  }
}

// Scores the game never leaves a computer player with (it ends the turn
// on a bust and the match on a finish) fall back to the first aim point,
// without reading outside the checkout table.
TEST_F(ComputerAimTest, NormalGameScoresBelowTwoAimAtTheFirstPoint) {
  for (int rem : {1, 0, -1, -40, -1000}) {
    SCOPED_TRACE(testing::Message() << "rem " << rem);
    Aim(kNormalGame, rem, 6);
    ExpectAimIn(g, {'T', 1});
  }
}

TEST_F(ComputerAimTest, RemainingScoreTakesOffTheThrowersDartsThisTurn) {
  struct Case {
    int player;
    int score;
    int own[3];
    int other[3];
    Bed bed;
  };
  const Case cases[] = {
      {0, 100, {60, 0, 0}, {0, 0, 0}, {'D', 20}},   // 40 left
      {0, 100, {20, 20, 0}, {0, 0, 0}, {'S', 20}},  // 60 left
      {0, 141, {60, 57, 0}, {0, 0, 0}, {'D', 12}},  // 24 left
      {1, 100, {60, 0, 0}, {0, 0, 0}, {'D', 20}},
      {0, 41, {0, 0, 0}, {1, 0, 0}, {'S', 1}},  // the other row does not count
      {1, 90, {0, 0, 0}, {60, 0, 0}, {'T', 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.player << " score " << c.score);
    for (int d = 0; d < 3; ++d) {
      g.match.DartScores[c.player][d] = c.own[d];
      g.match.DartScores[1 - c.player][d] = c.other[d];
    }
    Aim(kNormalGame, c.score, 4, c.player);
    ExpectAimIn(g, c.bed);
  }
}

TEST_F(ComputerAimTest, AroundTheClockAimsAtTheSingleOfTheTarget) {
  for (int target = 1; target <= 20; ++target) {
    SCOPED_TRACE(testing::Message() << "target " << target);
    Aim(kAroundTheClock, target, 3);
    ExpectAimIn(g, {'S', target});
  }
  Aim(kAroundTheClock, 25, 3);
  EXPECT_EQ(g.match.AimX, 400.0f);
  EXPECT_EQ(g.match.AimY, 285.0f);
  Aim(kAroundTheClock, 50, 3);
  EXPECT_EQ(g.match.AimX, 400.0f);
  EXPECT_EQ(g.match.AimY, 299.0f);
  ExpectAimIn(g, {'B', 0});
  // A number no aim point carries.
  for (int target : {23, 61}) {
    SCOPED_TRACE(testing::Message() << "target " << target);
    Aim(kAroundTheClock, target, 3);
    ExpectAimIn(g, {'T', 1});
  }
}

// Over many draws, the landing point lies within the scatter range of the
// level (widened by the truncation to whole pixels, under 1.5 pixels) and
// reaches both ends of it.
TEST_F(ComputerAimTest, ScatterDistanceRangeOfEveryLevel) {
  struct Case {
    int gameType;
    int level;
    int minS, maxS;
  };
  const Case cases[] = {
      {kNormalGame, 1, 8, 30},     {kNormalGame, 2, 7, 27},     {kNormalGame, 3, 6, 24},
      {kNormalGame, 4, 5, 21},     {kNormalGame, 5, 4, 18},     {kNormalGame, 6, 3, 15},
      {kNormalGame, 7, 2, 12},     {kNormalGame, 8, 1, 9},      {kAroundTheClock, 1, 4, 88},
      {kAroundTheClock, 2, 3, 70}, {kAroundTheClock, 3, 3, 54}, {kAroundTheClock, 4, 2, 40},
      {kAroundTheClock, 5, 2, 28}, {kAroundTheClock, 6, 1, 18}, {kAroundTheClock, 7, 1, 10},
      {kAroundTheClock, 8, 0, 4},
  };
  const double slack = std::sqrt(2.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game type " << c.gameType << " level " << c.level);
    rt.SeedRandom(12345 + c.level);
    double nearest = 1e9;
    double farthest = -1;
    for (int i = 0; i < 3000; ++i) {
      // Treble 20 in the Normal Game, single 20 in Around The Clock.
      Aim(c.gameType, c.gameType == kNormalGame ? 501 : 20, c.level);
      const double d =
          std::hypot(g.match.ComputerAimX - g.match.AimX, g.match.ComputerAimY - g.match.AimY);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    EXPECT_GE(nearest, c.minS - slack);
    EXPECT_LT(nearest, c.minS + slack);
    EXPECT_LE(farthest, c.maxS + slack);
    EXPECT_GT(farthest, c.maxS - slack);
  }
}

// The landing point follows from the draws in their order: direction, then
// distance in the Normal Game; direction, turn, then distance in Around The
// Clock. The same seed, score and level land on the same point.
TEST_F(ComputerAimTest, ScatterDrawsInOrder) {
  for (int gameType : {kNormalGame, kAroundTheClock}) {
    for (int level = 1; level <= 8; ++level) {
      for (int seed : {1, 777, 2024680}) {
        SCOPED_TRACE(testing::Message()
                     << "game type " << gameType << " level " << level << " seed " << seed);
        const int spread = g.match.SkillSpread[level];
        Chance replay;
        replay.SeedRandom(seed);
        int e;
        int s;
        if (gameType == kNormalGame) {
          e = replay.PickRandomInt(0, 359);
          s = replay.PickRandomInt(0, spread) + (9 - level);
        } else {
          const int u = replay.PickRandomInt(0, 359);
          e = (u + replay.PickRandomInt(1, 4 * spread)) % 360;
          s = replay.PickRandomInt(1, spread) * (9 - level) / 2;
        }

        rt.SeedRandom(seed);
        const std::int64_t before = rt.RandomDraws();
        Aim(gameType, 17, level);
        EXPECT_EQ(rt.RandomDraws() - before, gameType == kNormalGame ? 2 : 3);
        EXPECT_EQ(rt.RandomState(), replay.RandomState());
        EXPECT_EQ(g.match.ComputerAimX, TruncateToInt(SineDeg(e) * s + g.match.AimX));
        EXPECT_EQ(g.match.ComputerAimY, TruncateToInt(CosineDeg(e) * s + g.match.AimY));

        const int x = g.match.ComputerAimX;
        const int y = g.match.ComputerAimY;
        rt.SeedRandom(seed);
        Aim(gameType, 17, level);
        EXPECT_EQ(g.match.ComputerAimX, x);
        EXPECT_EQ(g.match.ComputerAimY, y);
      }
    }
  }
}

TEST_F(ComputerAimTest, OtherGameTypeChangesNothingAndDrawsNothing) {
  g.match.AimX = 123.25f;
  g.match.AimY = 456.5f;
  g.match.ComputerAimX = 77;
  g.match.ComputerAimY = 88;
  const std::int64_t draws = rt.RandomDraws();
  for (int gameType : {2, -1}) {
    Aim(gameType, 501, 8);
    EXPECT_EQ(g.match.AimX, 123.25f);
    EXPECT_EQ(g.match.AimY, 456.5f);
    EXPECT_EQ(g.match.ComputerAimX, 77);
    EXPECT_EQ(g.match.ComputerAimY, 88);
  }
  EXPECT_EQ(rt.RandomDraws(), draws);
}

}  // namespace
}  // namespace darts
