/*
 * Drives sparks, score pop-ups, board darts and messages one update at a time and reads the
 * results from the effect lists, the drawing state and the frame buffer. KitTest empties the lists
 * before each test but keeps one game for the suite, so the random numbers run on from test to
 * test. Expected random values therefore come from a second generator brought to the same state as
 * the runtime's. Fixture pictures with a single lit texel turn the place of a drawing into one
 * exact pixel.
 */
#include "kit/effects.h"

#include <gtest/gtest.h>

#include "kit/kit_test_support.h"

namespace darts {
namespace {

class Effects : public KitTest {};

// --------------------------------------------------------------- sparks

TEST_F(Effects, SparksTakeFiveDrawsEachInFieldOrder) {
  const auto before = rt().RandomDraws();
  SpawnParticles(g(), 400, 300, 0);
  EXPECT_EQ(rt().RandomDraws(), before);
  EXPECT_TRUE(g().kit.Particles->Empty());

  // Slices a copy of the generator out of the runtime before the spawn, so that both run through
  // the same sequence. Taken after it, the copy would start 100 draws late.
  Chance expect = static_cast<const Chance&>(rt());
  SpawnParticles(g(), 400, 300, 20);
  EXPECT_EQ(rt().RandomDraws(), before + 100);
  ASSERT_EQ(g().kit.Particles->Count(), 20u);
  // The copy is drawn from in list order, so this holds only if sparks are listed as they were
  // made and each takes vx, vy, red, green, blue in that order.
  g().kit.Particles->Walk([&](tParticle& p) {
    EXPECT_EQ(p.vx, static_cast<float>(expect.PickRandomReal(-6, 6)));
    EXPECT_EQ(p.vy, static_cast<float>(expect.PickRandomReal(-15, -5)));
    EXPECT_EQ(p.red, expect.PickRandomInt(1, 255));
    EXPECT_EQ(p.green, expect.PickRandomInt(1, 255));
    EXPECT_EQ(p.blue, expect.PickRandomInt(1, 255));
    EXPECT_EQ(p.x, 400.0f);
    EXPECT_EQ(p.y, 300.0f);
  });
}

// Speed grows by 0.25 before each move, so after n updates y is start + n * vy + 0.125 * n * (n +
// 1). From 300 at -15 that gives 792.75 after 146 updates and 814.5 after 147, the first value
// past 800.
TEST_F(Effects, SparkIsFirstDrawnOneStepOnAndDroppedBelowTheFixedFloor) {
  struct Case {
    float y, vy;
    int removedIn;
  };
  // The last case moves to exactly 800 first, which is kept.
  const Case cases[] = {{300, -15, 147}, {300, -5, 86}, {799, 0.75f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    SpawnParticles(g(), 400, 300, 1);
    // The pointer is good only while the spark is listed, so it is read after the first update
    // alone, which every case survives.
    tParticle* p = g().kit.Particles->First();
    p->vx = -6;
    p->y = c.y;
    p->vy = c.vy;
    p->red = 255;
    p->green = 128;
    p->blue = 0;
    int updates = 0;
    while (!g().kit.Particles->Empty() && updates < 1000) {
      ClearFrame();
      UpdateParticles(g());
      ++updates;
      if (updates == 1 && c.y == 300 && c.vy == -15) {
        EXPECT_EQ(p->x, 394.0f);
        EXPECT_EQ(p->y, 285.25f);
        // Drawn five times the picture's size about that point, tinted by
        // the spark's own colour.
        const std::uint32_t centre = Pixel(394, 285);
        EXPECT_EQ(centre & 0xFFu, 0u);
        EXPECT_GT(centre >> 16, (centre >> 8) & 0xFFu);
        EXPECT_GT((centre >> 8) & 0xFFu, 0u);
        EXPECT_NE(Pixel(394 + 30, 285), 0u);
        EXPECT_EQ(Pixel(394 + 45, 285), 0u);
      }
      if (updates == 1 && c.y == 799) {
        EXPECT_EQ(p->y, 800.0f);
      }
    }
    EXPECT_EQ(updates, c.removedIn);
  }
}

TEST_F(Effects, UpdatesLeaveTheDrawingStateAsEachPromises) {
  // None of these match the values KitTest sets, so a pass that put back a default instead of the
  // caller's state would show.
  rt().SetDrawColour(10, 20, 30);
  rt().SetDrawAlpha(0.5f);
  rt().SetDrawScale(2, 3);
  rt().SetBlendMode(kBlendAlpha);
  SpawnParticles(g(), 400, 300, 3);
  UpdateParticles(g());
  EXPECT_EQ(rt().GetDrawColour().r, 10);
  EXPECT_EQ(rt().GetDrawColour().g, 20);
  EXPECT_EQ(rt().GetDrawColour().b, 30);
  EXPECT_EQ(rt().GetDrawAlpha(), 0.5f);  // sparks never touch the alpha
  EXPECT_EQ(rt().GetDrawScale().x, 2.0f);
  EXPECT_EQ(rt().GetDrawScale().y, 3.0f);
  EXPECT_EQ(rt().GetBlendMode(), kBlendAlpha);

  // Pop-ups set alpha 1.0 even over an empty list; board darts leave it
  // alone then; messages set it and restore scale and blend mode.
  ASSERT_TRUE(g().kit.ScorePopups->Empty());
  UpdateScorePopups(g());
  EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
  rt().SetDrawAlpha(0.5f);
  UpdateBoardDarts(g());
  EXPECT_EQ(rt().GetDrawAlpha(), 0.5f);
  EXPECT_EQ(rt().GetBlendMode(), kBlendAlpha);
  rt().SetBlendMode(kBlendLight);
  UpdateMessages(g());
  EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
  EXPECT_EQ(rt().GetBlendMode(), kBlendLight);
  EXPECT_EQ(rt().GetDrawScale().x, 2.0f);
  EXPECT_EQ(rt().GetDrawScale().y, 3.0f);
}

// --------------------------------------------------------------- score pop-ups

// Digit d's cell is clear but for one opaque marker at its top-left texel.
std::uint32_t DigitMarker(int d) { return 0x100000u * static_cast<std::uint32_t>(d + 1) | 0x40; }

TEST_F(Effects, PopupWritesItsDigitsSideBySideAndFadesFromItsHundredthUpdate) {
  g().shell.DigitsImage = FixtureStrip("digits", 22, 26, 10, true, [](int c, int x, int y) {
    return x == 0 && y == 0 ? 0xFF000000u | DigitMarker(c) : 0u;
  });
  rt().SetBlendMode(kBlendLight);
  Chance expect = static_cast<const Chance&>(rt());
  AddScorePopup(g(), 100, 300, 60);
  EXPECT_EQ(g().kit.ScorePopups->First()->vx, static_cast<float>(expect.PickRandomReal(-3, 3)));
  // Equal states after one draw from the copy show that adding a pop-up took exactly one.
  EXPECT_EQ(rt().RandomState(), expect.RandomState());
  AddScorePopup(g(), 300, 300, 5);
  g().kit.ScorePopups->Walk([](tScorePopup& p) { p.vx = 0; });
  UpdateScorePopups(g());
  EXPECT_EQ(rt().GetBlendMode(), kBlendLight);
  const int row = PixelAt(300.0f - 3.0f + 0.05f);
  const std::vector<Lit> lit = LitPixels();
  ASSERT_EQ(lit.size(), 3u);
  EXPECT_EQ(lit[0].x, 100);
  EXPECT_EQ(lit[0].rgb, DigitMarker(6));
  EXPECT_EQ(lit[1].x, 122);
  EXPECT_EQ(lit[1].rgb, DigitMarker(0));
  EXPECT_EQ(lit[2].x, 300);
  EXPECT_EQ(lit[2].rgb, DigitMarker(5));
  for (const Lit& l : lit) EXPECT_EQ(l.y, row);

  // The alpha each update draws at, then the update that drops it.
  ClearScorePopups(g());
  EXPECT_TRUE(g().kit.ScorePopups->Empty());
  AddScorePopup(g(), 100, 300, 7);
  tScorePopup* p = g().kit.ScorePopups->First();
  p->vx = 0;
  int update = 0;
  while (!g().kit.ScorePopups->Empty() && update < 1000) {
    // Read before the update, which draws at this alpha and lowers it only afterwards.
    const float drawnAt = p->alpha;
    ++update;
    if (update == 150) {
      // The digits blend at the pop-up's alpha of 0.5 over a grey ground.
      rt().SetClearColour(100, 100, 100);
      rt().ClearScreen();
      UpdateScorePopups(g());
      // p->y is already the drawn height, because a pop-up moves before it is drawn. Digit 7's
      // marker is 0x800040, hence red 128 and blue 64 against the ground's 100.
      const std::uint32_t marker = Pixel(100, PixelAt(p->y));
      EXPECT_NEAR(static_cast<int>(marker >> 16), (128 + 100) / 2, 2);
      EXPECT_NEAR(static_cast<int>(marker & 0xFF), (64 + 100) / 2, 2);
      ClearFrame();
      continue;
    }
    if (update <= 100) {
      EXPECT_EQ(drawnAt, 1.0f) << update;
    }
    if (update == 101) {
      EXPECT_NEAR(drawnAt, 0.99f, 1e-6);
    }
    if (update == 200) {
      EXPECT_NEAR(drawnAt, 0.0f, 0.006);
    }
    if (update == 201) {
      EXPECT_LT(drawnAt, 0.0f);
    }
    UpdateScorePopups(g());
  }
  // The pop-up outlives its alpha, which is near 0 at update 200. Starting at -3 and gaining 0.05
  // before each move, it stands at 792.9 after 212 updates and 800.55 after 213, so the count fits
  // a fall past 800.
  EXPECT_EQ(update, 213);
}

// --------------------------------------------------------------- board darts

class BoardDarts : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Cell 24 of each flight strip: a marker at the dart's point, in a
    // colour of each player's own.
    const std::uint32_t markers[2] = {0xFFFFFFFFu, 0xFFFF0000u};
    for (int i = 0; i < 2; ++i) {
      // The marker sits at (64, 75) of the cell and the tests look for it on the landing point,
      // which ties down the offset at which a dart is drawn.
      g().match.GamePlayers[i]->flightAnim = FixtureStrip(
          "flight" + std::to_string(i), 90, 175, 25, true,
          [&, i](int c, int x, int y) { return c == 24 && x == 64 && y == 75 ? markers[i] : 0u; });
    }
  }
};

TEST_F(BoardDarts, AddingReseedsFromTheClockAndOnlyABounceDraws) {
  backend().SetClock(123456);
  const auto draws = rt().RandomDraws();
  AddBoardDart(g(), 400, 300, 0, 0);
  EXPECT_EQ(rt().RandomState(), 123456);
  EXPECT_EQ(rt().RandomDraws(), draws);

  AddBoardDart(g(), 400, 300, 1, 0);
  // A fresh generator seeded with the clock's value is enough here, because the adds leave the
  // runtime's seeded the same way and the first one drew nothing.
  Chance expect;
  expect.SeedRandom(123456);
  const tBoardDart* bounced = nullptr;
  g().kit.BoardDarts->Walk([&](tBoardDart& d) { bounced = &d; });
  EXPECT_EQ(bounced->vx, static_cast<float>(expect.PickRandomReal(-8, 8)));
  EXPECT_EQ(bounced->vy, -5.0f);
  EXPECT_EQ(bounced->alpha, 1.0f);
  EXPECT_EQ(rt().RandomDraws(), draws + 1);
}

TEST_F(BoardDarts, StuckDartStaysAndAFadedOneLastsFiftyOneUpdates) {
  AddBoardDart(g(), 400, 300, 0, 1);
  for (int i = 0; i < 5; ++i) {
    ClearFrame();
    rt().SetDrawAlpha(0.5f);
    UpdateBoardDarts(g());
    // Player 1's strip, its point on the landing point, at the dart's own
    // full opacity; a pass that drew leaves alpha 1.0 behind.
    ASSERT_EQ(LitPixels().size(), 1u);
    EXPECT_EQ(Pixel(400, 300), 0xFF0000u);
    EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
  }
  // The strip is that of the player now at the index.
  const tImage own = g().match.GamePlayers[1]->flightAnim;
  g().match.GamePlayers[1]->flightAnim = g().match.GamePlayers[0]->flightAnim;
  ClearFrame();
  UpdateBoardDarts(g());
  EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
  g().match.GamePlayers[1]->flightAnim = own;
  FadeBoardDarts(g());
  FadeBoardDarts(g());
  std::vector<std::uint32_t> drawn;
  while (!g().kit.BoardDarts->Empty() && drawn.size() < 100) {
    ClearFrame();
    UpdateBoardDarts(g());
    // The marker is pure red, so this byte is the dart's opacity times 255: 255 at first, about
    // 250 at 0.98, near 0 in the 51st update.
    drawn.push_back(Pixel(400, 300) >> 16);
  }
  ASSERT_EQ(drawn.size(), 51u);
  EXPECT_EQ(drawn[0], 255u);
  EXPECT_NEAR(drawn[1], 250, 1);
  EXPECT_LE(drawn[50], 1u);
  EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
}

TEST_F(BoardDarts, BouncedDartFallsOutInItsThirtyFirstUpdate) {
  AddBoardDart(g(), 400, 300, 1, 0);
  tBoardDart* d = g().kit.BoardDarts->First();
  d->vx = 0;
  // A second dart keeps the list from running empty, and at 51 updates of fading it outlasts the
  // bounce. First() changing then shows that the bounced dart is gone.
  AddBoardDart(g(), 500, 300, 0, 0);
  FadeBoardDarts(g());  // a bounce stays a bounce
  EXPECT_EQ(d->state, 1);
  // Height before each update: the rise of 5 shrinks by 1 a step, stops at 285 and turns into a
  // fall.
  const float heights[] = {300, 295, 291, 288, 286, 285, 285, 286, 288};
  int updates = 0;
  float lastAlpha = 0;
  while (g().kit.BoardDarts->First() == d && updates < 100) {
    if (updates < 9) {
      EXPECT_EQ(d->y, heights[updates]);
      ClearFrame();
      UpdateBoardDarts(g());
      // Drawn where its point is before it moves.
      EXPECT_NE(Pixel(400, static_cast<int>(heights[updates])), 0u) << updates;
    } else {
      lastAlpha = d->alpha;
      UpdateBoardDarts(g());
    }
    ++updates;
  }
  // The same steps give 585 after 30 updates and 610 after 31. Alpha is still about 0.4 in that
  // last update, so the fall ends the dart and not the fade.
  EXPECT_EQ(updates, 31);
  EXPECT_NEAR(lastAlpha - 0.02f, 0.38f, 0.005);
}

TEST_F(BoardDarts, NearnessCountsOnlyStuckDarts) {
  EXPECT_EQ(IsDartNear(g(), 400, 300, 5), 0);
  AddBoardDart(g(), 400, 300, 1, 0);
  AddBoardDart(g(), 400, 300, 0, 0);
  FadeBoardDarts(g());
  EXPECT_EQ(IsDartNear(g(), 400, 300, 5), 0);
  AddBoardDart(g(), 400, 300, 0, 0);
  struct Case {
    int x, y, radius, near;
  };
  // The distance must be less than the radius. (403, 304) is exactly 5 away, so radius 5 misses
  // and 6 hits; (402, 302) is about 2.8 away.
  const Case cases[] = {{402, 302, 5, 1}, {410, 310, 5, 0}, {403, 304, 5, 0}, {403, 304, 6, 1}};
  for (const Case& c : cases) EXPECT_EQ(IsDartNear(g(), c.x, c.y, c.radius), c.near) << c.x;
}

// --------------------------------------------------------------- messages

TEST_F(Effects, MessageLivesHundredTwentyOneUpdatesAndTheCountFollowsTheList) {
  g().shell.MessageImages[2] = FixtureStrip("message", 300, 150, 1, true, [](int, int x, int y) {
    return x == 150 && y == 75 ? 0xFFFFFFFFu : 0u;
  });
  // Makes the picture draw about its middle, so the marker at (150, 75) falls on the message's own
  // position.
  rt().CentrePictureHandle(g().shell.MessageImages[2]);
  AddMessage(g(), 2);
  EXPECT_EQ(g().kit.MessageCount, 1);
  rt().SetDrawScale(2, 3);
  rt().SetBlendMode(kBlendLight);
  UpdateMessages(g());
  EXPECT_EQ(rt().GetDrawScale().x, 2.0f);
  EXPECT_EQ(rt().GetDrawScale().y, 3.0f);
  EXPECT_EQ(rt().GetBlendMode(), kBlendLight);
  EXPECT_EQ(rt().GetDrawAlpha(), 1.0f);
  rt().SetDrawScale(1, 1);
  // Centred on (400, 300) at alpha 0.7, then a step right, one up, bigger.
  ASSERT_EQ(LitPixels().size(), 1u);
  EXPECT_NEAR(static_cast<int>(Pixel(400, 300) >> 16), 178, 1);
  const tMessage* m = g().kit.Messages->First();
  EXPECT_EQ(m->frame, 1);
  EXPECT_EQ(m->scale, 1.01f);
  ClearFrame();
  UpdateMessages(g());
  EXPECT_NE(Pixel(407, 299), 0u);
  // Two updates are done, so this brings the total to 120 and the next call is the 121st, which
  // drops the message.
  for (int update = 3; update <= 120; ++update) UpdateMessages(g());
  EXPECT_EQ(g().kit.MessageCount, 1);
  UpdateMessages(g());
  EXPECT_EQ(g().kit.MessageCount, 0);
  EXPECT_TRUE(g().kit.Messages->Empty());

  for (int i = 0; i < 3; ++i) AddMessage(g(), i);
  UpdateMessages(g());
  EXPECT_EQ(g().kit.MessageCount, 3);
  ClearMessages(g());
  EXPECT_EQ(g().kit.MessageCount, 0);
  EXPECT_TRUE(g().kit.Messages->Empty());
}

}  // namespace
}  // namespace darts
