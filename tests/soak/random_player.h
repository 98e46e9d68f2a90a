#pragma once
// A random player: on every frame of the real game it may move the
// pointer, click, type or press keys, seeded and so reproducible. It aims
// most of its clicks at the widgets that stand, so that it reaches every
// screen, and presses Esc now and then, so that it leaves them. After every
// frame it checks GameOptions and the roster records behind it. Once its
// frames are spent it presses Esc until the game exits; an Exit on the way
// starts a new game.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shell/roster.h"
#include "soak/soak_support.h"

namespace darts {
namespace soak {

struct RandomReport {
  std::int64_t frames = 0;
  int games = 0;
  std::array<int, kScreenKinds> visits{};
  std::array<std::int64_t, kScreenKinds> framesOn{};
  int namesEdited = 0;          // names that a dialog's Ok or Enter changed
  int tournamentsFinished = 0;  // champion screens reached
  std::int64_t longestVisit = 0;
  std::vector<std::string> faults;
};

inline std::string Describe(const RandomReport& r) {
  std::string text =
      std::to_string(r.frames) + " frames in " + std::to_string(r.games) + " games; visits:";
  for (int s = kTitle; s < kScreenKinds; ++s) {
    text += " " + std::string(ScreenName(s)) + " " + std::to_string(r.visits[s]) + " (" +
            std::to_string(r.framesOn[s]) + " frames)";
  }
  text += "; names edited " + std::to_string(r.namesEdited) + ", tournaments finished " +
          std::to_string(r.tournamentsFinished) + ", longest visit " +
          std::to_string(r.longestVisit) + " frames";
  if (!r.faults.empty()) text += "; " + std::to_string(r.faults.size()) + " FAULTS";
  return text;
}

// The characters a name can take.
constexpr char16_t kNameAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789-_";

// Whether now can follow before: before cut to some length, then
// characters of the alphabet.
inline bool IsNameEdit(const Text& before, const Text& now) {
  std::size_t kept = 0;
  while (kept < before.size() && kept < now.size() && before[kept] == now[kept]) ++kept;
  const std::u16string alphabet = kNameAlphabet;
  for (std::size_t i = kept; i < now.size(); ++i) {
    if (alphabet.find(now[i]) == std::u16string::npos) return false;
  }
  return true;
}

class RandomPlayer {
 public:
  // After the frames are spent, a game that does not exit within this many
  // more frames of Esc is taken as hung.
  static constexpr std::int64_t kLeaveFrames = 5000;

  RandomPlayer(std::uint64_t seed, std::int64_t frames) : rng_(seed), budget_(frames) {}

  RandomReport Run() {
    while (report_.frames < budget_) {
      if (!PlayOneGame()) break;
    }
    return report_;
  }

 private:
  struct Hung {};
  struct Known {
    Text name;
    int skill, hand, dart;
  };

  bool PlayOneGame() {
    HeadlessGame hg;
    hg_ = &hg;
    ++report_.games;
    known_.clear();
    last_ = kOther;
    visitFrames_ = 0;
    leaving_ = 0;
    counter_ = MatchCounter();
    hg.backend->OnPresent([this](std::int64_t, const PixelView&) { See(); });
    bool ok = true;
    try {
      RunGameWith(hg.g, GameScreens());
      Fault("RunGameWith returned");
    } catch (const ProgramExit& end) {
      if (end.status != 0) Fault("exit status " + std::to_string(end.status) + " " + end.text);
    } catch (const Hung&) {
      Fault("hung on the " + std::string(ScreenName(ScreenOf(hg.g))) + " screen");
      ok = false;
    }
    hg.backend->OnPresent(nullptr);
    hg_ = nullptr;
    return ok && report_.faults.size() < 20;
  }

  void Fault(const std::string& what) {
    if (report_.faults.size() < 20) {
      report_.faults.push_back("frame " + std::to_string(report_.frames) + " (" +
                               ScreenName(last_) + "): " + what);
    }
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void See() {
    Game& g = hg_->g;
    ++report_.frames;
    const int screen = ScreenOf(g);
    CheckOptions(g);
    const bool newMatch = screen == kMatch && counter_.NewMatch(g);
    if (screen != last_ || newMatch) {
      if (screen != kOther) ++report_.visits[screen];
      if (screen == kChampion) ++report_.tournamentsFinished;
      visitFrames_ = 0;
    }
    ++visitFrames_;
    report_.longestVisit = std::max(report_.longestVisit, visitFrames_);
    ++report_.framesOn[screen];
    last_ = screen;
    if (report_.frames >= budget_) {
      // Spent: leave every screen with Esc until the game exits.
      if (++leaving_ > kLeaveFrames) throw Hung{};
      hg_->rt.PressKey(kKeyEscape);
      return;
    }
    if (visitFrames_ > 200000) throw Hung{};
    Act(g, screen);
  }

  // ---- the checks of every frame

  void CheckOptions(Game& g) {
    const ShellState& shell = g.shell;
    if (!shell.GameOptions || shell.Roster.size() != 48) return;
    const tGameOptions& o = *shell.GameOptions;
    if (o.playerCount != 2 && o.playerCount != 4 && o.playerCount != 8) {
      Fault("playerCount " + std::to_string(o.playerCount));
    }
    if (o.dartboard < 0 || o.dartboard > 5) Fault("dartboard " + std::to_string(o.dartboard));
    if (o.gameType < 0 || o.gameType > 1) Fault("gameType " + std::to_string(o.gameType));
    for (int s = 0; s < 8; ++s) {
      const tPlayer* p = o.players[s];
      bool inRoster = false;
      for (const auto& r : shell.Roster) inRoster |= r.get() == p;
      if (!inRoster) Fault("slot " + std::to_string(s) + " is not a roster record");
    }
    const bool first = known_.empty();
    for (const auto& record : shell.Roster) {
      const tPlayer& p = *record;
      const std::string who = "record " + ToUtf8(p.name);
      if (p.skill < 0 || p.skill > 8) Fault(who + " skill " + std::to_string(p.skill));
      if (p.hand < 0 || p.hand > 5) Fault(who + " hand " + std::to_string(p.hand));
      if (p.dart < 0 || p.dart > 9) Fault(who + " dart " + std::to_string(p.dart));
      if (p.name.size() > 8) Fault(who + " longer than 8");
      Known& k = known_[&p];
      if (first) {
        k = {p.name, p.skill, p.hand, p.dart};
        continue;
      }
      const bool changed =
          k.name != p.name || k.skill != p.skill || k.hand != p.hand || k.dart != p.dart;
      if (changed && last_ != kDialog) Fault(who + " changed outside the player dialog");
      if (k.name != p.name) {
        if (!IsNameEdit(k.name, p.name)) {
          Fault("name " + ToUtf8(k.name) + " became " + ToUtf8(p.name));
        }
        ++report_.namesEdited;
      }
      k = {p.name, p.skill, p.hand, p.dart};
    }
    if (first) CheckRosterForm(g);
  }

  // At the first title frame every name stands as the roster table has it,
  // the person's as "Player 1".
  void CheckRosterForm(Game& g) {
    const tPlayer* person = g.shell.GameOptions->players[0];
    if (person->name != u"Player 1") Fault("the person is named " + ToUtf8(person->name));
    for (const auto& record : g.shell.Roster) {
      if (record.get() == person) continue;
      bool found = false;
      for (const RosterRow& row : RosterTable()) found |= record->name == row.name;
      if (!found) Fault("record " + ToUtf8(record->name) + " is not in the roster table");
    }
  }

  // ---- the input of one frame

  // A point inside a random widget of the lists, keys that end a screen
  // weighted down so that a visit lasts a while.
  bool ClickWidget(Game& g) {
    struct Target {
      int x, y, w, h;
      double weight;
    };
    std::vector<Target> targets;
    auto weightOf = [](const Text& key) {
      if (key == u"Exit") return 0.03;
      if (key == u"Cancel") return 0.15;
      if (key == u"Ok") return 0.5;
      return 1.0;
    };
    g.kit.ButtonList->Walk([&](const tButton& b) {
      targets.push_back({b.x, b.y, b.width, b.height, weightOf(b.name)});
    });
    g.kit.HotspotList->Walk([&](const tHotspot& h) {
      targets.push_back({h.x, h.y, h.width, h.height, weightOf(h.name)});
    });
    if (targets.empty()) return false;
    double total = 0;
    for (const Target& t : targets) total += t.weight;
    double at = std::uniform_real_distribution<double>(0, total)(rng_);
    for (const Target& t : targets) {
      at -= t.weight;
      if (at <= 0) {
        // Mostly near the middle, where the pictures are opaque.
        const int x = t.x + t.w / 2 + Pick(-t.w / 3, t.w / 3);
        const int y = t.y + t.h / 2 + Pick(-t.h / 3, t.h / 3);
        ClickAt(hg_->rt, x, y);
        return true;
      }
    }
    return false;
  }

  void TypeSomething(Input& in) {
    const int kind = Pick(0, 9);
    if (kind < 5) {
      in.TypeChar(kNameAlphabet[Pick(0, 38)]);
    } else if (kind < 7) {
      in.TypeChar(u'a' + Pick(0, 25));
    } else if (kind == 7) {
      in.PressKey(Chance(0.5) ? kKeyBackspace : kKeyDelete);
    } else {
      // Anything else: a space, a comma, any code up to 0x2FF.
      in.TypeChar(Pick(1, 0x2FF));
    }
  }

  void Act(Game& g, int screen) {
    Input& in = hg_->rt;
    // Pointer motion, anywhere, now and then off the screen.
    if (Chance(0.2)) in.SetPointerPosition(Pick(-20, 820), Pick(-20, 620));
    if (Chance(0.1)) in.MovePointerBy(Pick(-40, 40), Pick(-40, 40));
    // Stray keys: arrows held or let go, space, any key but Esc.
    if (Chance(0.02)) {
      const int arrow = kKeyLeft + Pick(0, 3);
      if (in.IsKeyHeld(arrow)) {
        in.KeyUp(arrow);
      } else {
        in.KeyDown(arrow);
      }
    }
    if (Chance(0.01)) {
      int key = Pick(1, 255);
      if (key == kKeyEscape) key = kKeySpace;
      in.PressKey(key);
    }
    if (Chance(0.01)) TypeSomething(in);
    if (Chance(0.02)) ClickAt(in, Pick(0, 799), Pick(0, 599));

    double click = 0, type = 0, esc = 0;
    switch (screen) {
      case kTitle:
        click = 0.2, esc = 0.002;
        break;
      case kOptions:
        click = 0.25, esc = 0.004;
        break;
      case kDialog:
        click = 0.15, type = 0.25, esc = 0.01;
        if (Chance(0.01)) in.PressKey(kKeyEnter);
        break;
      case kBracket:
        click = 0.2, esc = 0.004;
        break;
      case kChampion:
        click = 0.1, esc = 0.01;
        break;
      case kMatch:
        // A person throws with space or a click; a computer ignores both.
        if (Chance(0.03)) in.PressKey(kKeySpace);
        if (Chance(0.01)) in.Click(kButtonLeft);
        esc = 1.0 / 2500;
        break;
      default:
        break;
    }
    if (Chance(click)) ClickWidget(g);
    if (Chance(type)) TypeSomething(in);
    if (Chance(esc)) in.PressKey(kKeyEscape);
  }

  std::mt19937_64 rng_;
  std::int64_t budget_;
  RandomReport report_;
  HeadlessGame* hg_ = nullptr;
  std::map<const tPlayer*, Known> known_;
  int last_ = kOther;
  std::int64_t visitFrames_ = 0;
  std::int64_t leaving_ = 0;
  MatchCounter counter_;
};

}  // namespace soak
}  // namespace darts
