// Start-up behind the loading picture: from the second seed to the pointer
// hidden again (roster and shuffle, pictures, sounds, tables), headless;
// and the same followed by the title screen up to its first frame, the
// wait a player sees between the loading picture and the title.

#include <benchmark/benchmark.h>

#include <memory>

#include "game.h"
#include "platform/headless.h"
#include "screens/title_screen.h"
#include "shell/run_game.h"

namespace darts {
namespace {

void BM_StartUpBehindTheLoadingPicture(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>(std::make_unique<HeadlessBackend>());
    auto g = std::make_unique<Game>(*rt);
    RegisterResources(*g, EmbeddedResources());
    PrepareRuntime(*g);
    ShowOpeningScreens(*g);
    state.ResumeTiming();

    BuildProgramState(*g);

    state.PauseTiming();
    benchmark::DoNotOptimize(g->shell.Roster.data());
    g.reset();
    rt.reset();
    state.ResumeTiming();
  }
}
// The splash before each timed run is slow next to what is timed, so the
// count of runs is fixed; repetitions give the median.
BENCHMARK(BM_StartUpBehindTheLoadingPicture)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Thrown from the present hook to leave the title screen at its first frame.
struct tFirstTitleFrame {};

void BM_StartUpToTheFirstTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend* headless = backend.get();
    auto rt = std::make_unique<Runtime>(std::move(backend));
    auto g = std::make_unique<Game>(*rt);
    RegisterResources(*g, EmbeddedResources());
    PrepareRuntime(*g);
    ShowOpeningScreens(*g);
    const std::int64_t loading = headless->Presents();
    headless->OnPresent([loading](std::int64_t frame, const PixelView&) {
      if (frame > loading) throw tFirstTitleFrame{};
    });
    state.ResumeTiming();

    BuildProgramState(*g);
    try {
      RunTitleScreen(*g);
      state.SkipWithError("the title screen ended without presenting a frame");
    } catch (const tFirstTitleFrame&) {
    }

    state.PauseTiming();
    headless->OnPresent(nullptr);
    g.reset();
    rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToTheFirstTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace darts

// Every bench/*.cpp goes into one binary and the build links no benchmark
// main, so this file brings one; it is weak, so that a main of another
// bench file takes its place without a clash.
__attribute__((weak)) int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
