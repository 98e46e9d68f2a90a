#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/game_types.h"
#include "match/match_fixture.h"

namespace darts {
namespace {

constexpr int kBullseye = 0, kBust = 1, k180 = 2, kDoh = 3;
// Frames from one landing to the next: the LANDED frame and a computer's
// 50 + 1 + 24 + 25 frames up to its landing frame.
constexpr int kDartFrames = 101;

class NormalGameTest : public MatchFixture {
 protected:
  NormalGameTest() { SetGameType(0); }

  int Play(int startScore) {
    start = backend->Presents();
    const int winner = PlayNormalGame(g, startScore);
    frames = backend->Presents() - start;
    return winner;
  }

  // The darts of the first turn as the game type counted them, read in the
  // frames of the turn-end announcement.
  std::int64_t start = 0;
  std::int64_t frames = 0;
};

// The rules replayed over the landings as they were seen: who throws, what
// the scoreboard holds at every dart, when turns end, who wins.
struct Model {
  int score[2];
  int current = 0, dartIndex = 0, turnTotal = 0, winner = -1;
  int row[3] = {0, 0, 0};
  bool turnOver = true;  // the match opens like a turn end
};

TEST_F(NormalGameTest, WholeMatchesBetweenComputerPlayers) {
  const struct { int skill0, skill1; } cases[] = {{8, 8}, {5, 3}, {1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skills " << c.skill0 << " v " << c.skill1);
    SetPlayer(0, u"Ann", c.skill0, 1, 2);
    SetPlayer(1, u"Ben", c.skill1, 4, 7);
    Record();
    const int winner = Play(501);
    backend->OnPresent(nullptr);
    ASSERT_TRUE(winner == 0 || winner == 1);
    ASSERT_FALSE(landings_.empty());

    Model m{{501, 501}};
    // As if a dart had landed just before the opening box.
    std::int64_t last = start - 1;
    for (const Landing& l : landings_) {
      ASSERT_EQ(m.winner, -1) << "a dart after the win";
      const std::int64_t gap = l.frame - last;
      if (m.turnOver) {
        // A box of at least 150 frames, then a dart of 101.
        EXPECT_GE(gap, 150 + kDartFrames);
        for (const auto& row : l.dartScores) {
          for (int v : row) EXPECT_EQ(v, 0) << "turn start at frame " << l.frame;
        }
        m.turnOver = false;
      } else {
        EXPECT_EQ(gap, kDartFrames);
      }
      last = l.frame;
      EXPECT_EQ(l.player, m.current);
      EXPECT_EQ(l.score[0], m.score[0]);
      EXPECT_EQ(l.score[1], m.score[1]);
      for (int j = 0; j < 3; ++j) EXPECT_EQ(l.dartScores[m.current][j], m.row[j]);

      const int r = l.points;
      bool counted = r <= 0;
      if (r > 0) {
        m.turnTotal += r;
        const int remaining = m.score[m.current] - m.turnTotal;
        if (remaining == 0 && l.dbl) {
          m.winner = m.current;
          // The winning dart is the thrower's points less the turn so far.
          EXPECT_EQ(r, l.score[m.current] - (m.row[0] + m.row[1] + m.row[2]));
          continue;
        }
        if (remaining <= 1) {
          m.turnTotal = 0;
          m.turnOver = true;
        } else {
          m.row[m.dartIndex] = r;
          counted = true;
        }
      }
      if (counted && ++m.dartIndex == 3) m.turnOver = true;
      if (m.turnOver) {
        m.score[m.current] -= m.turnTotal;
        m.current = 1 - m.current;
        m.turnTotal = 0;
        m.dartIndex = 0;
        for (int& v : m.row) v = 0;
      }
    }
    EXPECT_EQ(winner, m.winner);
    EXPECT_EQ(g.match.GamePlayers[0]->score, m.score[0]);
    EXPECT_EQ(g.match.GamePlayers[1]->score, m.score[1]);
    EXPECT_EQ(g.match.LastHitDouble, 1);
    // The last box is the winner's: 150 frames after the winning dart, once
    // a message picture of the turn has gone.
    ASSERT_GE(boxFrames_.size(), 150u);
    const std::int64_t firstOfLast = boxFrames_[boxFrames_.size() - 150];
    EXPECT_GT(firstOfLast, last + 1);
    EXPECT_EQ(boxFrames_.back(), firstOfLast + 149);
    EXPECT_EQ(boxFrames_.back(), start + frames);
    if (boxFrames_.size() > 150) {
      EXPECT_LT(boxFrames_[boxFrames_.size() - 151], last);
    }
    ExpectEffectsEmpty();
  }
}

TEST_F(NormalGameTest, DoubleTwentyFromFortyWins) {
  PlanDarts(Plan({{'D', 20}}));
  std::vector<int> remainingInBox;
  onFrame_ = [&](std::int64_t, const PixelView& pixels) {
    if (BoxShown(pixels) && !landings_.empty()) {
      const int* row = g.match.DartScores[0];
      remainingInBox.push_back(g.match.GamePlayers[0]->score - row[0] - row[1] - row[2]);
    }
  };
  std::size_t sounds = rt.Events().size();
  EXPECT_EQ(Play(40), 0);
  EXPECT_EQ(frames, 150 + 51 + 150);
  EXPECT_EQ(SoundsSince(sounds), (std::vector<std::string>{"hitboard.wav", "applause.wav",
                                                           "applausebig.wav", "bigcheer.wav"}));
  // The three winner sounds start in one frame.
  const auto& e = rt.Events();
  EXPECT_EQ(e[e.size() - 3].frame, e.back().frame);
  // The winner's box still shows 40 left: the winning dart stays out.
  EXPECT_EQ(remainingInBox, std::vector<int>(150, 40));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].named, 2);
  EXPECT_EQ(boxes_[1].highlighted, 0);
  EXPECT_EQ(g.match.GamePlayers[0]->score, 40);
  ExpectEffectsEmpty();
}

TEST_F(NormalGameTest, WinningBullShowsNoSparksAndNoBullseyePicture) {
  PlanDarts(Plan({{'B', 0}}));
  std::size_t sparks = 0;
  onFrame_ = [&](std::int64_t, const PixelView&) { sparks += g.kit.Particles->Count(); };
  EXPECT_EQ(Play(50), 0);
  EXPECT_EQ(sparks, 0u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(NormalGameTest, CountedBullBurstsSparksAndShowsTheBullseye) {
  PlanDarts(Plan({{'B', 0}}));
  std::size_t sparksAfterLanding = 0;
  onFrame_ = [&](std::int64_t frame, const PixelView&) {
    if (!landings_.empty() && frame == landings_[0].frame + 2) {
      sparksAfterLanding = g.kit.Particles->Count();
      EXPECT_EQ(g.match.DartScores[0][0], 50);
      // One step from the board centre, where they burst.
      g.kit.Particles->Walk([](const tParticle& p) {
        EXPECT_NEAR(p.x - p.vx, 400.0f, 1e-3f);
        EXPECT_NEAR(p.y - p.vy, 300.0f, 1e-3f);
      });
    }
  };
  EXPECT_EQ(Play(501), -1);
  EXPECT_EQ(sparksAfterLanding, 20u);
  EXPECT_EQ(messages_, std::vector<int>{kBullseye});
  ExpectEffectsEmpty();
}

TEST_F(NormalGameTest, BustsAndMissesByCase) {
  struct Case {
    const char* what;
    int startScore;
    std::vector<Bed> beds;  // player 0's turn, then player 1 hits Esc
    std::vector<int> messages;
    std::vector<int> rowInBox;  // player 0's entries during the turn-end box
    int scoreAfter;
  };
  const Case cases[] = {
      {"single 20, then 0 without a double", 40, {{'S', 20}, {'S', 20}}, {kBust}, {20, 0, 0}, 40},
      {"one left", 41, {{'D', 20}}, {kBust}, {0, 0, 0}, 41},
      {"below 0", 30, {{'T', 20}}, {kBust}, {0, 0, 0}, 30},
      {"bust with the third dart",
       100,
       {{'T', 20}, {'S', 20}, {'T', 20}},
       {kBust},
       {60, 20, 0},
       100},
      {"bounce and number ring",
       501,
       {{'W', 0}, {'R', 0}, {'S', 20}},
       {kDoh, kDoh},
       {0, 0, 20},
       481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Bed> beds = c.beds;
    std::vector<Point> plan;
    for (Bed b : beds) plan.push_back(PointIn(b));
    PlanDarts(plan);
    std::vector<std::vector<int>> rows;
    std::vector<int> shown;
    onFrame_ = [&](std::int64_t, const PixelView& pixels) {
      if (BoxShown(pixels) && landings_.size() == plan.size()) {
        const int* row = g.match.DartScores[0];
        rows.push_back({row[0], row[1], row[2]});
        shown.push_back(g.match.GamePlayers[0]->score - row[0] - row[1] - row[2]);
      }
    };
    EXPECT_EQ(Play(c.startScore), -1);
    ASSERT_EQ(landings_.size(), plan.size());
    for (const Landing& l : landings_) EXPECT_EQ(l.player, 0);
    EXPECT_EQ(messages_, c.messages);
    // The turn-end box: the turn's counted darts and the score less them.
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows.front(), c.rowInBox);
    EXPECT_EQ(shown.front(), c.startScore - c.rowInBox[0] - c.rowInBox[1] - c.rowInBox[2]);
    // The opening box names and highlights player 0; the turn-end box names
    // player 1 and still highlights player 0, who has just thrown.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].highlighted, 0);
    EXPECT_EQ(boxes_[0].named, 0);
    EXPECT_EQ(boxes_[1].highlighted, 0);
    EXPECT_EQ(boxes_[1].named, 1);
    EXPECT_EQ(g.match.GamePlayers[0]->score, c.scoreAfter);
    EXPECT_EQ(g.match.GamePlayers[1]->score, c.startScore);
    ExpectEffectsEmpty();
  }
}

TEST_F(NormalGameTest, ApplauseByTurnTotal) {
  struct Case {
    std::vector<Bed> beds;
    int total;
    std::vector<std::string> sounds;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {{{'T', 20}, {'S', 19}, {'S', 20}}, 99, {}, {}},
      {{{'T', 20}, {'S', 20}, {'S', 20}}, 100, {"applause.wav"}, {}},
      {{{'T', 20}, {'T', 20}, {'S', 19}}, 139, {"applause.wav"}, {}},
      {{{'T', 20}, {'T', 20}, {'S', 20}}, 140, {"applausebig.wav"}, {}},
      // 179 cannot be thrown; 177 is the highest total below 180.
      {{{'T', 20}, {'T', 20}, {'T', 19}}, 177, {"applausebig.wav"}, {}},
      {{{'T', 20}, {'T', 20}, {'T', 20}}, 180, {"bigcheer.wav"}, {k180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    std::vector<Point> plan;
    for (Bed b : c.beds) plan.push_back(PointIn(b));
    PlanDarts(plan);
    std::size_t afterThird = 0;
    onFrame_ = [&](std::int64_t frame, const PixelView&) {
      if (landings_.size() == 3 && frame == landings_[2].frame) afterThird = rt.Events().size();
    };
    EXPECT_EQ(Play(501), -1);
    ASSERT_EQ(landings_.size(), 3u);
    EXPECT_EQ(SoundsSince(afterThird), c.sounds);
    EXPECT_EQ(messages_, c.messages);
    EXPECT_EQ(g.match.GamePlayers[0]->score, 501 - c.total);
    // The box follows the LANDED frame at once, or once the 180 picture has
    // gone after its 121 frames; it shows for 150 frames.
    ASSERT_EQ(boxFrames_.size(), 150u + 150u);  // the opening box and this one
    const std::int64_t landed = landings_[2].frame + 1;
    EXPECT_EQ(boxFrames_[150], landed + (c.total == 180 ? 121 : 1));
    EXPECT_EQ(boxFrames_.back(), boxFrames_[150] + 149);
  }
}

TEST_F(NormalGameTest, EscDuringTheFirstDartAbandonsTheMatch) {
  PlanDarts({});
  const std::size_t sounds = rt.Events().size();
  EXPECT_EQ(Play(501), -1);
  // The opening box, then a throw that sees Esc in its second frame.
  EXPECT_EQ(frames, 150 + 2);
  EXPECT_TRUE(SoundsSince(sounds).empty());
  EXPECT_EQ(g.match.GamePlayers[0]->score, 501);
  EXPECT_EQ(g.match.GamePlayers[1]->score, 501);
  ExpectEffectsEmpty();
}

}  // namespace
}  // namespace darts
