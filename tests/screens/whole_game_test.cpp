// The whole game from start-up to Exit, played the way a person plays it:
// a scripted player who looks at the screen (which widgets stand, what the
// options and the aim show) and answers with clicks, typed keys, pointer
// moves and the space bar. It never writes the game's state.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/glow_text.h"
#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

constexpr char16_t kAmbience[] = u"incbin::incbins\\general\\pubamb01.wav";
constexpr char16_t kHitBoard[] = u"incbin::incbins\\general\\hitboard.wav";

template <class T>
bool HasWidget(const List<T>& list, const char16_t* name) {
  bool found = false;
  list.Walk([&](const T& w) { found |= w.name == name; });
  return found;
}

struct Copy {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  void Take(const PixelView& v) {
    width = v.width;
    height = v.height;
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels[y * width + x] = v.pixels[y * v.pitch + x] & 0xFFFFFF;
    }
  }
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

// What the player wants of the tournament and what it saw on the way.
struct Plan {
  int entrants = 4;
  int dartboard = 3;
  int gameType = 1;
  // Slot 0: typed name (empty: left as it is) or a computer level set with
  // the skill arrows; slot 1 made a person.
  std::u16string typedName;
  int slot0Skill = 0;
  bool slot1Person = false;
};

class Player {
 public:
  Player(HeadlessGame& hg, Plan plan) : hg_(hg), g_(hg.g), plan_(std::move(plan)) {}

  // Called with every presented frame; feeds the input its reads will see.
  void See(const PixelView& frame) {
    ++frames_;
    const KitState& kit = g_.kit;
    if (HasWidget(*kit.ButtonList, u"Exit")) {
      Title();
    } else if (HasWidget(*kit.HotspotList, u"PlayersR")) {
      Options();
    } else if (HasWidget(*kit.ButtonList, u"Ok")) {
      Dialog();
    } else if (HasWidget(*kit.ButtonList, u"Continue")) {
      ++championScreens;
      Click(653, 543);
      tournamentOver_ = true;
    } else if (HasWidget(*kit.ButtonList, u"Cancel")) {
      if (++bracketScreens == 1) firstBracket.Take(frame);
      Click(626, 537);
    } else if (g_.match.GamePlayers[0] && g_.match.GamePlayers[0]->handAnim) {
      if (matchFrames++ == 0) firstMatchFrame.Take(frame);
      if (throwsPressed > 0 && ++sinceFirstThrow_ == 52) afterFirstLanding.Take(frame);
      Aim();
    } else {
      Still();
    }
  }

  int championScreens = 0;
  int bracketScreens = 0;
  int titleScreens = 0;
  int matchFrames = 0;
  int throwsPressed = 0;
  std::vector<int> pressesPerMatch;
  Copy firstBracket;
  Copy firstMatchFrame;
  Copy afterFirstLanding;

 private:
  Input& in() { return hg_.rt; }
  void Click(int x, int y) {
    in().SetPointerPosition(x, y);
    in().Click(kButtonLeft);
  }
  void Still() { in().SetPointerPosition(400, 300); }

  void Title() {
    if (!onTitle_) ++titleScreens;
    onTitle_ = true;
    // Play on the first visit, Exit once the tournament is over.
    if (tournamentOver_) {
      Click(650, 490);
    } else {
      Click(150, 490);
    }
  }

  void Options() {
    onTitle_ = false;
    const tGameOptions& o = *g_.shell.GameOptions;
    if (o.playerCount != plan_.entrants) return Click(755, 167);
    if (o.dartboard != plan_.dartboard) return Click(755, 289);
    if (o.gameType != plan_.gameType) return Click(755, 426);
    if (!slot0Done_) {
      slot0Done_ = true;
      dialogSlot_ = 0;
      dialogStarted_ = false;
      return Click(514, 126);
    }
    if (plan_.slot1Person && !slot1Done_) {
      slot1Done_ = true;
      dialogSlot_ = 1;
      dialogStarted_ = false;
      return Click(514, 182);
    }
    Click(626, 537);
  }

  void Dialog() {
    const tPlayer& record = *g_.shell.GameOptions->players[dialogSlot_];
    if (!dialogStarted_) {
      dialogStarted_ = true;
      skillClicks_ = 0;
      if (dialogSlot_ == 0 && !plan_.typedName.empty()) {
        // Rub out the old name and type the new one; Enter closes.
        for (std::size_t i = 0; i < record.name.size(); ++i) in().PressKey(kKeyBackspace);
        for (char16_t c : plan_.typedName) in().TypeChar(c);
        in().PressKey(kKeyEnter);
        return;
      }
      const int wanted = dialogSlot_ == 0 ? plan_.slot0Skill : 0;
      // The left arrow wraps from 0 to 8.
      skillClicks_ = (record.skill - wanted + 9) % 9;
    }
    if (dialogSlot_ == 0 && !plan_.typedName.empty()) return;
    if (skillClicks_ > 0) {
      --skillClicks_;
      return Click(145, 420);
    }
    Click(482, 452);
  }

  // The aim as it will stand after the next update, with the push fed now:
  // how a practised player judges the drift.
  static void Ahead(float& pos, float& vel, float push, float lo, float hi, bool vertical) {
    vel += push;
    if (!vertical) {
      if (vel < -1) vel += 0.25f;
      if (vel > 1) vel -= 0.25f;
    } else {
      if (vel < 6) vel += 0.1f;
      if (vel < 0) vel += 0.1f;
    }
    vel = std::max(-6.0f, std::min(6.0f, vel));
    pos = std::max(lo, std::min(hi, pos + vel));
  }

  // Distance of a landing point from the board's centre.
  static double FromCentre(float x, float y) {
    const int dx = static_cast<int>(x) - 400, dy = static_cast<int>(y) - 300;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
  }
  // The bull or the outer bull, clear of the wires at 10 and 22, which
  // counts whatever the number; or the number ring, which scores nothing.
  static bool InBed(float x, float y, bool miss) {
    const double d = FromCentre(x, y);
    return miss ? d > 225 && d < 265 : d < 7 || (d > 13 && d < 19);
  }

  void Aim() {
    // A new match: a new pair of names on the scoreboard.
    const Text pair = g_.match.GamePlayers[0]->name + u"/" + g_.match.GamePlayers[1]->name;
    if (pair != matchPair_) {
      matchPair_ = pair;
      pressesPerMatch.push_back(0);
    }
    const float x = g_.match.AimX, y = g_.match.AimY;
    const bool moved = x != lastX_ || y != lastY_;
    const float vx = x - lastX_, vy = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    aimingFrames_ = moved ? aimingFrames_ + 1 : 0;
    // A person's aim drifts in every aiming frame; a computer's jumps once.
    if (aimingFrames_ < 2) return Still();
    const auto push = [](float pos, float vel, float target) {
      const float wanted = std::max(-1.5f, std::min(1.5f, (target - pos) * 0.08f));
      if (vel - wanted > 0.6f) return -1;
      if (wanted - vel > 0.6f) return 1;
      return 0;
    };
    // The third dart of every turn goes into the number ring on purpose,
    // so that the turn passes and the other person throws too.
    const bool miss = pressesPerMatch.back() % 3 == 2;
    const int px = push(x, vx, miss ? 160 : 400), py = push(y, vy, 300);
    in().SetPointerPosition(400 + px, 300 + py);
    float nx = x, nvx = vx, ny = y, nvy = vy;
    Ahead(nx, nvx, static_cast<float>(px), 0, 720, false);
    Ahead(ny, nvy, static_cast<float>(py), 0, 520, true);
    bool clear = true;
    for (int ox = -2; ox <= 2; ox += 2) {
      for (int oy = -2; oy <= 2; oy += 2) clear &= InBed(nx + ox, ny + oy, miss);
    }
    if (clear) {
      in().PressKey(kKeySpace);
      ++throwsPressed;
      ++pressesPerMatch.back();
      aimingFrames_ = -60;  // the dart is on its way
    }
  }

  HeadlessGame& hg_;
  Game& g_;
  Plan plan_;
  std::int64_t frames_ = 0;
  bool onTitle_ = false;
  bool tournamentOver_ = false;
  bool slot0Done_ = false, slot1Done_ = false;
  int dialogSlot_ = 0;
  bool dialogStarted_ = false;
  int skillClicks_ = 0;
  float lastX_ = -1, lastY_ = -1;
  int aimingFrames_ = 0;
  int sinceFirstThrow_ = 0;
  Text matchPair_;
};

struct Outcome {
  ProgramExit end{-99, ""};
  std::int64_t frames = 0;
};

Outcome PlayWholeGame(HeadlessGame& hg, Player& player, std::int64_t maxFrames) {
  struct TooLong {};
  hg.backend->OnPresent([&](std::int64_t frame, const PixelView& pixels) {
    if (frame > maxFrames) throw TooLong{};
    if (frame > 104) player.See(pixels);
  });
  Outcome out;
  try {
    RunGameWith(hg.g, GameScreens());
    ADD_FAILURE() << "the game returned";
  } catch (const ProgramExit& end) {
    out.end = end;
  } catch (const TooLong&) {
    ADD_FAILURE() << "the game did not end within " << maxFrames << " frames";
  }
  out.frames = hg.backend->Presents();
  return out;
}

// The ambience started on one channel, nothing else played there, and that
// channel was stopped.
void ExpectAmbienceOnItsOwnChannel(const std::vector<SoundEvent>& events) {
  int channel = -1;
  bool stopped = false;
  for (const SoundEvent& e : events) {
    if (e.kind == SoundEvent::kPlay && e.url == kAmbience) {
      EXPECT_EQ(channel, -1) << "a second ambience";
      channel = e.channel;
    } else if (channel != -1 && e.channel == channel && !stopped) {
      EXPECT_EQ(e.kind, SoundEvent::kStop) << "another sound on the ambience's channel";
      stopped = true;
    }
  }
  EXPECT_NE(channel, -1) << "no ambience";
  EXPECT_TRUE(stopped) << "the ambience was not stopped";
}

TEST(WholeGame, AroundTheClockWithTwoPeopleAndATypedName) {
  HeadlessGame hg;
  Plan plan;
  plan.entrants = 4;
  plan.dartboard = 3;
  plan.gameType = 1;
  plan.typedName = u"zed";
  plan.slot1Person = true;
  Player player(hg, plan);
  const Outcome out = PlayWholeGame(hg, player, 400000);
  EXPECT_EQ(out.end.status, 0);
  EXPECT_EQ(player.titleScreens, 2);
  EXPECT_EQ(player.bracketScreens, 2);
  EXPECT_EQ(player.championScreens, 1);
  // Both people threw in the first match: more darts than one person
  // needs for 22 hits with a miss every third dart; its winner threw in
  // the final.
  ASSERT_EQ(player.pressesPerMatch.size(), 3u);
  EXPECT_GT(player.pressesPerMatch[0], 33);
  EXPECT_EQ(player.pressesPerMatch[1], 0);
  EXPECT_GT(player.pressesPerMatch[2], 0);
  const Game& g = hg.g;
  EXPECT_EQ(g.shell.GameOptions->playerCount, 2);
  EXPECT_EQ(g.shell.Roster[0]->name, u"ZED");
  EXPECT_EQ(g.shell.Roster[0]->skill, 0);
  ExpectAmbienceOnItsOwnChannel(hg.rt.Events());

  Runtime& rt = hg.rt;
  const std::string dir = DARTS_BINARY_DIR;
  for (const auto& [name, shot] :
       {std::pair<const char*, const Copy*>{"bracket", &player.firstBracket},
        {"match", &player.firstMatchFrame},
        {"landed", &player.afterFirstLanding}}) {
    if (shot->width > 0) {
      WritePng(dir + "/screens-whole-" + name + ".png", shot->pixels.data(), shot->width,
               shot->height, shot->width, false);
    }
  }
  // The typed name stands first in the round of four on the first bracket.
  ASSERT_EQ(player.firstBracket.width, 800);
  rt.SetBlendMode(kBlendMask);
  rt.SetDrawColour(255, 255, 255);
  rt.SetDrawAlpha(1);
  rt.DrawPicture(rt.LoadPicture(u"incbin::incbins\\English\\tournament.png", kPictureDefault), 0, 0,
                 0);
  DrawGlowText(hg.g, u"ZED", 227, 88, 0);
  {
    const PixelView v = rt.FrameBuffer();
    int differing = 0;
    for (int y = 80; y < 140; ++y) {
      for (int x = 220; x < 400; ++x) {
        differing += (v.pixels[y * v.pitch + x] & 0xFFFFFF) != player.firstBracket.At(x, y);
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // The board of design 3 in the match frames, where it differs from 0.
  ASSERT_EQ(player.firstMatchFrame.width, 800);
  const tImage board3 =
      rt.LoadPicture(u"incbin::incbins\\general\\dartboard3.png", kPictureDefault);
  const tImage board0 =
      rt.LoadPicture(u"incbin::incbins\\general\\dartboard0.png", kPictureDefault);
  int compared = 0;
  for (int ox = 20; ox < 530; ox += 10) {
    const int oy = 520;  // below the hand, above the screen's foot
    const std::uint32_t t3 = rt.GetPictureTexel(board3, 0, ox, oy);
    const std::uint32_t t0 = rt.GetPictureTexel(board0, 0, ox, oy);
    if ((t3 >> 24) < 255 || (t3 & 0xFFFFFF) == (t0 & 0xFFFFFF)) continue;
    EXPECT_EQ(player.firstMatchFrame.At(126 + ox, 26 + oy), t3 & 0xFFFFFF) << ox << "," << oy;
    ++compared;
  }
  EXPECT_GT(compared, 3);
}

TEST(WholeGame, NormalGameOfEightComputers) {
  HeadlessGame hg;
  Plan plan;
  plan.entrants = 8;
  plan.dartboard = 0;
  plan.gameType = 0;
  plan.slot0Skill = 8;  // "Ace", one step left of "Human"
  Player player(hg, plan);
  const Outcome out = PlayWholeGame(hg, player, 2000000);
  EXPECT_EQ(out.end.status, 0);
  EXPECT_EQ(player.bracketScreens, 3);
  EXPECT_EQ(player.championScreens, 1);
  EXPECT_EQ(player.throwsPressed, 0);
  EXPECT_EQ(hg.g.shell.GameOptions->playerCount, 2);
  EXPECT_EQ(hg.g.shell.Roster[0]->skill, 8);
  EXPECT_EQ(hg.g.shell.Roster[0]->name, u"Player 1");
  ExpectAmbienceOnItsOwnChannel(hg.rt.Events());
  int landings = 0;
  for (const SoundEvent& e : hg.rt.Events()) landings += e.url == kHitBoard;
  EXPECT_GT(landings, 7 * 9);
}

}  // namespace
}  // namespace darts
