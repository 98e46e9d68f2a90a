#pragma once
// Unattended play for long runs, through the real main loop and screens on
// the headless back end: whole tournaments of computer entrants, and a
// random player who clicks, moves, types and presses keys on every screen.
// Both check the state as they go and gather what they found wrong as
// text, so that a test asserts on it and the long-run program prints it.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "match/tournament.h"
#include "screens/game_options_screen.h"
#include "screens/title_screen.h"
#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace soak {

// ---- memory

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); 0 when
// it cannot be read.
inline long StatusKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  long kb = 0;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, field, n) == 0) {
      kb = std::strtol(line + n, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}
inline long ResidentKb() { return StatusKb("VmRSS:"); }
inline long PeakResidentKb() { return StatusKb("VmHWM:"); }

// ---- which screen a frame shows, told by the widgets standing

enum Screen { kOther, kTitle, kOptions, kDialog, kBracket, kChampion, kMatch, kScreenKinds };
inline const char* ScreenName(int s) {
  static const char* const names[kScreenKinds] = {"other",   "title",    "options", "dialog",
                                                  "bracket", "champion", "match"};
  return names[s];
}

template <class T>
bool HasWidget(const List<T>& list, const char16_t* name) {
  bool found = false;
  list.Walk([&](const T& w) { found |= w.name == name; });
  return found;
}

inline int ScreenOf(const Game& g) {
  const KitState& kit = g.kit;
  if (!kit.ButtonList || !kit.HotspotList) return kOther;
  if (HasWidget(*kit.ButtonList, u"Exit")) return kTitle;
  if (HasWidget(*kit.HotspotList, u"PlayersR")) return kOptions;
  if (HasWidget(*kit.ButtonList, u"Ok")) return kDialog;
  if (HasWidget(*kit.ButtonList, u"Continue")) return kChampion;
  if (HasWidget(*kit.ButtonList, u"Cancel")) return kBracket;
  const auto& p = g.match.GamePlayers[0];
  if (p && p->handAnim) return kMatch;
  return kOther;
}

inline void ClickAt(Input& in, int x, int y) {
  in.SetPointerPosition(x, y);
  in.Click(kButtonLeft);
}

// Opaque points of the buttons, as a person aims at them.
constexpr int kTitlePlayX = 150, kTitlePlayY = 490;
constexpr int kTitleExitX = 650, kTitleExitY = 490;
constexpr int kPlayX = 626, kPlayY = 537;  // options and bracket screens
constexpr int kContinueX = 653, kContinueY = 543;

constexpr char16_t kAmbience[] = u"incbin::incbins\\general\\pubamb01.wav";

// What a tournament must leave behind however it ended: no strips, the
// ambience stopped on its channel, no effects, widgets or mini boards.
inline std::vector<std::string> CheckTournamentEnd(Game& g, std::size_t eventsFrom) {
  std::vector<std::string> faults;
  for (int i = 0; i < 2; ++i) {
    const tGamePlayer& p = *g.match.GamePlayers[i];
    if (p.handAnim || p.dartAnim || p.flightAnim) {
      faults.push_back("GamePlayers[" + std::to_string(i) + "] still holds a strip");
    }
  }
  const auto& events = g.rt.Events();
  int ambiencePlays = 0;
  for (std::size_t i = eventsFrom; i < events.size(); ++i) {
    if (events[i].kind != SoundEvent::kPlay || events[i].url != kAmbience) continue;
    ++ambiencePlays;
    bool stopped = false;
    for (std::size_t j = i + 1; j < events.size(); ++j) {
      if (events[j].channel != events[i].channel) continue;
      if (events[j].kind == SoundEvent::kStop) {
        stopped = true;
      } else if (stopped) {
        faults.push_back("a sound played on the ambience channel after it was stopped");
      }
    }
    if (!stopped) faults.push_back("the ambience was not stopped");
  }
  if (g.shell.SoundEnabled != 0 && ambiencePlays != 1) {
    faults.push_back("the ambience played " + std::to_string(ambiencePlays) + " times");
  }
  const KitState& kit = g.kit;
  if (!kit.Particles->Empty()) faults.push_back("sparks left");
  if (!kit.ScorePopups->Empty()) faults.push_back("score pop-ups left");
  if (!kit.BoardDarts->Empty()) faults.push_back("board darts left");
  if (!kit.Messages->Empty()) faults.push_back("message pictures left");
  if (kit.MessageCount != 0) faults.push_back("MessageCount " + std::to_string(kit.MessageCount));
  for (const auto& board : kit.MiniBoards) {
    if (board) {
      faults.push_back("a mini board left");
      break;
    }
  }
  if (!kit.ButtonList->Empty()) faults.push_back("buttons left");
  if (!kit.HotspotList->Empty()) faults.push_back("hotspots left");
  return faults;
}

// Detects the start of each match by its fresh strips.
class MatchCounter {
 public:
  // True when the frame shows a match whose strips were not seen before.
  bool NewMatch(const Game& g) {
    const tImage& hand = g.match.GamePlayers[0]->handAnim;
    if (!hand) return false;
    if (!seen_.expired() && seen_.lock() == hand) return false;
    seen_ = hand;
    return true;
  }

 private:
  std::weak_ptr<Picture> seen_;
};

// ---- whole tournaments of computers

struct TournamentSetup {
  int entrants = 2;
  int gameType = 0;
  int dartboard = 0;
  std::array<int, 8> skill{};  // 1 to 8: every entrant a computer
  std::array<int, 8> hand{};
  std::array<int, 8> dart{};
};

// Setup number i of a mixed run: the sizes cycle 2, 4, 8 and the game
// types alternate, shifted every third tournament, so that every six pair
// each size with both types; board, skills and designs come from the
// generator.
inline TournamentSetup MixedSetup(std::mt19937& rng, int i) {
  TournamentSetup s;
  s.entrants = 2 << (i % 3);
  s.gameType = (i % 3 + i / 3) % 2;
  s.dartboard = static_cast<int>(rng() % 6);
  for (int e = 0; e < 8; ++e) {
    s.skill[e] = 1 + static_cast<int>(rng() % 8);
    s.hand[e] = static_cast<int>(rng() % 6);
    s.dart[e] = static_cast<int>(rng() % 10);
  }
  return s;
}

struct TournamentResult {
  int index = 0;
  TournamentSetup setup;
  std::int64_t frames = 0;
  int matches = 0;
  int champion = -1;  // the entrant index the bracket crowned
  long residentKb = 0;
  double seconds = 0;
  std::vector<std::string> faults;
};

inline std::string Describe(const TournamentResult& r) {
  char line[256];
  std::snprintf(line, sizeof line,
                "tournament %d: %d entrants, %s, board %d: %d matches, %lld frames, %.1f s, "
                "resident %.1f MB%s",
                r.index + 1, r.setup.entrants,
                r.setup.gameType == 0 ? "Normal Game" : "Around The Clock", r.setup.dartboard,
                r.matches, static_cast<long long>(r.frames), r.seconds, r.residentKb / 1024.0,
                r.faults.empty() ? "" : " FAULTS:");
  std::string text = line;
  for (const std::string& f : r.faults) text += " [" + f + "]";
  return text;
}

// Plays the whole game: start-up, then for every setup the title screen
// (Play), the options screen (the setup written in, then Play), the
// tournament with Play and Continue on its screens, and at last Exit.
class TournamentSoak {
 public:
  // A tournament that takes more frames than this is taken as hung.
  static constexpr std::int64_t kMaxFrames = 600000;

  TournamentSoak(HeadlessGame& hg, std::vector<TournamentSetup> setups,
                 std::function<void(const TournamentResult&)> onResult)
      : hg_(hg), setups_(std::move(setups)), onResult_(std::move(onResult)) {}

  // Returns how the program ended; faults outside the tournaments (a hang,
  // a screen that did not answer) are in faults.
  ProgramExit Run() {
    hg_.backend->OnPresent([this](std::int64_t, const PixelView&) { See(); });
    MainLoopScreens screens = GameScreens();
    screens.tournament = [this](Game& g) { return Tournament(g); };
    try {
      RunGameWith(hg_.g, screens);
    } catch (const ProgramExit& end) {
      return end;
    } catch (const Hung&) {
      faults.push_back("hung on the " + std::string(ScreenName(ScreenOf(hg_.g))) + " screen");
    }
    return {-99, "did not exit"};
  }

  std::vector<std::string> faults;
  // Called after every frame with the screen it showed.
  std::function<void(int screen)> onFrame;
  std::int64_t totalFrames() const { return hg_.backend->Presents(); }

 private:
  struct Hung {};

  void See() {
    Game& g = hg_.g;
    Input& in = hg_.rt;
    if (++framesHere_ > kMaxFrames) throw Hung{};
    const int screen = ScreenOf(g);
    if (screen != last_) framesHere_ = 0;
    last_ = screen;
    if (onFrame) onFrame(screen);
    switch (screen) {
      case kTitle:
        if (done_ < setups_.size()) {
          ClickAt(in, kTitlePlayX, kTitlePlayY);
        } else {
          ClickAt(in, kTitleExitX, kTitleExitY);
        }
        break;
      case kOptions: {
        const TournamentSetup& s = setups_[done_];
        tGameOptions& o = *g.shell.GameOptions;
        o.playerCount = s.entrants;
        o.gameType = s.gameType;
        o.dartboard = s.dartboard;
        for (int e = 0; e < 8; ++e) {
          o.players[e]->skill = s.skill[e];
          o.players[e]->hand = s.hand[e];
          o.players[e]->dart = s.dart[e];
        }
        ClickAt(in, kPlayX, kPlayY);
        break;
      }
      case kBracket:
        ClickAt(in, kPlayX, kPlayY);
        break;
      case kChampion:
        ClickAt(in, kContinueX, kContinueY);
        break;
      case kMatch:
        if (counter_.NewMatch(g)) ++matches_;
        break;
      default:
        break;
    }
  }

  int Tournament(Game& g) {
    TournamentResult r;
    r.index = static_cast<int>(done_);
    r.setup = setups_[done_];
    const std::size_t events = g.rt.Events().size();
    const std::int64_t frames = hg_.backend->Presents();
    const auto start = std::chrono::steady_clock::now();
    matches_ = 0;
    RunTournament(g);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.frames = hg_.backend->Presents() - frames;
    r.matches = matches_;
    r.champion = g.match.Bracket[3][0];
    r.faults = CheckTournamentEnd(g, events);
    if (r.matches != r.setup.entrants - 1) {
      r.faults.push_back(std::to_string(r.matches) + " matches played");
    }
    if (r.champion < 0 || r.champion >= r.setup.entrants) {
      r.faults.push_back("no champion in the bracket");
    }
    if (g.shell.GameOptions->playerCount != 2) r.faults.push_back("playerCount not 2");
    r.residentKb = ResidentKb();
    ++done_;
    if (onResult_) onResult_(r);
    return 0;
  }

  HeadlessGame& hg_;
  std::vector<TournamentSetup> setups_;
  std::function<void(const TournamentResult&)> onResult_;
  std::size_t done_ = 0;
  int matches_ = 0;
  MatchCounter counter_;
  int last_ = kOther;
  std::int64_t framesHere_ = 0;
};

}  // namespace soak
}  // namespace darts
