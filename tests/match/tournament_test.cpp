#include "match/tournament.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/effects.h"
#include "kit/glow_text.h"
#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

constexpr char16_t kAmbience[] = u"incbin::incbins\\general\\pubamb01.wav";
constexpr char16_t kBracketPicture[] = u"incbin::incbins\\English\\tournament.png";

// Centres of the bracket screen's buttons: opaque in every cell.
constexpr int kPlayX = 589 + 37, kPlayY = 500 + 37;
constexpr int kCancelX = 701 + 37, kCancelY = 500 + 37;
constexpr int kContinueX = 616 + 37, kContinueY = 506 + 37;

std::string Narrow(const Text& t) { return ToUtf8(t); }

Text Two(int n) { return TakeRightText(JoinText(u"00", IntToText(n)), 2); }

// What a tournament showed, gathered from every presented frame: the
// screens with the entrant count in force, the matches by entrant index
// with the last scores seen, and the frame counts of each.
struct Screen {
  char kind;  // 'B' bracket before a round, 'C' champion
  int playerCount;
  int frames;
};
struct Match {
  int a, b;
  int frames = 0;
  int scoreA = 0, scoreB = 0;
};

class TournamentRun {
 public:
  explicit TournamentRun(HeadlessGame& hg) : hg_(hg), g_(hg.g) {
    hg_.backend->OnPresent([this](std::int64_t frame, const PixelView&) { OnFrame(frame); });
  }

  // Called in each frame of a screen (frame counted from 1 within it) and
  // of a match; they act through the input, as a player would.
  std::function<void(TournamentRun&, int frame)> onScreen;
  std::function<void(TournamentRun&, int frame)> onMatch;
  // Checked at the first frame of each match.
  std::function<void(TournamentRun&)> atMatchStart;

  std::vector<Screen> screens;
  std::vector<Match> matches;
  std::int64_t winnerSoundFrame = -1;  // when the last winner's sounds started

  Game& g() { return g_; }
  Input& in() { return hg_.rt; }
  void ClickAt(int x, int y) {
    in().SetPointerPosition(x, y);
    in().Click(kButtonLeft);
  }
  // True while the three winner's sounds of the match running have started.
  bool WinnerAnnounced() const { return winnerSoundFrame >= matchStartFrame_; }

 private:
  int EntrantOf(const Text& name) const {
    const auto& players = g_.shell.GameOptions->players;
    for (int s = 0; s < 8; ++s) {
      if (players[s]->name == name) return s;
    }
    return -1;
  }

  void WatchWinnerSounds() {
    const auto& events = g_.rt.Events();
    std::map<std::int64_t, int> seen;  // frame -> bit per winner's sound
    for (; eventsRead_ < events.size(); ++eventsRead_) {
      const SoundEvent& e = events[eventsRead_];
      if (e.kind != SoundEvent::kPlay) continue;
      int bit = 0;
      if (e.url == u"incbin::incbins\\general\\applause.wav") bit = 1;
      if (e.url == u"incbin::incbins\\general\\applausebig.wav") bit = 2;
      if (e.url == u"incbin::incbins\\general\\bigcheer.wav") bit = 4;
      if ((seen[e.frame] |= bit) == 7) winnerSoundFrame = e.frame;
    }
  }

  void OnFrame(std::int64_t frame) {
    WatchWinnerSounds();
    const auto& buttons = *g_.kit.ButtonList;
    if (!buttons.Empty()) {
      if (!inScreen_) {
        const char kind = buttons.First()->name == u"Continue" ? 'C' : 'B';
        screens.push_back({kind, g_.shell.GameOptions->playerCount, 0});
        inScreen_ = true;
      }
      ++screens.back().frames;
      if (onScreen) onScreen(*this, screens.back().frames);
      return;
    }
    inScreen_ = false;
    const tGamePlayer& p0 = *g_.match.GamePlayers[0];
    const tGamePlayer& p1 = *g_.match.GamePlayers[1];
    if (p0.handAnim && (hand0_.expired() || hand0_.lock() != p0.handAnim)) {
      hand0_ = p0.handAnim;
      matchStartFrame_ = frame;
      matches.push_back({EntrantOf(p0.name), EntrantOf(p1.name)});
      if (atMatchStart) atMatchStart(*this);
    }
    if (matches.empty()) return;
    Match& m = matches.back();
    ++m.frames;
    m.scoreA = p0.score;
    m.scoreB = p1.score;
    if (onMatch) onMatch(*this, m.frames);
  }

  HeadlessGame& hg_;
  Game& g_;
  bool inScreen_ = false;
  std::weak_ptr<Picture> hand0_;
  std::int64_t matchStartFrame_ = 0;
  std::size_t eventsRead_ = 0;
};

class Tournament : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A newly started game whose entrants are all computers.
  void Fresh() {
    references_.clear();
    hg_ = std::make_unique<HeadlessGame>();
    StartUp(g());
    auto& players = g().shell.GameOptions->players;
    // The person of slot 0 becomes a computer, so that matches play out.
    players[0]->skill = 8;
    for (int s = 1; s < 8; ++s) players[s]->skill = 8 - s % 2;
    for (int s = 0; s < 8; ++s) {
      for (int t = 0; t < s; ++t) ASSERT_NE(players[s]->name, players[t]->name);
    }
  }
  Game& g() { return hg_->g; }
  tGameOptions& options() { return *g().shell.GameOptions; }

  // The ambience: started once on its channel, which is stopped at the end.
  void ExpectAmbienceStartedAndStopped() {
    int plays = 0, stops = 0, channel = -1;
    for (const SoundEvent& e : g().rt.Events()) {
      if (e.kind == SoundEvent::kPlay && e.url == kAmbience) {
        ++plays;
        channel = e.channel;
      }
      if (e.kind == SoundEvent::kStop && e.channel == channel) ++stops;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(stops, 1);
    const SoundEvent& last = g().rt.Events().back();
    EXPECT_EQ(last.kind, SoundEvent::kStop);
    EXPECT_EQ(last.channel, channel);
  }

  // What every tournament leaves, however it ended.
  void ExpectCleanEnd() {
    for (const auto& p : g().match.GamePlayers) {
      EXPECT_EQ(p->handAnim, nullptr);
      EXPECT_EQ(p->dartAnim, nullptr);
      EXPECT_EQ(p->flightAnim, nullptr);
    }
    EXPECT_TRUE(g().kit.ButtonList->Empty());
    EXPECT_TRUE(g().kit.Particles->Empty());
    EXPECT_EQ(g().rt.TakeKeyHits(27), 0);
    ExpectAmbienceStartedAndStopped();
    EXPECT_NE(g().match.DartboardImage, nullptr);
  }

  void ExpectColumn(int c, const std::vector<int>& slots) {
    for (int s = 0; s < 8; ++s) {
      const int want = s < static_cast<int>(slots.size()) ? slots[s] : -1;
      EXPECT_EQ(g().match.Bracket[c][s], want) << "column " << c << " slot " << s;
    }
  }

  // A strip as the entrant's design gives it, loaded once per test.
  const tImage& Reference(const Text& url, int w, int h, int cells) {
    tImage& pic = references_[url];
    if (!pic) pic = g().rt.LoadPictureStrip(url, w, h, 0, cells, kPictureDefault);
    return pic;
  }
  void ExpectStripIs(const tImage& strip, const Text& url, int w, int h, int cells) {
    SCOPED_TRACE(Narrow(url));
    Runtime& rt = g().rt;
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(rt.GetPictureCells(strip), cells);
    ASSERT_EQ(rt.GetPictureWidth(strip), w);
    ASSERT_EQ(rt.GetPictureHeight(strip), h);
    const tImage& want = Reference(url, w, h, cells);
    int differing = 0;
    for (int c = 0; c < cells; ++c) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          differing +=
              rt.GetPictureTexel(strip, c, x, y) != rt.GetPictureTexel(want, c, x, y) ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // Both records hold the strips of the designs of the entrants they play.
  void ExpectMatchStartState(TournamentRun& run, float velX, float velY) {
    const Match& m = run.matches.back();
    ASSERT_GE(m.a, 0);
    ASSERT_GE(m.b, 0);
    const int entrants[2] = {m.a, m.b};
    for (int p = 0; p < 2; ++p) {
      const tPlayer& t = *options().players[entrants[p]];
      const tGamePlayer& gp = *g().match.GamePlayers[p];
      EXPECT_EQ(gp.skill, t.skill);
      EXPECT_EQ(gp.hand, t.hand);
      EXPECT_EQ(gp.dart, t.dart);
      const Text hand = Two(t.hand + 1), dart = Two(t.dart + 1);
      ExpectStripIs(gp.handAnim, u"incbin::incbins\\general\\anim-hand-" + hand + u".png", 156, 250,
                    24);
      ExpectStripIs(gp.dartAnim, u"incbin::incbins\\general\\anim-dart-" + dart + u".png", 156, 250,
                    24);
      ExpectStripIs(gp.flightAnim, u"incbin::incbins\\general\\dart-" + dart + u".png", 90, 175,
                    25);
    }
    // The aim starts at the board centre; its velocity is never reset.
    EXPECT_EQ(g().match.AimX, 400.0f);
    EXPECT_EQ(g().match.AimY, 300.0f);
    EXPECT_EQ(g().match.AimVelX, velX);
    EXPECT_EQ(g().match.AimVelY, velY);
  }

  std::unique_ptr<HeadlessGame> hg_;
  std::map<Text, tImage> references_;
};

// ---- whole tournaments

class WholeTournament : public Tournament, public ::testing::WithParamInterface<int> {};

TEST_P(WholeTournament, EightComputerEntrantsPlaySevenMatchesToTheChampion) {
  options().playerCount = 8;
  options().gameType = GetParam();
  options().dartboard = 3;
  // Wherever the aim was left, each match starts on the centre.
  g().match.AimX = 17;
  g().match.AimY = 560;
  g().match.AimVelX = 0.75f;
  g().match.AimVelY = -1.25f;

  TournamentRun run(*hg_);
  std::vector<std::weak_ptr<Picture>> previous;
  run.atMatchStart = [&](TournamentRun& r) {
    // The last match's strips are gone: nothing kept a copy of them.
    for (const auto& w : previous) EXPECT_TRUE(w.expired());
    previous.clear();
    for (const auto& p : g().match.GamePlayers) {
      previous.push_back(p->handAnim);
      previous.push_back(p->dartAnim);
      previous.push_back(p->flightAnim);
    }
    ExpectMatchStartState(r, 0.75f, -1.25f);
    // Aim anywhere between matches, as a throw leaves it.
    g().match.AimX = 123;
    g().match.AimY = 45;
  };
  run.onScreen = [&](TournamentRun& r, int frame) {
    if (frame == 1 && r.screens.size() == 2) {
      g().rt.SaveFrameBufferPng(DARTS_BINARY_DIR "/tournament_round_of_four.png");
    }
    if (frame == 3 && r.screens.back().kind == 'C') {
      g().rt.SaveFrameBufferPng(DARTS_BINARY_DIR "/tournament_champion.png");
    }
    if (frame == 3) {
      const bool champion = r.screens.back().kind == 'C';
      r.ClickAt(champion ? kContinueX : kPlayX, champion ? kContinueY : kPlayY);
    }
  };

  EXPECT_EQ(RunTournament(g()), 0);

  const auto& b = g().match.Bracket;
  ExpectColumn(0, {0, 1, 2, 3, 4, 5, 6, 7});
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(b[1][m] == 2 * m || b[1][m] == 2 * m + 1);
  const std::vector<std::pair<int, int>> order = {
      {0, 1}, {2, 3}, {4, 5}, {6, 7}, {b[1][0], b[1][1]}, {b[1][2], b[1][3]}, {b[2][0], b[2][1]}};
  ASSERT_EQ(run.matches.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.matches[i].a, order[i].first);
    EXPECT_EQ(run.matches[i].b, order[i].second);
  }
  EXPECT_TRUE(b[2][0] == b[1][0] || b[2][0] == b[1][1]);
  EXPECT_TRUE(b[2][1] == b[1][2] || b[2][1] == b[1][3]);
  EXPECT_TRUE(b[3][0] == b[2][0] || b[3][0] == b[2][1]);
  for (int s = 1; s < 8; ++s) EXPECT_EQ(b[3][s], -1);
  if (GetParam() == 1) {
    // The winner, the one who reached 51, is the one written on.
    const int winners[7] = {b[1][0], b[1][1], b[1][2], b[1][3], b[2][0], b[2][1], b[3][0]};
    for (int i = 0; i < 7; ++i) {
      const Match& m = run.matches[i];
      EXPECT_EQ(winners[i], m.scoreA == 51 ? m.a : m.b) << "match " << i;
      EXPECT_EQ((m.scoreA == 51) + (m.scoreB == 51), 1) << "match " << i;
    }
  }

  const std::vector<std::pair<char, int>> shown = {{'B', 8}, {'B', 4}, {'B', 2}, {'C', 2}};
  ASSERT_EQ(run.screens.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(run.screens[i].kind, shown[i].first);
    EXPECT_EQ(run.screens[i].playerCount, shown[i].second);
    EXPECT_EQ(run.screens[i].frames, 3);
  }
  EXPECT_EQ(options().playerCount, 2);
  EXPECT_EQ(g().rt.GetPictureWidth(g().match.DartboardImage), 549);
  ExpectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(GameTypes, WholeTournament, ::testing::Values(0, 1), [](const auto& info) {
  return info.param == 0 ? "NormalGame" : "AroundTheClock";
});

// ---- the first bracket screen

TEST_F(Tournament, FirstBracketScreenCanEndTheTournamentBeforeAnyMatch) {
  struct Case {
    const char* what;
    int entrants;
    std::function<void(TournamentRun&)> act;
  };
  const std::vector<Case> cases = {
      {"Cancel", 4, [](TournamentRun& r) { r.ClickAt(kCancelX, kCancelY); }},
      {"Esc", 8, [](TournamentRun& r) { r.in().PressKey(27); }},
      {"Esc with a click on Play in the same frame", 2,
       [](TournamentRun& r) {
         r.ClickAt(kPlayX, kPlayY);
         r.in().PressKey(27);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    options().playerCount = c.entrants;
    TournamentRun run(*hg_);
    run.onScreen = [&](TournamentRun& r, int frame) {
      if (frame == 2) c.act(r);
    };
    RunTournament(g());
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].frames, 2);
    EXPECT_TRUE(run.matches.empty());
    EXPECT_TRUE(g().match.GamePlayers[0]->name.empty());
    EXPECT_EQ(options().playerCount, c.entrants);
    const int first = c.entrants == 8 ? 0 : c.entrants == 4 ? 1 : 2;
    for (int col = 0; col < 4; ++col) {
      std::vector<int> seeded;
      if (col == first) {
        for (int s = 0; s < c.entrants; ++s) seeded.push_back(s);
      }
      ExpectColumn(col, seeded);
    }
    ExpectCleanEnd();
  }
}

}  // namespace
}  // namespace darts
