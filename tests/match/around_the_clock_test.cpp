/*
 * Runs whole matches of PlayAroundTheClock and checks them dart by dart from what the fixture
 * recorded: landings, boxes, messages and sounds. One test lets computer players throw and replays
 * the rules over the landings, so it holds whatever the random draws give. The other two plan the
 * darts of player 0 as beds turned into points, then compare targets, boxes and frame numbers with
 * fixed values. Every test goes through Play, whose start and frames tie the recorded frame
 * numbers to the match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/game_types.h"
#include "match/match_fixture.h"

namespace darts {
namespace {

constexpr int kDoh = 3;
// Frames from one landing to the next within a turn. A new turn adds at least the 150 frames of a
// box.
constexpr int kDartFrames = 101;

class AroundTheClockTest : public MatchFixture {
 protected:
  AroundTheClockTest() { SetGameType(1); }

  // Frame numbers are present counts, so the first frame of the match is start + 1 and its last is
  // start + frames.
  int Play() {
    start = backend->Presents();
    const int winner = PlayAroundTheClock(g);
    frames = backend->Presents() - start;
    return winner;
  }

  // Every frame: the dart entries stay 0 and no spark flies.
  void WatchEveryFrame() {
    // The counters add up over all frames and are not cleared here, so a test sets them to 0
    // before each match.
    onFrame_ = [this](std::int64_t, const PixelView&) {
      for (const auto& row : g.match.DartScores) {
        for (int v : row) dartEntries += v != 0;
      }
      sparks += g.kit.Particles->Count();
    };
  }

  // Targets run 1 to 20, then 25, 50 and finally 51, which is no bed but marks a player who has
  // finished.
  static int Next(int t) { return t == 20 ? 25 : t == 25 ? 50 : t + 1; }
  // Points alone can't decide: a double 5 is worth 10 but must miss target 10, so doubles and
  // trebles are turned away. The bull gets its own exemption because the board flags it as a
  // double too. Values of 25 and 50 count for any target, while 0 and -1 never hit.
  static bool Hits(const Landing& l, int t) {
    return l.points > 0 && (l.bull || (!l.dbl && !l.treble)) &&
           (l.points == t || l.points == 25 || l.points == 50);
  }

  std::int64_t start = 0;
  std::int64_t frames = 0;
  int dartEntries = 0;
  std::size_t sparks = 0;
};

TEST_F(AroundTheClockTest, WholeMatchesBetweenComputerPlayers) {
  const struct { int skill0, skill1; } cases[] = {{8, 7}, {6, 4}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skills " << c.skill0 << " v " << c.skill1);
    SetPlayer(0, u"Ann", c.skill0, 3, 5);
    SetPlayer(1, u"Ben", c.skill1, 0, 9);
    Record();
    dartEntries = 0;
    sparks = 0;
    WatchEveryFrame();
    const std::size_t sounds = rt.Events().size();
    const int winner = Play();
    backend->OnPresent(nullptr);
    ASSERT_TRUE(winner == 0 || winner == 1);

    // The rules replayed over the landings as they were seen.
    int target[2] = {1, 1};
    int current = 0, dartIndex = 0, dohs = 0, modelWinner = -1;
    bool turnStart = true;
    std::int64_t last = start - 1;  // as if a dart had landed before the opening box
    for (const Landing& l : landings_) {
      ASSERT_EQ(modelWinner, -1) << "a dart after the win";
      if (turnStart) {
        // Only a lower bound, 150 + 101 = 251 frames, since the wait before a turn's first dart
        // can be longer than the box alone.
        EXPECT_GE(l.frame - last, 150 + kDartFrames);
      } else {
        EXPECT_EQ(l.frame - last, kDartFrames);
      }
      last = l.frame;
      EXPECT_EQ(l.player, current);
      // A landing holds the scores from before its dart counts, so they are compared before the
      // model moves the target on.
      EXPECT_EQ(l.score[0], target[0]);
      EXPECT_EQ(l.score[1], target[1]);
      dohs += l.points <= 0;
      const bool hit = Hits(l, target[current]);
      if (hit) target[current] = Next(target[current]);
      // Leaves the turn state alone, so that any further landing fails the check at the top of the
      // loop.
      if (hit && target[current] == 51) {
        modelWinner = current;
        continue;
      }
      turnStart = ++dartIndex == 3;
      if (turnStart) {
        // Only the third dart decides: hit, hit, miss passes the turn, while miss, miss, hit keeps
        // it.
        if (!hit) current = 1 - current;
        dartIndex = 0;
      }
    }
    EXPECT_EQ(winner, modelWinner);
    EXPECT_EQ(g.match.GamePlayers[winner]->score, 51);
    EXPECT_EQ(g.match.GamePlayers[1 - winner]->score, target[1 - winner]);
    EXPECT_EQ(dartEntries, 0);
    EXPECT_EQ(sparks, 0u);
    EXPECT_EQ(messages_, std::vector<int>(static_cast<std::size_t>(dohs), kDoh));
    // No applause but the winner's three sounds, at the very end.
    std::vector<std::string> others;
    for (const std::string& s : SoundsSince(sounds)) {
      if (s != "hitboard.wav" && s != "hitwire.wav") others.push_back(s);
    }
    EXPECT_EQ(others,
              (std::vector<std::string>{"applause.wav", "applausebig.wav", "bigcheer.wav"}));
    // The last frame presented still shows the winner's box, so nothing is drawn between it and
    // the return.
    EXPECT_EQ(boxFrames_.back(), start + frames);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().highlighted, winner);
    ExpectEffectsEmpty();
  }
}

TEST_F(AroundTheClockTest, HitsByBedAndWhoThrowsNext) {
  struct Case {
    const char* what;
    std::vector<Bed> beds;  // darts of player 0 from target 1; then Esc
    int targetAfter;
    std::vector<int> messages;
    int nextThrower;  // highlighted and named in the turn-end box
  };
  // Each plan fills whole turns, so a turn-end box follows its last dart. In the last case nine
  // singles bring the target to 10, double 5 and treble 10 miss, and single 10 makes it 11 and
  // keeps the turn.
  const Case cases[] = {
      {"double and treble of the target miss, the single hits: another turn",
       {{'D', 1}, {'T', 1}, {'S', 1}},
       2,
       {},
       0},
      {"either bull hits whatever the target; a wrong number misses",
       {{'O', 0}, {'B', 0}, {'S', 5}},
       3,
       {},
       1},
      {"two hits and a miss pass the turn", {{'S', 1}, {'S', 2}, {'S', 2}}, 3, {}, 1},
      {"bounce and number ring show the doh picture",
       {{'W', 0}, {'R', 0}, {'S', 2}},
       1,
       {kDoh, kDoh},
       1},
      {"ten points of a double 5 on target 10 miss",
       {{'S', 1},
        {'S', 2},
        {'S', 3},
        {'S', 4},
        {'S', 5},
        {'S', 6},
        {'S', 7},
        {'S', 8},
        {'S', 9},
        {'D', 5},
        {'T', 10},
        {'S', 10}},
       11,
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Point> plan;
    for (Bed b : c.beds) plan.push_back(PointIn(b));
    PlanDarts(plan);
    dartEntries = 0;
    sparks = 0;
    WatchEveryFrame();
    EXPECT_EQ(Play(), -1);
    ASSERT_EQ(landings_.size(), plan.size());
    // Holds for the twelve-dart case as well, because every earlier turn in it ends on a hit.
    for (const Landing& l : landings_) EXPECT_EQ(l.player, 0);
    EXPECT_EQ(g.match.GamePlayers[0]->score, c.targetAfter);
    EXPECT_EQ(g.match.GamePlayers[1]->score, 1);
    EXPECT_EQ(messages_, c.messages);
    EXPECT_EQ(dartEntries, 0);
    EXPECT_EQ(sparks, 0u);
    // The opening box and one per turn, each naming and highlighting the
    // player who throws next.
    ASSERT_EQ(boxes_.size(), 1 + plan.size() / 3);
    EXPECT_EQ(boxes_.front().highlighted, 0);
    EXPECT_EQ(boxes_.front().named, 0);
    EXPECT_EQ(boxes_.back().highlighted, c.nextThrower);
    EXPECT_EQ(boxes_.back().named, c.nextThrower);
    ExpectEffectsEmpty();
  }
}

TEST_F(AroundTheClockTest, TwentyThenTwentyFiveThenFiftyWinsWithAnyDartOfTheTurn) {
  // Seven turns of three hits, each earning another turn: 1 to 20, then 25.
  std::vector<Bed> run;
  for (int n = 1; n <= 20; ++n) run.push_back({'S', n});
  run.push_back({'O', 0});
  // Wins with the first, second and third dart. The second turn wins through the outer bull, whose
  // 25 points also hit target 50.
  const std::vector<std::vector<Bed>> lastTurns = {
      {{'B', 0}}, {{'W', 0}, {'O', 0}}, {{'S', 3}, {'R', 0}, {'B', 0}}};
  for (const auto& lastTurn : lastTurns) {
    SCOPED_TRACE(testing::Message() << "won with dart " << lastTurn.size());
    std::vector<Bed> beds = run;
    beds.insert(beds.end(), lastTurn.begin(), lastTurn.end());
    std::vector<Point> plan;
    for (Bed b : beds) plan.push_back(PointIn(b));
    PlanDarts(plan);
    const std::size_t sounds = rt.Events().size();
    std::vector<int> shownInWinnerBox;
    onFrame_ = [&](std::int64_t, const PixelView& pixels) {
      // Once the last planned dart has landed, the only box still to come is the winner's, so
      // earlier boxes stay out of the list.
      if (landings_.size() == plan.size() && BoxShown(pixels)) {
        shownInWinnerBox.push_back(g.match.GamePlayers[0]->score);
      }
    };
    EXPECT_EQ(Play(), 0);
    ASSERT_EQ(landings_.size(), plan.size());
    std::vector<int> targets;
    for (const Landing& l : landings_) targets.push_back(l.score[0]);
    std::vector<int> want;
    for (int t = 1; t <= 20; ++t) want.push_back(t);
    want.push_back(25);
    // Every dart of the last turn is thrown at 50: its misses leave the target alone, and the
    // winning dart is recorded before it counts.
    want.insert(want.end(), lastTurn.size(), 50);
    EXPECT_EQ(targets, want);
    EXPECT_EQ(g.match.GamePlayers[0]->score, 51);
    // The winner's panel shows 051 for the whole box, which follows the
    // winning dart's LANDED frame at once, or once the doh picture of a
    // miss 51 frames earlier has lived its 121 frames.
    EXPECT_EQ(shownInWinnerBox, std::vector<int>(150, 51));
    EXPECT_EQ(boxes_.size(), 1u + 7u + 1u);
    const std::int64_t win = landings_.back().frame;
    EXPECT_EQ(boxes_.back().firstFrame, lastTurn.size() == 1 ? win + 2 : win - 51 + 1 + 121);
    EXPECT_EQ(boxes_.back().highlighted, 0);
    // The winner's box reads 2 here, where a turn box holds the index of the next thrower, 0 or 1.
    EXPECT_EQ(boxes_.back().named, 2);
    for (std::size_t i = 0; i + 1 < boxes_.size(); ++i) EXPECT_EQ(boxes_[i].named, 0);
    EXPECT_EQ(start + frames, boxes_.back().firstFrame + 149);
    std::vector<std::string> heard = SoundsSince(sounds);
    heard.erase(heard.begin(), heard.end() - 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"applause.wav", "applausebig.wav", "bigcheer.wav"}));
    ExpectEffectsEmpty();
  }
}

}  // namespace
}  // namespace darts
