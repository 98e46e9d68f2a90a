#include "match/throw_dart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/effects.h"
#include "match/match_fixture.h"
#include "match/match_scene.h"

namespace darts {
namespace {

constexpr int kEsc = 27;
constexpr int kSpace = 32;

class ThrowDartTest : public MatchFixture {
 protected:
  ThrowDartTest() {
    SetGameType(0);
    g.match.GamePlayers[0]->score = 501;
    g.match.GamePlayers[1]->score = 501;
  }

  // Plays one dart of player 0 and notes what each frame shows on top of
  // the scene; a person's landing point is read from the aim as it goes.
  int Throw(std::vector<std::string>* layers) {
    const std::int64_t start = backend->Presents();
    const std::vector<std::uint32_t> scene = SceneOf([&] { DrawMatchScene(g, 0); });
    const tGamePlayer& p = *g.match.GamePlayers[0];
    backend->OnPresent([&](std::int64_t, const PixelView& pixels) {
      const Point at = p.skill != 0
                           ? Point{g.match.ComputerAimX, g.match.ComputerAimY}
                           : Point{TruncateToInt(g.match.AimX), TruncateToInt(g.match.AimY)};
      if (layers != nullptr) layers->push_back(Layer(pixels, scene, p, at));
    });
    const int r = ThrowDart(g, 0);
    frames = backend->Presents() - start;
    backend->OnPresent(nullptr);
    return r;
  }

  // What the frames show for a throw signalled in an AIM frame showing
  // aimCell, after aimFrames - 1 earlier AIM frames: the swing from 22 to 0
  // and 0 again, the flight 1 to 24 and 24 again, and the LANDED frame, in
  // which the board-dart list draws the dart (a change of the scene).
  static std::vector<std::string> Expected(int waitFrames, std::vector<int> aimCells) {
    std::vector<std::string> e(static_cast<std::size_t>(waitFrames), "-");
    for (int c : aimCells) e.push_back("H" + std::to_string(c));
    for (int c = 22; c >= 0; --c) e.push_back("H" + std::to_string(c));
    e.push_back("H0");
    for (int c = 1; c <= 24; ++c) e.push_back("F" + std::to_string(c));
    e.push_back("F24");
    e.push_back("?");
    return e;
  }

  std::int64_t frames = 0;
};

TEST_F(ThrowDartTest, ComputerDartWaitsFiftyFramesThenShowsHandSwingAndFlight) {
  SetPlayer(0, u"Alice", 6, 2, 3);
  std::vector<std::string> layers;
  const int r = Throw(&layers);
  EXPECT_EQ(frames, 101);
  // The hand is first seen in frame 51, at cell 23 on the landing point.
  EXPECT_EQ(layers, Expected(50, {23}));
  EXPECT_EQ(r, ScoreAt(g, g.match.ComputerAimX, g.match.ComputerAimY));
  ASSERT_EQ(g.kit.BoardDarts->Count(), 1u);
  EXPECT_EQ(g.kit.BoardDarts->First()->x, static_cast<float>(g.match.ComputerAimX));
  EXPECT_EQ(g.kit.BoardDarts->First()->y, static_cast<float>(g.match.ComputerAimY));
  EXPECT_EQ(CountSounds(u"hitboard") + CountSounds(u"hitwire"), 1);
}

TEST_F(ThrowDartTest, EveryFrameHighlightsTheThrowersPanel) {
  for (int player = 0; player < 2; ++player) {
    SCOPED_TRACE(player);
    SetPlayer(player, player == 0 ? u"Alice" : u"Bob", 7, 0, 0);
    std::vector<int> highlighted;
    backend->OnPresent(
        [&](std::int64_t, const PixelView& pixels) { highlighted.push_back(Highlighted(pixels)); });
    ThrowDart(g, player);
    backend->OnPresent(nullptr);
    EXPECT_EQ(highlighted, std::vector<int>(101, player));
  }
}

TEST_F(ThrowDartTest, PersonThrowingInTheFirstFrameTakesFiftyOneFrames) {
  g.match.AimX = 400;
  g.match.AimY = 187;  // treble 20
  g.match.AimVelX = 0;
  g.match.AimVelY = 0;
  rt.WarpPointer(400, 300);
  rt.SetPad(true, 0, 0, 1u << 1);
  std::vector<std::string> layers;
  EXPECT_EQ(Throw(&layers), 60);
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(layers, Expected(0, {23}));
  EXPECT_EQ(g.match.LastHitTreble, 1);
}

TEST_F(ThrowDartTest, SpaceThrowsFromTheBobbingHandAndTheSwingStartsAt22) {
  // Space and a click hit during an announcement are dropped at entry.
  backend->At(backend->Presents() + 10, [](Input& in) {
    in.PressKey(kSpace);
    in.Click(1);
  });
  ShowAnnouncement(g, 0, u"Alice", u"To Throw", u"GET READY");
  g.match.AimX = 400;
  g.match.AimY = 150;
  g.match.AimVelX = 0;
  g.match.AimVelY = 0;
  rt.WarpPointer(400, 300);
  // Space seen in AIM frame 41, while the bob shows cell 19.
  const std::int64_t start = backend->Presents();
  backend->At(start + 40, [](Input& in) { in.PressKey(kSpace); });
  std::vector<std::string> layers;
  const int r = Throw(&layers);
  std::vector<int> aim;
  for (int c = 23; c >= 20; --c) aim.insert(aim.end(), 10, c);
  aim.push_back(19);
  EXPECT_EQ(layers, Expected(0, aim));
  EXPECT_EQ(frames, 41 + 24 + 25 + 1);
  // The landing point is the aim point of frame 41, unscattered.
  EXPECT_EQ(r, ScoreAt(g, TruncateToInt(g.match.AimX), TruncateToInt(g.match.AimY)));
}

TEST_F(ThrowDartTest, EscEndsTheThrowAfterTheFrameInWhichItIsSeen) {
  struct Case {
    const char* what;
    int seenInFrame;  // 0: hit before the throw starts
    std::int64_t frames;
    std::size_t dartsInBoard;
    int sounds;
    int result;  // -3: the dart's own points
  };
  const Case cases[] = {
      {"before the throw: dropped", 0, 101, 1, 1, -3}, {"during the wait", 11, 11, 0, 0, -2},
      {"in the AIM frame", 51, 51, 0, 0, -2},          {"in the landing frame", 100, 100, 1, 1, -2},
      {"in the LANDED frame", 101, 101, 1, 1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBoardDarts(g);
    ClearScorePopups(g);
    SetPlayer(0, u"Alice", 8, 0, 0);
    const std::size_t sounds = rt.Events().size();
    const std::int64_t start = backend->Presents();
    if (c.seenInFrame == 0) {
      rt.PressKey(kEsc);
    } else {
      backend->At(start + c.seenInFrame - 1, [](Input& in) { in.PressKey(kEsc); });
    }
    const int r = Throw(nullptr);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(g.kit.BoardDarts->Count(), c.dartsInBoard);
    EXPECT_EQ(static_cast<int>(SoundsSince(sounds).size()), c.sounds);
    const int own = ScoreAt(g, g.match.ComputerAimX, g.match.ComputerAimY);
    EXPECT_EQ(r, c.result == -3 ? own : c.result);
    // A dart that landed keeps its pop-up even when Esc follows.
    EXPECT_EQ(g.kit.ScorePopups->Count(), c.dartsInBoard == 1 && own > 0 ? 1u : 0u);
  }
}

TEST_F(ThrowDartTest, LandingSoundDartAndPopUpByBed) {
  struct Case {
    Bed bed;
    int sound;  // 1 board, 2 wire, 0 none
    int soundEnabled;
    int state;  // of the dart left in the board
    const char16_t* popup;
  };
  const Case cases[] = {
      {{'W', 0}, 2, 1, 1, nullptr}, {{'R', 0}, 1, 1, 0, nullptr}, {{'T', 20}, 1, 1, 0, u"60"},
      {{'B', 0}, 1, 1, 0, u"50"},   {{'T', 20}, 0, 0, 0, u"60"},  {{'W', 0}, 0, 0, 1, nullptr},
  };
  rt.SetPad(true, 0, 0, 1u << 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bed.kind << c.bed.number << " sound " << c.soundEnabled);
    ClearBoardDarts(g);
    ClearScorePopups(g);
    g.shell.SoundEnabled = c.soundEnabled;
    const Point p = PointIn(c.bed);
    g.match.AimX = static_cast<float>(p.x);
    g.match.AimY = static_cast<float>(p.y);
    g.match.AimVelX = 0;
    g.match.AimVelY = 0;
    rt.WarpPointer(400, 300);
    const std::size_t before = rt.Events().size();
    const int r = Throw(nullptr);
    EXPECT_EQ(r, ScoreAt(g, p.x, p.y));
    const std::vector<std::string> heard = SoundsSince(before);
    const std::vector<std::string> want =
        c.sound == 0 ? std::vector<std::string>{}
                     : std::vector<std::string>{c.sound == 1 ? "hitboard.wav" : "hitwire.wav"};
    EXPECT_EQ(heard, want);
    ASSERT_EQ(g.kit.BoardDarts->Count(), 1u);
    const tBoardDart& d = *g.kit.BoardDarts->First();
    EXPECT_EQ(d.state, c.state);
    EXPECT_EQ(d.player, 0);
    if (c.popup == nullptr) {
      EXPECT_EQ(g.kit.ScorePopups->Count(), 0u);
    } else {
      ASSERT_EQ(g.kit.ScorePopups->Count(), 1u);
      EXPECT_EQ(g.kit.ScorePopups->First()->text, c.popup);
    }
  }
}

}  // namespace
}  // namespace darts
