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

  // The ambience: started once on its channel (unless sound is off), which
  // is stopped last of all.
  void ExpectAmbienceStartedAndStopped(bool played = true) {
    int plays = 0, stops = 0, channel = -1;
    for (const SoundEvent& e : g().rt.Events()) {
      if (e.kind == SoundEvent::kPlay && e.url == kAmbience) {
        ++plays;
        channel = e.channel;
      }
      if (e.kind == SoundEvent::kStop) ++stops;
    }
    EXPECT_EQ(plays, played ? 1 : 0);
    EXPECT_EQ(stops, 1);
    ASSERT_FALSE(g().rt.Events().empty());
    const SoundEvent& last = g().rt.Events().back();
    EXPECT_EQ(last.kind, SoundEvent::kStop);
    if (played) {
      EXPECT_EQ(last.channel, channel);
    }
  }

  // What every tournament leaves, however it ended.
  void ExpectCleanEnd(bool played = true) {
    for (const auto& p : g().match.GamePlayers) {
      EXPECT_EQ(p->handAnim, nullptr);
      EXPECT_EQ(p->dartAnim, nullptr);
      EXPECT_EQ(p->flightAnim, nullptr);
    }
    EXPECT_TRUE(g().kit.ButtonList->Empty());
    EXPECT_TRUE(g().kit.Particles->Empty());
    EXPECT_EQ(g().rt.TakeKeyHits(27), 0);
    ExpectAmbienceStartedAndStopped(played);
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
    // The game type has set the start: 501 down, or the target 1.
    for (const auto& p : g().match.GamePlayers) EXPECT_EQ(p->score, GetParam() == 0 ? 501 : 1);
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
  // Long enough for the ambience to have run out once had it not looped.
  const int pastTheAmbience = 21 * 60;
  struct Case {
    const char* what;
    int entrants;
    int frames;  // the frame in which the action comes
    int sound;
    std::function<void(TournamentRun&)> act;
  };
  const std::vector<Case> cases = {
      {"Cancel after the ambience came round", 4, pastTheAmbience, 1,
       [](TournamentRun& r) {
         // The ambience alone still plays.
         EXPECT_EQ(r.g().rt.ActiveVoices(), 1);
         r.ClickAt(kCancelX, kCancelY);
       }},
      {"Cancel with sound off", 8, 2, 0, [](TournamentRun& r) { r.ClickAt(kCancelX, kCancelY); }},
      {"Esc", 8, 2, 1, [](TournamentRun& r) { r.in().PressKey(27); }},
      {"Esc with a click on Play in the same frame", 2, 2, 1,
       [](TournamentRun& r) {
         r.ClickAt(kPlayX, kPlayY);
         r.in().PressKey(27);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    options().playerCount = c.entrants;
    g().shell.SoundEnabled = c.sound;
    TournamentRun run(*hg_);
    run.onScreen = [&](TournamentRun& r, int frame) {
      if (frame == 1) r.ClickAt(400, 20);  // on the picture: nothing happens
      if (frame == c.frames) c.act(r);
    };
    RunTournament(g());
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].frames, c.frames);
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
    ExpectCleanEnd(c.sound != 0);
    EXPECT_EQ(g().rt.ActiveVoices(), 0);
  }
}

// ---- aborts and pending input between matches and screens

TEST_F(Tournament, AbortsLeaveTheBracketAsFarAsItGot) {
  struct Case {
    const char* what;
    int entrants;
    int abortMatch;  // the match (counted from 1) in which the input comes
    char input;      // 'T' Esc in a throw, 'W' Esc or 'P' a click on Play in the winner's box
    int matches;
    std::vector<std::pair<char, int>> screens;  // kind, entrant count
    int lastScreenFrames;
    int playerCount;
    int columnsWritten;  // columns after the first holding winners
  };
  const std::vector<Case> cases = {
      {"Esc during a throw in the round of four", 8, 5, 'T', 5, {{'B', 8}, {'B', 4}}, 2, 4, 1},
      {"Esc in the winner's box ends the next bracket screen",
       4,
       2,
       'W',
       2,
       {{'B', 4}, {'B', 2}},
       1,
       2,
       1},
      {"Esc in the final's winner's box ends the champion screen",
       2,
       1,
       'W',
       1,
       {{'B', 2}, {'C', 2}},
       1,
       2,
       1},
      // Then Esc in the final's first throw.
      {"a click on Play in the winner's box counts on the next screen",
       4,
       2,
       'P',
       3,
       {{'B', 4}, {'B', 2}},
       1,
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    options().playerCount = c.entrants;
    options().gameType = 1;
    TournamentRun run(*hg_);
    run.onScreen = [](TournamentRun& r, int frame) {
      if (frame == 2) r.ClickAt(kPlayX, kPlayY);
    };
    bool sent = false;
    run.onMatch = [&](TournamentRun& r, int frame) {
      const int match = static_cast<int>(r.matches.size());
      // The first box lasts 150 frames; the first throw starts after it.
      if (match > c.abortMatch || (c.input == 'T' && match == c.abortMatch)) {
        if (frame >= 155) r.in().PressKey(27);
      } else if (match == c.abortMatch && !sent && r.WinnerAnnounced()) {
        sent = true;
        if (c.input == 'W') r.in().PressKey(27);
        if (c.input == 'P') r.ClickAt(kPlayX, kPlayY);
      }
    };
    RunTournament(g());
    EXPECT_EQ(static_cast<int>(run.matches.size()), c.matches);
    ASSERT_EQ(run.screens.size(), c.screens.size());
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
      EXPECT_EQ(run.screens[i].kind, c.screens[i].first);
      EXPECT_EQ(run.screens[i].playerCount, c.screens[i].second);
    }
    EXPECT_EQ(run.screens.back().frames, c.lastScreenFrames);
    EXPECT_EQ(options().playerCount, c.playerCount);
    // Winners are written for every match played out, and only for those.
    const int first = c.entrants == 8 ? 0 : c.entrants == 4 ? 1 : 2;
    for (int col = first + 1; col < 4; ++col) {
      const int written = col <= first + c.columnsWritten ? 8 >> col : 0;
      for (int s = 0; s < 8; ++s) {
        const int e = g().match.Bracket[col][s];
        if (s < written) {
          EXPECT_TRUE(e == g().match.Bracket[col - 1][2 * s] ||
                      e == g().match.Bracket[col - 1][2 * s + 1])
              << "column " << col << " slot " << s;
        } else {
          EXPECT_EQ(e, -1) << "column " << col << " slot " << s;
        }
      }
    }
    ExpectCleanEnd();
  }
}

// ---- what the bracket screen draws

TEST_F(Tournament, BracketNamesStandInTheColumnOfTheFirstRound) {
  constexpr int kX[4] = {35, 227, 419, 611}, kY[4] = {56, 88, 152, 280},
                kStep[4] = {64, 128, 256, 256};
  for (const int entrants : {2, 4, 8}) {
    SCOPED_TRACE(entrants);
    Fresh();
    options().playerCount = entrants;
    // An empty name leaves a gap, and draws no glow text at all.
    options().players[1]->name = u"";
    const int firstColumn = entrants == 8 ? 0 : entrants == 4 ? 1 : 2;
    const tImage picture = g().rt.LoadPicture(kBracketPicture, kPictureDefault);
    g().rt.WarpPointer(799, 599);
    const int blinkState = g().kit.CursorBlinkState, blinkTimer = g().kit.CursorBlinkTimer;
    int blinkStateAfter = 0, blinkTimerAfter = 0;
    // Whether a name's place on the screen differs from the bare picture.
    std::vector<std::vector<bool>> written(4, std::vector<bool>(8, false));
    TournamentRun run(*hg_);
    run.onScreen = [&](TournamentRun& r, int) {
      const PixelView frame = g().rt.FrameBuffer();
      for (int c = 0; c < 4; ++c) {
        for (int s = 0; s < 8 >> c; ++s) {
          const int top = kY[c] + s * kStep[c];
          for (int y = top; y < top + 43; ++y) {
            for (int x = kX[c]; x < kX[c] + 8 * 17 + 19; ++x) {
              const std::uint32_t seen = frame.pixels[y * frame.pitch + x] & 0xFFFFFFu;
              const std::uint32_t bare = g().rt.GetPictureTexel(picture, 0, x, y) & 0xFFFFFFu;
              if (seen != bare) written[c][s] = true;
            }
          }
        }
      }
      if (entrants == 2) g().rt.SaveFrameBufferPng(DARTS_BINARY_DIR "/tournament_of_two.png");
      blinkStateAfter = g().kit.CursorBlinkState;
      blinkTimerAfter = g().kit.CursorBlinkTimer;
      r.in().PressKey(27);
    };
    RunTournament(g());
    for (int c = 0; c < 4; ++c) {
      for (int s = 0; s < 8 >> c; ++s) {
        EXPECT_EQ(written[c][s], c == firstColumn && s < entrants && s != 1)
            << "column " << c << " slot " << s;
      }
    }
    // The names drawn are the only glow-text calls of the frame.
    g().kit.CursorBlinkState = blinkState;
    g().kit.CursorBlinkTimer = blinkTimer;
    for (int i = 0; i < entrants - 1; ++i) DrawGlowText(g(), u"A", 0, 0, 0);
    EXPECT_EQ(g().kit.CursorBlinkState, blinkStateAfter);
    EXPECT_EQ(g().kit.CursorBlinkTimer, blinkTimerAfter);
  }
}

TEST_F(Tournament, BracketNamesAreReadEveryFrameAndDrawnWhole) {
  options().playerCount = 2;
  options().players[0]->name = u"MAXIMILIANO";  // longer than any cut elsewhere
  const tImage picture = g().rt.LoadPicture(kBracketPicture, kPictureDefault);
  g().rt.WarpPointer(799, 599);
  std::vector<bool> asDrawnByHand;
  TournamentRun run(*hg_);
  run.onScreen = [&](TournamentRun& r, int frame) {
    Runtime& rt = g().rt;
    const PixelView v = rt.FrameBuffer();
    auto nameRows = [&] {
      std::vector<std::uint32_t> out;
      for (const int top : {152, 408}) {
        for (int y = top; y < top + 43; ++y) {
          for (int x = 0; x < 800; ++x) out.push_back(v.pixels[y * v.pitch + x] & 0xFFFFFFu);
        }
      }
      return out;
    };
    // The rows of both names as shown, then as the picture and the two
    // names in full give them; the next frame paints the whole screen anew.
    const std::vector<std::uint32_t> shown = nameRows();
    rt.DrawPicture(picture, 0, 0, 0);
    DrawGlowText(g(), options().players[0]->name, 419, 152, 0);
    DrawGlowText(g(), options().players[1]->name, 419, 408, 0);
    asDrawnByHand.push_back(nameRows() == shown);
    // A rename between frames shows in the next one.
    if (frame == 1) options().players[1]->name = u"ZED";
    if (frame == 2) r.in().PressKey(27);
  };
  RunTournament(g());
  EXPECT_EQ(asDrawnByHand, (std::vector<bool>{true, true}));
}

TEST_F(Tournament, EachTournamentLoadsTheChosenBoardArtAfresh) {
  std::weak_ptr<Picture> previous;
  for (const int design : {2, 5, 2}) {
    SCOPED_TRACE(design);
    options().dartboard = design;
    TournamentRun run(*hg_);
    run.onScreen = [](TournamentRun& r, int) { r.in().PressKey(27); };
    RunTournament(g());
    // The last tournament's picture has gone, not stayed beside the new one.
    EXPECT_TRUE(previous.expired());
    previous = g().match.DartboardImage;
    ExpectStripIs(
        g().match.DartboardImage,
        JoinText(JoinText(u"incbin::incbins\\general\\dartboard", IntToText(design)), u".png"), 549,
        549, 1);
  }
}

TEST_F(Tournament, ScreenAnswersByButtonAndEsc) {
  struct Case {
    const char* what;
    int isFinal;
    int x, y;  // where the pointer is in frame 2, which clicks
    bool esc;  // and Esc in frame 2
    int result;
    int frames;
  };
  const std::vector<Case> cases = {
      {"Play", 0, kPlayX, kPlayY, false, 1, 2},
      {"Cancel", 0, kCancelX, kCancelY, false, 0, 2},
      {"Esc", 0, 400, 20, true, 0, 2},
      {"Continue", 1, kContinueX, kContinueY, false, 1, 2},
      {"Esc on the champion screen", 1, 400, 20, true, 0, 2},
      // A click off every button does nothing; Esc in frame 3 ends it.
      {"a click beside Play", 0, 589 + 2, 500 + 2, false, 0, 3},
      {"a click where Cancel stands before a round", 1, kCancelX, kCancelY, false, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    HeadlessBackend& backend = *hg_->backend;
    const std::int64_t start = backend.Presents();
    backend.At(start + 2, [&c](Input& in) {
      in.SetPointerPosition(c.x, c.y);
      in.Click(kButtonLeft);
      if (c.esc) in.PressKey(27);
    });
    backend.At(start + 3, [](Input& in) { in.PressKey(27); });
    // Held keys and hits of other keys are reset when the screen closes.
    backend.At(start + 1, [](Input& in) {
      in.KeyDown(kKeyLeft);
      in.PressKey(kKeySpace);
    });
    EXPECT_EQ(ShowTournamentScreen(g(), c.isFinal), c.result);
    EXPECT_EQ(backend.Presents() - start, c.frames);
    EXPECT_TRUE(g().kit.ButtonList->Empty());
    EXPECT_TRUE(g().kit.Particles->Empty());
    EXPECT_EQ(g().rt.IsKeyHeld(kKeyLeft), 0);
    EXPECT_EQ(g().rt.TakeKeyHits(kKeySpace), 0);
  }
}

// One spark a frame on the champion screen, from y = 1..600 and then
// x = 1..800: the list matches a twin that spawns the same way.
TEST_F(Tournament, ChampionScreenStartsOneSparkAFrame) {
  HeadlessGame twin;
  StartUp(twin.g);
  std::vector<tParticle> seen[3];
  HeadlessBackend& backend = *hg_->backend;
  const std::int64_t start = backend.Presents();
  backend.OnPresent([&](std::int64_t frame, const PixelView&) {
    g().kit.Particles->Walk([&](const tParticle& p) { seen[frame - start - 1].push_back(p); });
  });
  backend.At(start + 3, [](Input& in) { in.PressKey(27); });
  g().rt.SeedRandom(4242);
  twin.g.rt.SeedRandom(4242);
  ShowTournamentScreen(g(), 1);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const int y = twin.g.rt.PickRandomInt(600, 1);
    const int x = twin.g.rt.PickRandomInt(800, 1);
    SpawnParticles(twin.g, x, y, 1);
    UpdateParticles(twin.g);
    std::vector<tParticle> want;
    twin.g.kit.Particles->Walk([&](const tParticle& p) { want.push_back(p); });
    ASSERT_EQ(seen[frame].size(), static_cast<std::size_t>(frame + 1));
    ASSERT_EQ(want.size(), seen[frame].size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(seen[frame][i].x, want[i].x);
      EXPECT_EQ(seen[frame][i].y, want[i].y);
      EXPECT_EQ(seen[frame][i].vx, want[i].vx);
      EXPECT_EQ(seen[frame][i].vy, want[i].vy);
      EXPECT_EQ(seen[frame][i].red, want[i].red);
    }
  }
}

}  // namespace
}  // namespace darts
