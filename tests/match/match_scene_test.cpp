/*
 * Checks the match screen by comparing pixels: each expected picture is built by hand from the
 * basic drawing calls and must equal what DrawScoreboard, DrawMatchScene or ShowAnnouncement puts
 * in the frame buffer. SceneOf puts the pixels back after drawing, but not the draw colour or the
 * effects, so effects that a draw has advanced must be made again before a second drawing. Timing
 * is checked through the backend's present callback, which sees every frame of an announcement.
 * The last test compares no pixels and writes pictures to disk on request.
 */
#include "match/match_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/effects.h"
#include "kit/glow_text.h"
#include "match/game_types.h"
#include "match/match_fixture.h"
#include "match/match_players.h"
#include "match/throw_dart.h"

namespace darts {
namespace {

class MatchSceneTest : public MatchFixture {
 protected:
  // The first name is longer than both cuts, 8 characters on the scoreboard and 10 in the box, and
  // the second is shorter than either.
  MatchSceneTest() {
    SetGameType(0);
    SetPlayer(0, u"Christopher", 6, 0, 0);  // "Semi-Pro"
    SetPlayer(1, u"Bo", 2, 1, 1);           // "Novice"
    g.match.GamePlayers[0]->score = 301;
    g.match.GamePlayers[1]->score = 177;
  }

  // Runs an announcement and notes, for each frame, whether the box showed.
  std::vector<bool> Announce(const Text& l1, const Text& l2, const Text& l3,
                             std::vector<std::uint32_t>* firstBoxFrame = nullptr) {
    std::vector<bool> box;
    // Takes the place of any callback set by Record, so the two cannot be used together. Here
    // onFrame_ receives a count that starts at 1 for each announcement.
    backend->OnPresent([&](std::int64_t, const PixelView& pixels) {
      box.push_back(BoxShown(pixels));
      if (firstBoxFrame != nullptr && firstBoxFrame->empty() && box.back()) {
        *firstBoxFrame = Copy(pixels);
      }
      if (onFrame_) onFrame_(static_cast<std::int64_t>(box.size()), pixels);
    });
    ShowAnnouncement(g, 0, l1, l2, l3);
    // The callback refers to the local box and must be removed before this method returns.
    backend->OnPresent(nullptr);
    return box;
  }
};

TEST_F(MatchSceneTest, ScoreboardPanelsByThrower) {
  // Both throwers are tried, since the bright panel and the deduction of points change sides with
  // current.
  for (int current = 0; current < 2; ++current) {
    SCOPED_TRACE(current);
    ClearDartScores(g);
    g.match.DartScores[current][0] = 20;
    g.match.DartScores[current][1] = 60;
    g.match.DartScores[1 - current][2] = 7;  // the other row is never shown
    rt.SetDrawColour(10, 20, 30);
    const std::vector<std::uint32_t> drawn = SceneOf([&] {
      rt.FillRectangle(0, 0, 800, 600);
      DrawScoreboard(g, current);
    });
    const Colour after = rt.GetDrawColour();
    EXPECT_EQ(after.r, 10);
    EXPECT_EQ(after.g, 20);
    EXPECT_EQ(after.b, 30);

    // Laid out by hand: names cut to 8, skills in green, the thrower's
    // points less its darts, the thrower's darts in both panels.
    const int b0 = current == 0 ? 255 : 40;
    const int b1 = current == 0 ? 40 : 255;
    // The darts thrown so far, 20 + 60, come off the thrower's total only: 301 becomes 221, or 177
    // becomes 97 when player 1 throws. The stored scores stay unchanged.
    const int left = current == 0 ? 301 - 80 : 301;
    const int right = current == 1 ? 177 - 80 : 177;
    const std::vector<std::uint32_t> expected = SceneOf([&] {
      // Fills with the current colour, which is still 10, 20, 30 only because DrawScoreboard put
      // it back.
      rt.FillRectangle(0, 0, 800, 600);
      rt.SetDrawColour(b0, b0, b0);
      DrawGlowText(g, u"Christop", 18, 17, 0);
      rt.SetDrawColour(b0 / 2, b0, b0 / 2);
      DrawGlowText(g, u"Semi-Pro", 18, 51, 0);
      rt.SetDrawColour(b0, b0, b0);
      DrawGlowNumber(g, left, 12, 78, 3);
      DrawGlowText(g, u"020", 30, 255, 0);
      DrawGlowText(g, u"060", 30, 289, 0);
      DrawGlowText(g, u"000", 30, 323, 0);
      rt.SetDrawColour(b1, b1, b1);
      DrawGlowText(g, u"Bo", 632, 17, 0);
      rt.SetDrawColour(b1 / 2, b1, b1 / 2);
      DrawGlowText(g, u"Novice", 632, 51, 0);
      rt.SetDrawColour(b1, b1, b1);
      DrawGlowNumber(g, right, 656, 78, 3);
      // The right panel's dart rows sit one pixel lower than the left panel's: 256 against 255.
      DrawGlowText(g, u"020", 701, 256, 0);
      DrawGlowText(g, u"060", 701, 290, 0);
      DrawGlowText(g, u"000", 701, 324, 0);
      rt.SetDrawColour(10, 20, 30);
    });
    EXPECT_TRUE(drawn == expected);
  }
}

TEST_F(MatchSceneTest, SceneDrawsBackgroundAndCentredBoardAndAdvancesEachEffectOnce) {
  AddMessage(g, 1);
  AddBoardDart(g, 400, 300, 1, 0);
  AddScorePopup(g, 300, 200, 60);
  SpawnParticles(g, 400, 300, 5);
  rt.SetDrawColour(200, 10, 10);
  DrawMatchScene(g, 0);
  const Colour after = rt.GetDrawColour();
  // The sum can reach 765 only if all three channels are 255, so the scene leaves white behind
  // whatever colour was set before.
  EXPECT_EQ(after.r + after.g + after.b, 3 * 255);
  EXPECT_EQ(g.kit.Messages->First()->frame, 1);
  EXPECT_EQ(g.kit.BoardDarts->First()->y, 295.0f);
  EXPECT_EQ(g.kit.Particles->Count(), 5u);

  // With the effects gone, the pixels read below come from the board and the background alone.
  ClearMatchEffects(g);
  DrawMatchScene(g, 0);
  const PixelView frame = rt.FrameBuffer();
  auto pixel = [&](int x, int y) { return frame.pixels[y * frame.pitch + x] & 0xFFFFFFu; };
  // The 549-pixel board's corner lies at (126, 26): its centre on (400, 300).
  EXPECT_EQ(rt.GetPictureWidth(g.match.DartboardImage), 549);
  // Screen (400, 300) less the corner (126, 26) is texel (274, 274), the middle of 549. The board
  // ends at x 674 and y 574, so (5, 595) below shows background.
  EXPECT_EQ(pixel(400, 300), rt.GetPictureTexel(g.match.DartboardImage, 0, 274, 274) & 0xFFFFFFu);
  EXPECT_EQ(pixel(400, 200), rt.GetPictureTexel(g.match.DartboardImage, 0, 274, 174) & 0xFFFFFFu);
  EXPECT_EQ(pixel(5, 595), rt.GetPictureTexel(g.shell.DartboardBgImage, 0, 5, 595) & 0xFFFFFFu);
}

TEST_F(MatchSceneTest, SceneLayersBoardUnderScoreboardThenDartsSparksMessagesAndPopUps) {
  // The same four effects, all over the board centre, made twice from one
  // seed: once for the scene and once for the layers drawn by hand.
  auto make = [&] {
    ClearMatchEffects(g);
    // The same seed gives both sets the same random sparks; otherwise the pictures would differ
    // even with correct layers.
    rt.SeedRandom(77);
    AddBoardDart(g, 400, 300, 0, 1);
    SpawnParticles(g, 400, 300, 40);
    AddMessage(g, 2);
    AddScorePopup(g, 380, 290, 180);
  };
  make();
  // A colour other than white shows that the scene does not tint its pictures with what was set
  // before.
  rt.SetDrawColour(90, 20, 20);
  const std::vector<std::uint32_t> drawn = SceneOf([&] { DrawMatchScene(g, 1); });
  // The first drawing moved the effects on by one update, so they are made anew for the second.
  make();
  const std::vector<std::uint32_t> expected = SceneOf([&] {
    rt.SetDrawColour(255, 255, 255);
    rt.DrawPicture(g.shell.DartboardBgImage, 0, 0, 0);
    rt.DrawPicture(g.match.DartboardImage, 126, 26, 0);
    DrawScoreboard(g, 1);
    // Each of these four calls both advances and draws its effects, so their order is the order of
    // the layers: a later one covers the earlier ones.
    UpdateBoardDarts(g);
    UpdateParticles(g);
    UpdateMessages(g);
    UpdateScorePopups(g);
  });
  EXPECT_TRUE(drawn == expected);
}

TEST_F(MatchSceneTest, AnnouncementWaitsForMessagePicturesThenShowsTheBoxFor150Frames) {
  struct Case {
    int messages;
    std::size_t framesWithoutBox;
  };
  // A message picture lives 121 updates; the box shows in the frame of the
  // last, once it has gone.
  for (const Case c : {Case{0, 0}, Case{1, 120}, Case{2, 120}}) {
    SCOPED_TRACE(c.messages);
    ClearMatchEffects(g);
    // Messages added together also run out together, so two of them delay the box by 120 frames,
    // not 240.
    for (int i = 0; i < c.messages; ++i) AddMessage(g, 2);
    AddBoardDart(g, 400, 200, 0, 0);
    int stateAtFirstBox = -1;
    float alphaAtFirstBox = 0;
    int stateBefore = -1;
    std::vector<bool> seen;
    onFrame_ = [&](std::int64_t n, const PixelView& pixels) {
      const tBoardDart& d = *g.kit.BoardDarts->First();
      // Notes the dart only in the first frame with the box; until then the other branch keeps its
      // latest state and checks that a message is still alive.
      if (BoxShown(pixels) && stateAtFirstBox < 0) {
        stateAtFirstBox = d.state;
        alphaAtFirstBox = d.alpha;
      } else if (stateAtFirstBox < 0) {
        stateBefore = d.state;
        EXPECT_GT(g.kit.MessageCount, 0) << "frame " << n;
      }
    };
    // Esc is not read: it stays pending.
    rt.PressKey(27);
    const std::vector<bool> box = Announce(u"Bo", u"To Throw", u"GET READY");
    onFrame_ = nullptr;
    // Must stop the test on a wrong count, because the iterator arithmetic below relies on this
    // length.
    ASSERT_EQ(box.size(), c.framesWithoutBox + 150);
    EXPECT_EQ(std::vector<bool>(box.begin(), box.begin() + static_cast<long>(c.framesWithoutBox)),
              std::vector<bool>(c.framesWithoutBox, false));
    EXPECT_EQ(std::vector<bool>(box.end() - 150, box.end()), std::vector<bool>(150, true));
    // The darts were drawn unfaded in the first frame with the box and
    // faded out within the 150.
    if (c.framesWithoutBox > 0) {
      // Without messages there is no frame before the box, and stateBefore would still be -1.
      EXPECT_EQ(stateBefore, 0);
    }
    EXPECT_EQ(stateAtFirstBox, 2);
    EXPECT_EQ(alphaAtFirstBox, 1.0f);
    EXPECT_EQ(g.kit.BoardDarts->Count(), 0u);
    // Taking the hit also clears it, so the next case starts with no Esc waiting.
    EXPECT_EQ(rt.TakeKeyHits(27), 1);
  }
}

TEST_F(MatchSceneTest, AnnouncementLinesStartAt308AndAreCutToTenCharacters) {
  std::vector<std::uint32_t> shown;
  Announce(u"THE WINNER", u"    IS    ", u"Christopher", &shown);
  const tImage& box = g.shell.MessageBoxImage;
  EXPECT_EQ(rt.GetPictureWidth(box), 210);
  EXPECT_EQ(rt.GetPictureHeight(box), 137);
  const std::vector<std::uint32_t> expected = SceneOf([&] {
    DrawMatchScene(g, 0);
    rt.DrawPicture(box, 295, 232, 0);
    DrawGlowText(g, u"THE WINNER", 308, 245, 0);
    // The four blanks move the text by 4 * 17 = 68 pixels, from 308 to 376. The lines are 34
    // pixels apart.
    DrawGlowText(g, u"IS", 376, 279, 0);  // four blanks in front
    DrawGlowText(g, u"Christophe", 308, 313, 0);
  });
  EXPECT_TRUE(shown == expected);
}

// Writes a few frames of a match for a look: set DARTS_FRAMES_DIR.
TEST_F(MatchSceneTest, WritesMatchFramesWhenAsked) {
  const char* dir = std::getenv("DARTS_FRAMES_DIR");
  if (dir == nullptr) GTEST_SKIP() << "DARTS_FRAMES_DIR not set";
  SetPlayer(0, u"Christopher", 0, 2, 4);
  g.match.GamePlayers[0]->score = 501;
  g.match.GamePlayers[1]->score = 501;
  ClearDartScores(g);
  PlanDarts(Plan({{'T', 20}, {'T', 20}, {'T', 20}}));
  const std::string base = std::string(dir) + "/match-";
  int n = 0;
  // Record calls onFrame_ after it has noted a landing, so landings_ is already up to date for the
  // frame seen here.
  onFrame_ = [&](std::int64_t frame, const PixelView&) {
    if (landings_.empty() && (n == 0 || n == 20 || n == 30)) {
      rt.SaveFrameBufferPng(base + "throw-" + std::to_string(n) + ".png");
    }
    if (landings_.size() == 3 && frame == landings_[2].frame + 60) {
      rt.SaveFrameBufferPng(base + "180.png");
    }
    // After 180 frames a message begun at the landing has run its 121 updates, and the 150 frames
    // of the box that follows are still going on.
    if (landings_.size() == 3 && frame == landings_[2].frame + 180) {
      rt.SaveFrameBufferPng(base + "box.png");
    }
    ++n;
  };
  // n starts at -150 because the opening box takes 150 frames, which makes 0 the first frame of
  // the throw.
  SetPlayer(1, u"Bo", 0, 1, 1);
  // The opening box, three darts of player 0, then Esc in player 1's dart.
  n = -150;
  // Once the three planned darts have landed, Record presses Esc in every frame; that ends the
  // match, and PlayNormalGame returns -1.
  EXPECT_EQ(PlayNormalGame(g, 501), -1);
}

}  // namespace
}  // namespace darts
