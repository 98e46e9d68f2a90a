/*
 * Checks how the program starts and how it ends, on a headless backend that counts the presented
 * frames and keeps its own clock. Some tests run the main loop with stub screens or with the
 * game's own, and catch the ProgramExit it throws to read status and text. Others call start-up
 * alone and look at the timing of its frames or at the state it built. The AfterStartUp tests
 * share one started game, so they may only read it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "shell/headless_game.h"
#include "shell/roster.h"
#include "shell/run_game.h"

namespace darts {
namespace {

// What the main loop's screens saw: the number of frames presented and the
// pointer when the title screen first opened, and the order of the screens.
struct ScreenLog {
  std::vector<char> order;  // 'T' title, 'O' options, 'R' tournament
  // A frame count can't be negative, so -1 marks that no title screen has opened yet.
  std::int64_t presentsAtFirstTitle = -1;
  // Starts as true so that a run which never reaches the title fails the check for a hidden
  // pointer.
  bool pointerVisibleAtFirstTitle = true;
};

// The three functions stand in the order title, options, tournament. They hold references to the
// log and the backend, so both must outlive the screens returned here.
MainLoopScreens ExitAtOnce(ScreenLog& log, HeadlessBackend& backend) {
  return {[&log, &backend](Game& g) {
            // Only the first opening is measured; a later one would still add its 'T' to the
            // order.
            if (log.presentsAtFirstTitle < 0) {
              log.presentsAtFirstTitle = backend.Presents();
              log.pointerVisibleAtFirstTitle = g.rt.PointerVisible();
            }
            log.order.push_back('T');
            return 0;
          },
          [&log](Game&) {
            log.order.push_back('O');
            return 0;
          },
          [&log](Game&) {
            log.order.push_back('R');
            return 0;
          }};
}

// The main loop is expected to leave by throwing. A plain return is recorded as a failure, and
// since ADD_FAILURE doesn't stop the test, a default ProgramExit is handed back for the caller's
// checks.
ProgramExit RunToTheEnd(HeadlessGame& game, const MainLoopScreens& screens) {
  try {
    RunGameWith(game.g, screens);
  } catch (const ProgramExit& end) {
    return end;
  }
  ADD_FAILURE() << "RunGameWith returned";
  return {};
}

TEST(RunGame, ExitOnTheFirstTitleScreenEndsWithStatusZero) {
  HeadlessGame game;
  ScreenLog log;
  // The system pointer is hidden before the first splash frame.
  int framesWithPointer = 0;
  // Installed before the run so that the very first frame is counted. The bool adds 0 or 1 per
  // frame, so the sum stays 0 only if the pointer was hidden in every one.
  game.backend->OnPresent([&](std::int64_t, const PixelView&) {
    framesWithPointer += game.backend->PointerVisible();
  });
  const ProgramExit end = RunToTheEnd(game, ExitAtOnce(log, *game.backend));
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.text, "");
  // Splash, two black frames and the loading picture; nothing after it
  // until the title screen.
  EXPECT_EQ(log.presentsAtFirstTitle, 104);
  // A single 'T' shows that leaving the first title opens neither another title nor one of the
  // other screens.
  EXPECT_EQ(log.order, std::vector<char>{'T'});
  EXPECT_EQ(framesWithPointer, 0);
  EXPECT_FALSE(log.pointerVisibleAtFirstTitle);
  // Hidden while the title was open, the pointer must be given back by the time the exit reaches
  // the caller.
  EXPECT_TRUE(game.backend->PointerVisible());
  EXPECT_EQ(game.backend->OpenedDepths(), std::vector<int>{32});
}

TEST(RunGame, SixteenBitColourOnlyOpensSilently) {
  HeadlessGame game;
  // The refused 32-bit mode leaves no trace in the list of opened depths, and the frame count
  // stays at 104, so the fallback shows no extra screen.
  game.backend->RefuseDepth(32);
  ScreenLog log;
  const ProgramExit end = RunToTheEnd(game, ExitAtOnce(log, *game.backend));
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.text, "");
  EXPECT_EQ(game.backend->OpenedDepths(), std::vector<int>{16});
  EXPECT_EQ(log.presentsAtFirstTitle, 104);
}

TEST(RunGame, NoDisplayModeEndsWithTheFailureTextBeforeAnyFrame) {
  auto made = std::make_unique<HeadlessBackend>();
  // Taken before the move, which leaves the unique_ptr null. The runtime then owns the backend, so
  // this pointer is good only while rt lives.
  HeadlessBackend* backend = made.get();
  backend->RefuseAllModes();
  Runtime rt(std::move(made));
  try {
    RunGame(rt);
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, -1);
    EXPECT_EQ(end.text, "Unable to create graphics mode");
  }
  EXPECT_EQ(backend->Presents(), 0);
  // Two attempts fit the fallback from 32 to 16 bits; both have failed before the program gives
  // up.
  EXPECT_EQ(backend->OpenAttempts(), 2);
}

TEST(RunGame, WithTheGameScreensExitOnTheTitleEndsWithStatusZero) {
  auto made = std::make_unique<HeadlessBackend>();
  HeadlessBackend* backend = made.get();
  // Esc from the loading picture on, for a title screen that waits for it.
  backend->At(104, [](Input& input) { input.KeyDown(kKeyEscape); });
  Runtime rt(std::move(made));
  try {
    RunGame(rt);
    ADD_FAILURE() << "RunGame returned";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.text, "");
  }
  // A lower bound, not an equality: the real title screen may present frames of its own before it
  // acts on the key.
  EXPECT_GE(backend->Presents(), 104);
  EXPECT_TRUE(backend->PointerVisible());
}

// The splash waits its one second after the last splash frame, and only
// there: every other frame takes one frame's time.
TEST(StartUp, TheOnlyMillisecondWaitFollowsTheLastSplashFrame) {
  HeadlessGame game;
  std::vector<std::int64_t> clockAtPresent;
  game.backend->OnPresent(
      [&](std::int64_t, const PixelView&) { clockAtPresent.push_back(game.backend->NowMs()); });
  StartUp(game.g);
  // An assertion, because the loop below relies on the position of the long step, which means
  // nothing if the number of frames is different.
  ASSERT_EQ(clockAtPresent.size(), 104u);
  for (std::size_t i = 1; i < clockAtPresent.size(); ++i) {
    const std::int64_t step = clockAtPresent[i] - clockAtPresent[i - 1];
    // Index 100 is the 101st frame, the last of the splash, so the step into index 101 holds the
    // wait: 1000 ms plus a frame of 16 or 17 ms. The total is 101 splash frames + 2 black + 1
    // loading picture = 104.
    if (i == 101) {
      EXPECT_GE(step, 1016) << "frame " << i + 1;
      EXPECT_LE(step, 1017) << "frame " << i + 1;
    } else {
      EXPECT_GE(step, 16) << "frame " << i + 1;
      EXPECT_LE(step, 17) << "frame " << i + 1;
    }
  }
}

// Start-up run once on a fresh context; the tests read what it built.
class AfterStartUp : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite, not before each one, so a
  // change made to the game by one test would be seen by the next.
  static void SetUpTestSuite() {
    game_ = new HeadlessGame;
    StartUp(game_->g);
    // No frame and no wait after the loading picture: the clock still reads
    // what the second seed was taken from.
    seed_ = game_->rt.ReadMillisecondClock();
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  static Game& g() { return game_->g; }
  static HeadlessGame* game_;
  static std::int64_t seed_;
};
HeadlessGame* AfterStartUp::game_ = nullptr;
std::int64_t AfterStartUp::seed_ = 0;

TEST_F(AfterStartUp, PresentedTheOpeningFramesAndHidThePointer) {
  EXPECT_EQ(game_->backend->Presents(), 104);
  EXPECT_FALSE(game_->backend->PointerVisible());
  EXPECT_EQ(g().rt.RegisteredCount(), static_cast<std::size_t>(EmbeddedResourceCount()));
}

TEST_F(AfterStartUp, GameOptionsHoldTheirStartValues) {
  const tGameOptions& options = *g().shell.GameOptions;
  EXPECT_EQ(options.playerCount, 2);
  EXPECT_EQ(options.gameType, 0);
  EXPECT_EQ(options.dartboard, 0);
  const auto& roster = g().shell.Roster;
  ASSERT_EQ(roster.size(), 48u);
  // Compares addresses: the options must point at the roster's own records, not at equal copies.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(options.players[i], roster[i].get()) << "slot " << i;
  EXPECT_EQ(roster[0]->name, u"Player 1");
  EXPECT_EQ(roster[0]->skill, 0);
  EXPECT_EQ(roster[0]->hand, 0);
  EXPECT_EQ(roster[0]->dart, 0);
}

// Replays the shuffle with a second generator and the same seed. Two draws per pass over k = 0 to
// 100000, both ends included, give 2 * 100001 = 200002.
TEST_F(AfterStartUp, TheShuffleDrew200002NumbersFromTheSecondSeed) {
  EXPECT_EQ(g().rt.RandomDraws(), 200002);
  Chance replay;
  replay.SeedRandom(seed_);
  std::vector<int> rows(48);
  std::iota(rows.begin(), rows.end(), 0);
  for (int k = 0; k <= 100000; ++k) {
    // Two separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated either way round and the replay would drift.
    const int a = replay.PickRandomInt(0, 47);
    const int b = replay.PickRandomInt(0, 47);
    std::swap(rows[a], rows[b]);
  }
  // Equal states show that the game drew the same sequence and nothing after it.
  EXPECT_EQ(g().rt.RandomState(), replay.RandomState());
  // Records 1 to 47 are the characters the shuffle put there.
  for (int i = 1; i < 48; ++i) {
    const RosterRow& row = RosterTable()[rows[i]];
    const tPlayer& player = *g().shell.Roster[i];
    EXPECT_EQ(player.skill, row.skill) << i;
    EXPECT_EQ(player.name, row.name) << i;
    EXPECT_EQ(player.hand, row.hand) << i;
    EXPECT_EQ(player.dart, row.dart) << i;
  }
}

TEST_F(AfterStartUp, TableSlotsZeroAreNeverFilled) {
  // The sizes are asserted first because the checks below index into these tables.
  ASSERT_EQ(g().match.CheckoutTable.size(), 171u);
  ASSERT_EQ(g().match.SkillSpread.size(), 9u);
  EXPECT_EQ(g().match.CheckoutTable[0], 0);
  EXPECT_EQ(g().match.SkillSpread[0], 0);
  EXPECT_EQ(g().match.Segments[0], nullptr);
  for (int i = 1; i <= 62; ++i) EXPECT_NE(g().match.Segments[i], nullptr) << i;
}

TEST_F(AfterStartUp, ListsAndRecordsAreMadeEmpty) {
  const KitState& kit = g().kit;
  // Each entry tests the pointer before it asks for Empty(), so a list that was not made gives a
  // failed check and not a crash.
  for (bool made :
       {kit.Particles && kit.Particles->Empty(), kit.ScorePopups && kit.ScorePopups->Empty(),
        kit.BoardDarts && kit.BoardDarts->Empty(), kit.Messages && kit.Messages->Empty(),
        kit.ButtonList && kit.ButtonList->Empty(), kit.HotspotList && kit.HotspotList->Empty()}) {
    EXPECT_TRUE(made);
  }
  for (const auto& board : kit.MiniBoards) EXPECT_EQ(board, nullptr);
  const MatchState& match = g().match;
  ASSERT_NE(match.GamePlayers[0], nullptr);
  ASSERT_NE(match.GamePlayers[1], nullptr);
  EXPECT_NE(match.GamePlayers[0], match.GamePlayers[1]);
  for (const auto& player : match.DartScores) {
    for (int score : player) EXPECT_EQ(score, 0);
  }
  for (const auto& round : match.Bracket) {
    for (int slot : round) EXPECT_EQ(slot, 0);
  }
  EXPECT_EQ(g().shell.SoundEnabled, 1);
}

TEST(StartUp, GoesOnWithoutTheInterfaceText) {
  std::vector<EmbeddedResource> table;
  // The resource table ends at the entry whose name is null, not at a known count.
  for (const EmbeddedResource* entry = EmbeddedResources(); entry->name != nullptr; ++entry) {
    if (Text(entry->name) != u"incbins\\English.txt") table.push_back(*entry);
  }
  // The copy needs the closing null entry again, since RegisterResources gets only a pointer and
  // no length.
  table.push_back({nullptr, nullptr, nullptr});

  HeadlessGame game;
  // The steps are called one by one so that the shortened table can be registered first.
  RegisterResources(game.g, table.data());
  PrepareRuntime(game.g);
  ShowOpeningScreens(game.g);
  BuildProgramState(game.g);

  for (const Text& line : game.g.shell.UiText) EXPECT_EQ(line, u"");
  EXPECT_EQ(game.g.shell.SkillNames, std::vector<Text>(9));
  ASSERT_NE(game.g.shell.GameOptions, nullptr);
  // The first player's name doesn't depend on the interface text.
  EXPECT_EQ(game.g.shell.GameOptions->players[0]->name, u"Player 1");
  EXPECT_EQ(game.backend->Presents(), 104);
}

}  // namespace
}  // namespace darts
