#pragma once
// A fully started game ready for a match: board art, two players with their
// strips, and helpers to steer where a person's dart lands, to tell which
// hand or flight cell a frame shows, and to read the recorded sounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/effects.h"
#include "kit/glow_text.h"
#include "match/board.h"
#include "match/match_scene.h"
#include "platform/services.h"
#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {

struct Point {
  int x = 0, y = 0;
};

// A bed of the board: 'T' treble, 'D' double, 'S' single of number, 'O'
// outer bull, 'B' bull, 'R' the number ring, 'W' off the board.
struct Bed {
  char kind;
  int number;
};

class MatchFixture : public ::testing::Test {
 protected:
  MatchFixture() {
    StartUp(g);
    g.match.DartboardImage = rt.LoadPicture(u"incbin::incbins\\general\\dartboard1.png", -1);
    SetPlayer(0, u"Alice", 0, 0, 0);
    SetPlayer(1, u"Bob", 0, 1, 1);
    g.match.AimX = 400;
    g.match.AimY = 300;
  }

  static Text Nn(int design) { return TakeRightText(JoinText(u"00", IntToText(design + 1)), 2); }

  // The record and the three strips of one match player.
  void SetPlayer(int i, const Text& name, int skill, int hand, int dart) {
    tGamePlayer& p = *g.match.GamePlayers[i];
    p.name = name;
    p.skill = skill;
    p.hand = hand;
    p.dart = dart;
    p.handAnim = rt.LoadPictureStrip(
        JoinText(JoinText(u"incbin::incbins\\general\\anim-hand-", Nn(hand)), u".png"), 156, 250, 0,
        24, -1);
    p.dartAnim = rt.LoadPictureStrip(
        JoinText(JoinText(u"incbin::incbins\\general\\anim-dart-", Nn(dart)), u".png"), 156, 250, 0,
        24, -1);
    p.flightAnim = rt.LoadPictureStrip(
        JoinText(JoinText(u"incbin::incbins\\general\\dart-", Nn(dart)), u".png"), 90, 175, 0, 25,
        -1);
  }

  void SetGameType(int type) { g.shell.GameOptions->gameType = type; }

  // A point inside the bed, checked against the scoring.
  Point PointIn(Bed bed) {
    Point p;
    if (bed.kind == 'W') {
      p = {10, 10};
    } else if (bed.kind == 'R') {
      p = {400, 60};
    } else {
      int index = 0;
      switch (bed.kind) {
        case 'T':
          index = Find(1, 20, 3 * bed.number);
          break;
        case 'D':
          index = Find(21, 40, 2 * bed.number);
          break;
        case 'S':
          index = Find(41, 60, bed.number);
          break;
        case 'O':
          index = 61;
          break;
        default:
          index = 62;
          break;
      }
      const tSegment& s = *g.match.Segments[index];
      p = {TruncateToInt(SineDeg(s.angle) * s.radius + 400.0),
           TruncateToInt(CosineDeg(s.angle) * s.radius + 300.0)};
    }
    const int expected = bed.kind == 'W'   ? -1
                         : bed.kind == 'R' ? 0
                         : bed.kind == 'T' ? 3 * bed.number
                         : bed.kind == 'D' ? 2 * bed.number
                         : bed.kind == 'S' ? bed.number
                         : bed.kind == 'O' ? 25
                                           : 50;
    EXPECT_EQ(ScoreAt(g, p.x, p.y), expected) << bed.kind << bed.number;
    // A person's aim stays within 0..720 x 0..520.
    EXPECT_LE(p.y, 520);
    return p;
  }

  // One dart as seen in its landing frame, before the game type applies it.
  struct Landing {
    std::int64_t frame;
    int player;  // of the dart just added to the board
    Point at;
    int points;
    int dbl, treble, bull;
    int score[2];
    int dartScores[2][3];
  };

  // Watches every frame from now on: the landings (by their hit sounds),
  // the message pictures as they first show, the frames with the box.
  // With a plan, every person's dart lands on the next point of it, thrown
  // in its first frame with joystick button 1 held; once the plan is used
  // up Esc is hit in every frame, so the next throw ends the match.
  void Record(std::vector<Point> plan = {}, bool withPlan = false) {
    plan_ = std::move(plan);
    planned_ = withPlan;
    landings_.clear();
    messages_.clear();
    boxFrames_.clear();
    boxes_.clear();
    landedBase_ = CountSounds(u"hitboard") + CountSounds(u"hitwire");
    if (planned_) {
      rt.SetPad(true, 0, 0, 1u << 1);
      AimAtNext();
    }
    backend->OnPresent([this](std::int64_t frame, const PixelView& pixels) {
      const int landed = CountSounds(u"hitboard") + CountSounds(u"hitwire") - landedBase_;
      if (static_cast<int>(landings_.size()) < landed) landings_.push_back(Landed(frame));
      g.kit.Messages->Walk([&](const tMessage& m) {
        if (m.frame == 1) messages_.push_back(m.kind);
      });
      if (BoxShown(pixels)) {
        // A box's first frame may still show the last draw of a message
        // picture, so its highlight is read in its second.
        if (boxFrames_.empty() || boxFrames_.back() != frame - 1) {
          boxes_.push_back({frame, -1, -1});
        } else if (boxFrames_.back() == boxes_.back().firstFrame) {
          boxes_.back().highlighted = Highlighted(pixels);
          boxes_.back().named = Named(pixels);
        }
        boxFrames_.push_back(frame);
      }
      if (planned_) {
        AimAtNext();
        if (landings_.size() >= plan_.size() &&
            (landings_.empty() || frame > landings_.back().frame)) {
          rt.PressKey(27);
        }
      }
      if (onFrame_) onFrame_(frame, pixels);
    });
  }
  void PlanDarts(std::vector<Point> plan) { Record(std::move(plan), true); }
  std::vector<Point> Plan(std::initializer_list<Bed> beds) {
    std::vector<Point> points;
    for (Bed b : beds) points.push_back(PointIn(b));
    return points;
  }

  Landing Landed(std::int64_t frame) {
    const tBoardDart* last = nullptr;
    g.kit.BoardDarts->Walk([&](const tBoardDart& d) { last = &d; });
    Landing l{};
    l.frame = frame;
    if (last != nullptr) {
      l.player = last->player;
      l.at = {TruncateToInt(last->x), TruncateToInt(last->y)};
    }
    // Scoring the same point again sets the same flags.
    l.points = ScoreAt(g, l.at.x, l.at.y);
    l.dbl = g.match.LastHitDouble;
    l.treble = g.match.LastHitTreble;
    l.bull = g.match.LastHitBull;
    for (int i = 0; i < 2; ++i) {
      l.score[i] = g.match.GamePlayers[i]->score;
      for (int j = 0; j < 3; ++j) l.dartScores[i][j] = g.match.DartScores[i][j];
    }
    return l;
  }

  void AimAtNext() {
    const std::size_t next = landings_.size();
    if (next >= plan_.size()) return;
    rt.SetPad(true, 0, 0, 1u << 1);
    g.match.AimX = static_cast<float>(plan_[next].x);
    g.match.AimY = static_cast<float>(plan_[next].y);
    g.match.AimVelX = 0;
    g.match.AimVelY = 0;
    rt.WarpPointer(400, 300);
  }

  // Sounds played so far whose resource name contains part.
  int CountSounds(const std::u16string& part) const {
    int n = 0;
    for (const SoundEvent& e : rt.Events()) {
      if (e.kind == SoundEvent::kPlay && e.url.find(part) != std::u16string::npos) ++n;
    }
    return n;
  }
  // Resource names (file part only) of the sounds played since event index from.
  std::vector<std::string> SoundsSince(std::size_t from) const {
    std::vector<std::string> names;
    const auto& events = rt.Events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].kind != SoundEvent::kPlay) continue;
      const std::string url = ToUtf8(events[i].url);
      names.push_back(url.substr(url.find_last_of('\\') + 1));
    }
    return names;
  }

  // ---- what a frame shows
  std::vector<std::uint32_t> Copy(const PixelView& v) const {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(v.width * v.height));
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        out[static_cast<std::size_t>(y * v.width + x)] = v.pixels[y * v.pitch + x] & 0xFFFFFFu;
      }
    }
    return out;
  }
  void Restore(const std::vector<std::uint32_t>& from) {
    PixelView v = rt.FrameBuffer();
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        v.pixels[y * v.pitch + x] = 0xFF000000u | from[static_cast<std::size_t>(y * v.width + x)];
      }
    }
  }
  // The scene as DrawMatchScene draws it now, for a comparison base.
  std::vector<std::uint32_t> SceneOf(const std::function<void()>& draw) {
    const std::vector<std::uint32_t> kept = Copy(rt.FrameBuffer());
    draw();
    std::vector<std::uint32_t> scene = Copy(rt.FrameBuffer());
    Restore(kept);
    return scene;
  }

  // What the frame shows on top of the scene: "-" nothing, "H<cell>" the
  // held dart and hand at (x - 53, y - 14), "F<cell>" the flight cell at
  // (x - 64, y - 75), "?" anything else.
  std::string Layer(const PixelView& frame, const std::vector<std::uint32_t>& scene,
                    const tGamePlayer& p, Point at) {
    const std::vector<std::uint32_t> shown = Copy(frame);
    if (shown == scene) return "-";
    std::string found = "?";
    for (int kind = 0; kind < 2 && found == "?"; ++kind) {
      for (int cell = 0; cell < (kind == 0 ? 24 : 25); ++cell) {
        Restore(scene);
        if (kind == 0) {
          rt.DrawPicture(p.dartAnim, at.x - 53, at.y - 14, cell);
          rt.DrawPicture(p.handAnim, at.x - 53, at.y - 14, cell);
        } else {
          rt.DrawPicture(p.flightAnim, at.x - 64, at.y - 75, cell);
        }
        if (Copy(rt.FrameBuffer()) == shown) {
          found = (kind == 0 ? "H" : "F") + std::to_string(cell);
          break;
        }
      }
    }
    Restore(shown);
    return found;
  }

  // Whether the announcement box is on the frame: two of its texels clear
  // of the lines of text, exactly as drawn.
  bool BoxShown(const PixelView& frame) const {
    const tImage& box = g.shell.MessageBoxImage;
    for (Point t : {Point{6, 6}, Point{203, 130}}) {
      const std::uint32_t texel = rt.GetPictureTexel(box, 0, t.x, t.y) & 0xFFFFFFu;
      const std::uint32_t pixel = frame.pixels[(232 + t.y) * frame.pitch + 295 + t.x] & 0xFFFFFFu;
      if (texel != pixel) return false;
    }
    return true;
  }

  // Which panel the frame highlights (0, 1, or -1 for neither), from the
  // corner of the left panel that only the background and the scoreboard
  // cover; meant for frames with the box, when no message picture lives.
  int Highlighted(const PixelView& frame) {
    const std::vector<std::uint32_t> shown = Copy(frame);
    for (int c = 0; c < 2; ++c) {
      const std::vector<std::uint32_t> scene = SceneOf([&] {
        rt.DrawPicture(g.shell.DartboardBgImage, 0, 0, 0);
        DrawScoreboard(g, c);
      });
      bool same = true;
      for (int y = 0; y < 120 && same; ++y) {
        for (int x = 0; x < 120 && same; ++x) same = shown[y * 800 + x] == scene[y * 800 + x];
      }
      if (same) return c;
    }
    return -1;
  }

  // Whose name the box's first line shows: 0 or 1, 2 for "THE WINNER", -1
  // for none; read above the second line, where only the box and the first
  // line are drawn.
  int Named(const PixelView& frame) {
    const std::vector<std::uint32_t> shown = Copy(frame);
    const Text names[3] = {g.match.GamePlayers[0]->name, g.match.GamePlayers[1]->name,
                           u"THE WINNER"};
    for (int i = 0; i < 3; ++i) {
      const std::vector<std::uint32_t> line = SceneOf([&] {
        rt.DrawPicture(g.shell.MessageBoxImage, 295, 232, 0);
        DrawGlowText(g, TakeLeftText(names[i], 10), 308, 245, 0);
      });
      bool same = true;
      for (int y = 232; y < 279 && same; ++y) {
        for (int x = 295; x < 505 && same; ++x) same = shown[y * 800 + x] == line[y * 800 + x];
      }
      if (same) return i;
    }
    return -1;
  }

  void ExpectEffectsEmpty() {
    EXPECT_EQ(g.kit.Particles->Count(), 0u);
    EXPECT_EQ(g.kit.ScorePopups->Count(), 0u);
    EXPECT_EQ(g.kit.BoardDarts->Count(), 0u);
    EXPECT_EQ(g.kit.Messages->Count(), 0u);
    EXPECT_EQ(g.kit.MessageCount, 0);
  }

  HeadlessGame hg;
  Game& g = hg.g;
  Runtime& rt = hg.rt;
  HeadlessBackend* backend = hg.backend;
  std::vector<Point> plan_;
  bool planned_ = false;
  int landedBase_ = 0;
  std::vector<Landing> landings_;
  std::vector<int> messages_;  // kinds, as each first shows
  std::vector<std::int64_t> boxFrames_;
  struct Box {
    std::int64_t firstFrame;
    int highlighted;
    int named;  // whose name is the first line: 0, 1, 2 for "THE WINNER"
  };
  std::vector<Box> boxes_;  // each announcement as it first shows
  std::function<void(std::int64_t, const PixelView&)> onFrame_;

 private:
  int Find(int first, int last, int value) const {
    for (int i = first; i <= last; ++i) {
      if (g.match.Segments[i]->value == value) return i;
    }
    ADD_FAILURE() << "no bed of " << value;
    return 62;
  }
};

}  // namespace darts
