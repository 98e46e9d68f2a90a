// The heaviest frame of every screen, drawn by the game's own drawing calls
// in the order its screen draws them, on a fully started game on the
// headless back end (one core). Only the drawing of a frame is timed, not
// its present. And the whole start-up to the first title frame presented.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game.h"
#include "kit/effects.h"
#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "match/match_scene.h"
#include "platform/headless.h"
#include "screens/game_options_screen.h"
#include "shell/run_game.h"

namespace darts {
namespace {

// A started game: every program-wide picture, sound and table built.
struct Started {
  Started() : rt(std::make_unique<HeadlessBackend>()), g(rt) { StartUp(g); }
  Runtime rt;
  Game g;
};

tImage Picture(Runtime& rt, const char16_t* url) { return rt.LoadPicture(url, kPictureDefault); }
tImage Strip(Runtime& rt, const char16_t* url, int w, int h, int cells) {
  return rt.LoadPictureStrip(url, w, h, 0, cells, kPictureDefault);
}

// ---- title: background, twenty mini boards in additive light, sparks,
// the breathing logo, the two buttons and the pointer.
void BM_TitleFrame(benchmark::State& state) {
  Started s;
  Game& g = s.g;
  Runtime& rt = s.rt;
  const tImage background = Picture(rt, u"incbin::incbins\\general\\titlescreen.png");
  rt.CentrePictureHandle(background);
  const tImage logo = Picture(rt, u"incbin::incbins\\English\\title.png");
  rt.CentrePictureHandle(logo);
  for (auto& board : g.kit.MiniBoards) board = std::make_unique<tMiniBoard>(g);
  AddButton(g, u"Play", 50, 390, 200, 200, u"incbin::incbins\\English\\icon-title-play.png", 12, 1,
            0);
  AddButton(g, u"Exit", 550, 390, 200, 200, u"incbin::incbins\\English\\icon-title-exit.png", 12, 1,
            0);
  rt.SetPointerPosition(150, 490);  // on Play: its hover animation runs
  double phase = 0;
  for (auto _ : state) {
    rt.SetDrawColour(255, 255, 255);
    rt.DrawPicture(background, 400, 300, 0);
    const int blend = rt.GetBlendMode();
    rt.SetBlendMode(kBlendLight);
    rt.SetDrawAlpha(0.4f);
    for (auto& board : g.kit.MiniBoards) board->Update();
    rt.SetDrawAlpha(1.0f);
    rt.SetBlendMode(blend);
    UpdateParticles(g);
    phase = RealRemainder(phase + 1, 360);
    rt.SetDrawScale(static_cast<float>(1 + SineDeg(phase) / 10),
                    static_cast<float>(1 + CosineDeg(phase) / 10));
    rt.SetBlendMode(kBlendAlpha);
    rt.SetDrawAlpha(1.0f);
    rt.DrawPicture(logo, 400, static_cast<float>(rt.GetPictureHeight(logo) / 2), 0);
    rt.SetBlendMode(blend);
    rt.SetDrawScale(1, 1);
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, 150, 490, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// ---- game options with eight rows
struct OptionsScreen {
  explicit OptionsScreen(Started& s) : g(s.g), rt(s.rt) {
    background = Picture(rt, u"incbin::incbins\\English\\gameoptions.png");
    boards = Strip(rt, u"incbin::incbins\\general\\dartboards.png", 100, 100, 6);
    gameTypes = Strip(rt, u"incbin::incbins\\English\\gametypes.png", 100, 100, 2);
    BuildGameOptionsWidgets(g);
    g.shell.GameOptions->playerCount = 8;
    rt.SetPointerPosition(626, 537);
  }
  void Frame() {
    const tGameOptions& o = *g.shell.GameOptions;
    rt.DrawPicture(background, 0, 0, 0);
    DrawGlowNumber(g, o.playerCount, 634, 128, 2);
    rt.DrawPicture(boards, 633, 240, o.dartboard);
    rt.DrawPicture(gameTypes, 633, 377, o.gameType);
    for (int n = 1; n <= 8; ++n) SetHotspotEnabled(g, JoinText(u"Player", IntToText(n)), 0);
    for (int row = 0; row < o.playerCount; ++row) {
      DrawPlayerRow(g, row);
      SetHotspotEnabled(g, JoinText(u"Player", IntToText(row + 1)), 1);
    }
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, static_cast<float>(rt.GetPointerX()),
                   static_cast<float>(rt.GetPointerY()), 0);
  }
  Game& g;
  Runtime& rt;
  tImage background, boards, gameTypes;
};

void BM_OptionsFrameEightRows(benchmark::State& state) {
  Started s;
  OptionsScreen screen(s);
  for (auto _ : state) {
    screen.Frame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OptionsFrameEightRows)->Unit(benchmark::kMicrosecond);

// ---- the player dialog over the frozen options screen
void BM_PlayerDialogFrame(benchmark::State& state) {
  Started s;
  Game& g = s.g;
  Runtime& rt = s.rt;
  OptionsScreen behind(s);
  behind.Frame();
  const tImage panel = Picture(rt, u"incbin::incbins\\English\\playeroptions.png");
  const tImage frozen = rt.CreatePicture(800, 600, 1, kPictureDefault);
  rt.CaptureScreenToPicture(frozen, 0, 0, 0);
  const tImage darts = Strip(rt, u"incbin::incbins\\general\\flights.png", 150, 150, 10);
  const tImage hands = Strip(rt, u"incbin::incbins\\general\\hands.png", 150, 150, 6);
  const tImage skills = Strip(rt, u"incbin::incbins\\English\\skills.png", 150, 150, 9);
  RemoveAllHotspots(g);
  RemoveAllButtons(g);
  AddButton(g, u"Ok", 445, 415, 75, 75, u"incbin::incbins\\English\\ok.png", 12, 1, 0);
  AddButton(g, u"Cancel", 575, 415, 75, 75, u"incbin::incbins\\English\\cancel.png", 12, 1, 0);
  const char16_t* left = u"incbin::incbins\\general\\button-left.png";
  const char16_t* right = u"incbin::incbins\\general\\button-right.png";
  AddHotspot(g, u"HandL", 115, 165, 60, 150, left, 1, 0);
  AddHotspot(g, u"HandR", 325, 165, 60, 150, right, 1, 0);
  AddHotspot(g, u"DartL", 415, 165, 60, 150, left, 1, 0);
  AddHotspot(g, u"DartR", 625, 165, 60, 150, right, 1, 0);
  AddHotspot(g, u"SkillL", 115, 345, 60, 150, left, 1, 0);
  AddHotspot(g, u"SkillR", 325, 345, 60, 150, right, 1, 0);
  rt.SetPointerPosition(482, 452);  // on Ok
  const Text name = u"PLAYER_1";
  for (auto _ : state) {
    rt.DrawPicture(frozen, 0, 0, 0);
    rt.DrawPicture(panel, 95, 85, 0);
    rt.DrawPicture(hands, 175, 165, 3);
    rt.DrawPicture(darts, 475, 165, 7);
    rt.DrawPicture(skills, 175, 345, 5);
    DrawGlowText(g, name, 514, 345, 1);
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, 482, 452, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlayerDialogFrame)->Unit(benchmark::kMicrosecond);

// ---- a match frame: three darts in the board, the bull's 20 sparks, the
// 180 picture late in its life (at its largest), three pop-ups and the
// thrower's hand over the board.
void BM_MatchFrame(benchmark::State& state) {
  Started s;
  Game& g = s.g;
  Runtime& rt = s.rt;
  g.match.DartboardImage = Picture(rt, u"incbin::incbins\\general\\dartboard3.png");
  for (auto& p : g.match.GamePlayers) {
    p->name = u"GILBERT";
    p->score = 141;
    p->handAnim = Strip(rt, u"incbin::incbins\\general\\anim-hand-01.png", 156, 250, 24);
    p->dartAnim = Strip(rt, u"incbin::incbins\\general\\anim-dart-03.png", 156, 250, 24);
    p->flightAnim = Strip(rt, u"incbin::incbins\\general\\dart-03.png", 90, 175, 25);
  }
  double sparks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearParticles(g);
    ClearScorePopups(g);
    ClearBoardDarts(g);
    ClearMessages(g);
    AddBoardDart(g, 398, 296, 0, 0);
    AddBoardDart(g, 404, 301, 0, 0);
    AddBoardDart(g, 400, 305, 0, 0);
    SpawnParticles(g, 400, 300, 20);
    AddMessage(g, 2);
    g.kit.Messages->First()->frame = 110;
    g.kit.Messages->First()->scale = 2.1f;
    AddScorePopup(g, 380, 280, 60);
    AddScorePopup(g, 400, 290, 60);
    AddScorePopup(g, 420, 300, 60);
    sparks += static_cast<double>(g.kit.Particles->Count());
    state.ResumeTiming();

    DrawMatchScene(g, 0);
    const tGamePlayer& thrower = *g.match.GamePlayers[0];
    rt.DrawPicture(thrower.dartAnim, 400 - 53, 300 - 14, 20);
    rt.DrawPicture(thrower.handAnim, 400 - 53, 300 - 14, 20);
    benchmark::ClobberMemory();
  }
  state.counters["sparks"] = benchmark::Counter(sparks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// ---- the champion screen at its peak of live sparks: one spawned a frame,
// each living 64 to 159 updates, about 110 alive once the stream is full.
void BM_ChampionFrame(benchmark::State& state) {
  Started s;
  Game& g = s.g;
  Runtime& rt = s.rt;
  const tImage picture = Picture(rt, u"incbin::incbins\\English\\tournament.png");
  auto& b = g.match.Bracket;
  for (int c = 0; c < 4; ++c) {
    for (int slot = 0; slot < 8; ++slot) b[c][slot] = slot < (8 >> c) ? slot : -1;
  }
  AddButton(g, u"Continue", 616, 506, 75, 75, u"incbin::incbins\\English\\continue.png", 12, 1, 0);
  rt.SetPointerPosition(653, 543);
  auto frame = [&] {
    rt.DrawPicture(picture, 0, 0, 0);
    for (int c = 0; c < 4; ++c) {
      static const int x[4] = {35, 227, 419, 611}, y[4] = {56, 88, 152, 280},
                       step[4] = {64, 128, 256, 256};
      for (int slot = 0; slot < (8 >> c); ++slot) {
        DrawGlowText(g, g.shell.GameOptions->players[b[c][slot]]->name, x[c], y[c] + slot * step[c],
                     0);
      }
    }
    DrawWidgets(g);
    const int sy = rt.PickRandomInt(600, 1);
    const int sx = rt.PickRandomInt(800, 1);
    SpawnParticles(g, sx, sy, 1);
    UpdateParticles(g);
    rt.DrawPicture(g.shell.MouseImage, 653, 543, 0);
  };
  for (int i = 0; i < 400; ++i) frame();
  double sparks = 0;
  for (auto _ : state) {
    frame();
    sparks += static_cast<double>(g.kit.Particles->Count());
    benchmark::ClobberMemory();
  }
  state.counters["sparks"] = benchmark::Counter(sparks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChampionFrame)->Unit(benchmark::kMicrosecond);

// ---- the whole of RunGame up to the first title frame presented, on the
// headless back end: registration, the splash (its frames drawn, its waits
// the virtual clock's), the loading picture, start-up behind it and the
// title screen's entry; ended by Esc on that frame.
void BM_RunGameToTheFirstTitleFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& headless = *backend;
    Runtime rt(std::move(backend));
    Game g(rt);
    Clock::time_point title{};
    const Clock::time_point start = Clock::now();
    headless.OnPresent([&](std::int64_t, const PixelView&) {
      if (title == Clock::time_point{} && g.kit.ButtonList && !g.kit.ButtonList->Empty()) {
        title = Clock::now();
        rt.PressKey(kKeyEscape);
      }
    });
    try {
      RunGameWith(g, GameScreens());
    } catch (const ProgramExit&) {
    }
    state.SetIterationTime(std::chrono::duration<double>(title - start).count());
  }
}
BENCHMARK(BM_RunGameToTheFirstTitleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace darts
