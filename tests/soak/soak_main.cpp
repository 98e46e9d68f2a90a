// Long unattended runs of the whole game on the headless back end.
//
//   darts_soak tournaments N [seed]  N whole tournaments of computers, mixed
//                                    sizes, game types, boards and skills
//   darts_soak random FRAMES [seed]  the random player for that many frames
//   darts_soak memory [seed]         one tournament of eight, with where the
//                                    resident set goes at its peak
//
// Each prints a line per tournament (or a report) and a summary, and ends
// with status 1 when it found a fault.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/graphics_raster.h"
#include "soak/random_player.h"
#include "soak/soak_support.h"

namespace darts {
namespace {

// Plays the whole game unattended in one of three modes and turns what it saw into printed figures
// and an exit status. The entry point at the end picks the mode and hands back that mode's result:
// 0 for a good run, 1 for a faulty one. The two tournament modes give callbacks to a
// soak::TournamentSoak, and these fill local variables while Run plays, so the totals can be read
// only after Run returns. Memory readings stay in kilobytes until they are printed, when they are
// divided by 1024 (2048 becomes 2.0 MB).
double Mb(long kb) { return kb / 1024.0; }

// Uses the steady clock, so a change of the system time during a long run can't distort the
// result.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Tournaments(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<soak::TournamentSetup> setups;
  // Every setup is drawn from the one generator before play begins, so the game itself takes no
  // numbers from it.
  for (int i = 0; i < count; ++i) setups.push_back(soak::MixedSetup(rng, i));
  const auto start = std::chrono::steady_clock::now();
  HeadlessGame hg;
  int faulty = 0, matches = 0;
  long lowKb = 0, highKb = 0, firstKb = 0, lastKb = 0;
  std::map<int, int> bySize;
  soak::TournamentSoak run(hg, setups, [&](const soak::TournamentResult& r) {
    std::printf("%s\n", soak::Describe(r).c_str());
    // Flushed for each tournament, so that output sent to a file or pipe can be followed during
    // the run and survives a crash.
    std::fflush(stdout);
    faulty += r.faults.empty() ? 0 : 1;
    matches += r.matches;
    ++bySize[r.setup.entrants];
    // The first result sets the low mark as well; left at 0, it would win every std::min below.
    // Readings of 50000, 48000 and 51000 kB give first 50000, low 48000, high and last 51000.
    if (r.index == 0) firstKb = lowKb = highKb = r.residentKb;
    lowKb = std::min(lowKb, r.residentKb);
    highKb = std::max(highKb, r.residentKb);
    lastKb = r.residentKb;
  });
  const ProgramExit end = run.Run();
  for (const std::string& f : run.faults) std::printf("FAULT: %s\n", f.c_str());
  std::printf(
      "summary: %zu tournaments (%d of 2, %d of 4, %d of 8), %d matches, %lld frames, %.0f s; "
      "%d with faults; exit status %d; resident after each tournament %.1f MB first, "
      "%.1f MB last, %.1f to %.1f MB; peak resident %.1f MB\n",
      setups.size(), bySize[2], bySize[4], bySize[8], matches,
      static_cast<long long>(run.totalFrames()), Seconds(start), faulty, end.status, Mb(firstKb),
      Mb(lastKb), Mb(lowKb), Mb(highKb), Mb(soak::PeakResidentKb()));
  // Faults are held in two places: those of single tournaments, counted in faulty, and those of
  // the run as a whole. Either kind fails the run, as does a non-zero exit status of the game.
  return faulty == 0 && run.faults.empty() && end.status == 0 ? 0 : 1;
}

// The length in frames from which a random run must have reached every screen to pass.
constexpr long long kReachAll = 20000;

int Random(long long frames, unsigned seed) {
  const auto start = std::chrono::steady_clock::now();
  soak::RandomPlayer player(seed, frames);
  const soak::RandomReport r = player.Run();
  std::printf("random input, seed %u: %s; %.0f s, peak resident %.1f MB\n", seed,
              soak::Describe(r).c_str(), Seconds(start), Mb(soak::PeakResidentKb()));
  for (const std::string& f : r.faults) std::printf("FAULT: %s\n", f.c_str());
  // A short run may well not reach the champion screen; a long one must
  // reach every screen.
  bool reached = true;
  for (int s = soak::kTitle; s < soak::kScreenKinds; ++s) reached &= r.visits[s] > 0;
  if (!reached) {
    std::printf("%s: a screen was never reached\n", frames >= kReachAll ? "FAULT" : "note");
  }
  // Must come after the message above: a run of 19999 frames that missed a screen still prints its
  // note, yet passes. From 20000 frames on, the miss counts as a fault.
  if (frames < kReachAll) reached = true;
  return r.faults.empty() && reached ? 0 : 1;
}

// ---- memory

// Bytes a picture holds: its cells' texels, and a premultiplied copy of
// them unless premultiplying changes nothing (an opaque picture).
struct PictureBytes {
  double texels = 0, premultiplied = 0;
};
// A null picture weighs nothing. Otherwise each texel takes 4 bytes: 100 x 50 with 2 cells gives
// 40000. The size is worked out in double from the first factor on, so a large strip can't
// overflow an int.
PictureBytes BytesOf(const Graphics& gfx, const tImage& pic) {
  PictureBytes b;
  if (!pic) return b;
  const int w = gfx.GetPictureWidth(pic), h = gfx.GetPictureHeight(pic);
  const int cells = gfx.GetPictureCells(pic);
  b.texels = 4.0 * w * h * cells;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w)), pre(row.size());
  for (int c = 0; c < cells; ++c) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) row[x] = gfx.GetPictureTexel(pic, c, x, y);
      raster::PremultiplySpan(pre.data(), row.data(), w);
      // One row that premultiplying alters is enough: the copy is then charged for the whole
      // picture, all cells included, and the scan stops. Only a picture that no row changes is
      // read to its end.
      if (pre != row) {
        b.premultiplied = b.texels;
        return b;
      }
    }
  }
  return b;
}

struct Holding {
  const char* what;
  double bytes;
};

// What the pictures and sounds reachable from the state hold now.
std::vector<Holding> PictureHoldings(Game& g) {
  const Graphics& gfx = g.rt;
  PictureBytes shell, strips, board, widgets;
  auto add = [&](PictureBytes& to, const tImage& p) {
    const PictureBytes b = BytesOf(gfx, p);
    to.texels += b.texels;
    to.premultiplied += b.premultiplied;
  };
  const ShellState& s = g.shell;
  for (const tImage* p : std::initializer_list<const tImage*>{
           &s.ParticleImage, &s.DigitsImage, &s.MiniBoardImage, &s.FlightsSmallImage,
           &s.HandsSmallImage, &s.DartboardBgImage, &s.MessageBoxImage, &s.LetterGlowImage,
           &s.NumberGlowImage, &s.MouseImage, &s.FakeMouseImage, &g.kit.FontImage}) {
    add(shell, *p);
  }
  for (const tImage& p : s.MessageImages) add(shell, p);
  // Three strips a player, which makes the six of the labels below with two players in the match.
  for (const auto& p : g.match.GamePlayers) {
    add(strips, p->handAnim);
    add(strips, p->dartAnim);
    add(strips, p->flightAnim);
  }
  add(board, g.match.DartboardImage);
  g.kit.ButtonList->Walk([&](const tButton& b) { add(widgets, b.image); });
  g.kit.HotspotList->Walk([&](const tHotspot& h) { add(widgets, h.image); });
  return {{"program-wide pictures, texels", shell.texels},
          {"program-wide pictures, premultiplied copies", shell.premultiplied},
          {"the six match strips, texels", strips.texels},
          {"the six match strips, premultiplied copies", strips.premultiplied},
          {"the board art, texels and copy", board.texels + board.premultiplied},
          {"the widgets' pictures, texels and copies", widgets.texels + widgets.premultiplied},
          {"the frame buffer", 4.0 * gfx.GetScreenWidth() * gfx.GetScreenHeight()}};
}

int Memory(unsigned seed) {
  std::mt19937 rng(seed);
  soak::TournamentSetup setup = soak::MixedSetup(rng, 2);  // eight entrants
  HeadlessGame hg;
  Game& g = hg.g;
  long titleKb = 0, peakKb = 0, peakAnonKb = 0, peakFileKb = 0;
  int peakScreen = soak::kOther;
  std::array<long, soak::kScreenKinds> byScreen{};
  // What a match holds is the same in kind at every match; the breakdown
  // kept is that of the match start with the most resident.
  std::vector<Holding> atPeak;
  long atPeakKb = 0;
  soak::MatchCounter counter;
  soak::TournamentSoak run(hg, {setup}, nullptr);
  // Set before Run, which makes the calls. Readings are taken only here, so a rise between two
  // calls is missing from peakKb but can show in the VmHWM figure printed beside it.
  run.onFrame = [&](int screen) {
    const long kb = soak::ResidentKb();
    if (titleKb == 0 && screen == soak::kTitle) titleKb = kb;
    byScreen[screen] = std::max(byScreen[screen], kb);
    if (kb > peakKb) {
      peakKb = kb;
      peakScreen = screen;
      // Read again just after kb, and only at a new peak, so the two parts belong to that moment
      // but need not add up to peakKb exactly.
      peakAnonKb = soak::StatusKb("RssAnon:");
      peakFileKb = soak::StatusKb("RssFile:");
    }
    // The order of the tests matters: the counter is asked on every match frame, whatever the
    // memory reading, and so misses no match. With >=, a later match that equals the highest
    // reading replaces the earlier breakdown.
    if (screen == soak::kMatch && counter.NewMatch(g) && kb >= atPeakKb) {
      atPeakKb = kb;
      atPeak = PictureHoldings(g);
    }
  };
  const ProgramExit end = run.Run();

  std::printf("one tournament of 8 (%s, board %d), %lld frames, exit status %d\n",
              setup.gameType == 0 ? "Normal Game" : "Around The Clock", setup.dartboard,
              static_cast<long long>(run.totalFrames()), end.status);
  std::printf(
      "resident at the first title frame %.1f MB; peak %.1f MB (VmHWM %.1f MB), first reached "
      "on the %s screen\n",
      Mb(titleKb), Mb(peakKb), Mb(soak::PeakResidentKb()), soak::ScreenName(peakScreen));
  for (int s = soak::kTitle; s < soak::kScreenKinds; ++s) {
    // Zero means that the screen never came up in this run.
    if (byScreen[s] != 0)
      std::printf("  highest on the %-8s %.1f MB\n", soak::ScreenName(s), Mb(byScreen[s]));
  }
  std::printf("held at the start of a match (resident %.1f MB then):\n", Mb(atPeakKb));
  double pictures = 0;
  for (const Holding& h : atPeak) {
    std::printf("  %-45s %6.1f MB\n", h.what, h.bytes / 1048576.0);
    pictures += h.bytes;
  }
  std::printf("  %-45s %6.1f MB\n", "pictures and frame buffer in all", pictures / 1048576.0);

  // Sounds: the program-wide clips, and the two that screens load for
  // their own length (loaded again here to weigh them).
  double sounds = 0;
  for (const tSound* clip : {&g.shell.HitBoardSound, &g.shell.HitWireSound, &g.shell.ApplauseSound,
                             &g.shell.BigApplauseSound, &g.shell.BigCheerSound}) {
    // Counted at two bytes a sample, so 44100 samples weigh 88200 bytes. A clip that isn't loaded
    // adds nothing.
    if (*clip) sounds += 2.0 * (*clip)->Samples().size();
  }
  std::printf("  %-45s %6.2f MB\n", "program-wide sounds, resampled", sounds / 1048576.0);
  for (const char16_t* url : {soak::kAmbience, u"incbin::incbins\\general\\ditty.wav"}) {
    const tSound clip = g.rt.LoadSoundClip(url, 1);
    // Keeps what follows the last backslash, here "ditty.wav". Without a backslash, npos + 1 wraps
    // to 0 and the whole name is printed. A clip that fails to load shows as 0.00 MB.
    std::printf("  %-45s %6.2f MB\n",
                (ToUtf8(url).substr(ToUtf8(url).find_last_of('\\') + 1) + ", resampled").c_str(),
                clip ? 2.0 * clip->Samples().size() / 1048576.0 : 0.0);
  }
  double embedded = 0;
  int files = 0;
  // The table ends at the entry whose name is null.
  for (const EmbeddedResource* e = EmbeddedResources(); e->name != nullptr; ++e, ++files) {
    embedded += static_cast<double>(e->end - e->begin);
  }
  std::printf("  %-45s %6.1f MB (%d files, in the executable's data)\n", "embedded files",
              embedded / 1048576.0, files);
  std::printf(
      "at the peak: %.1f MB heap and other anonymous memory, %.1f MB mapped from files "
      "(the executable with its embedded files, shared libraries)\n",
      Mb(peakAnonKb), Mb(peakFileKb));
  return end.status == 0 && run.faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace darts

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // The seed is the third argument for tournaments and random, but the second for memory, which
  // takes no count and parses its own below. It is 1 when left out.
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
  if (mode == "tournaments" && argc > 2) return darts::Tournaments(std::atoi(argv[2]), seed);
  if (mode == "random" && argc > 2) return darts::Random(std::atoll(argv[2]), seed);
  if (mode == "memory") {
    return darts::Memory(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1);
  }
  std::fprintf(stderr,
               "usage: darts_soak tournaments N [seed] | random FRAMES [seed] | memory [seed]\n");
  // Status 2 sets a wrong command line apart from a run that found faults; a mode without its
  // count ends here too.
  return 2;
}
