/*
 * Checks how a tMiniBoard is made, swivels and starts over, through its fields and its drawn
 * pixels. Place, speed and scale come from the game's random numbers, so a copy of the generator
 * predicts them, and tests that need a known path overwrite the fields after construction.
 * CountingBoard steps in at the virtual Reset to show whether Update restarted the board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/kit_test_support.h"

namespace darts {
namespace {

class MiniBoard : public KitTest {};

// Counts the virtual Reset calls that Update makes.
struct CountingBoard : tMiniBoard {
  explicit CountingBoard(Game& g) : tMiniBoard(g) {}
  int Reset() override {
    ++resets;
    return tMiniBoard::Reset();
  }
  int resets = 0;
};

TEST_F(MiniBoard, MadeWithFourDrawsAndResetWithThree) {
  Chance expect = static_cast<const Chance&>(rt());
  const auto draws = rt().RandomDraws();
  tMiniBoard board(g());
  EXPECT_EQ(rt().RandomDraws(), draws + 4);
  EXPECT_EQ(board.x, static_cast<float>(expect.PickRandomInt(0, 800)));
  EXPECT_EQ(board.y, static_cast<float>(expect.PickRandomInt(-50, 600)));
  EXPECT_EQ(board.speed, static_cast<float>(expect.PickRandomReal(1, 3)));
  EXPECT_EQ(board.scale, static_cast<float>(expect.PickRandomReal(0.5, 1.5)));
  EXPECT_EQ(board.frame, 0);
  EXPECT_EQ(board.frameDelay, 5);
  EXPECT_EQ(board.direction, 0);

  board.frame = 7;
  board.direction = 1;
  board.frameDelay = 2;
  EXPECT_EQ(board.Reset(), 0);
  EXPECT_EQ(rt().RandomDraws(), draws + 7);
  // The copy runs on from its fourth draw. This time y takes none, so speed is the second draw and
  // not the third.
  EXPECT_EQ(board.x, static_cast<float>(expect.PickRandomInt(0, 800)));
  EXPECT_EQ(board.y, -50.0f);
  EXPECT_EQ(board.speed, static_cast<float>(expect.PickRandomReal(1, 3)));
  EXPECT_EQ(board.scale, static_cast<float>(expect.PickRandomReal(0.5, 1.5)));
  EXPECT_EQ(board.frame, 0);
  EXPECT_EQ(board.frameDelay, 5);
  EXPECT_EQ(board.direction, 0);
}

TEST_F(MiniBoard, SwivelsForthAndBackHoldingTheEndCells) {
  CountingBoard board(g());
  // Fixed so that the 169 updates end at 119; a random start could pass the bottom and reset the
  // swivel midway.
  board.y = -50;
  board.speed = 1;
  std::vector<int> cells;
  for (int i = 0; i < 4 + 14 * 5 + 10 + 14 * 5 + 10 + 5; ++i) {
    board.Update();
    cells.push_back(board.frame);
  }
  // The cell first changes in the fifth update, hence four zeros. Cells 1 to 14 then stay 5
  // updates each, and the ends 15 and 0 stay ten.
  std::vector<int> expect(4, 0);
  for (int c = 1; c <= 14; ++c) expect.insert(expect.end(), 5, c);
  expect.insert(expect.end(), 10, 15);
  for (int c = 14; c >= 1; --c) expect.insert(expect.end(), 5, c);
  expect.insert(expect.end(), 10, 0);
  expect.insert(expect.end(), 5, 1);
  EXPECT_EQ(cells, expect);
  EXPECT_EQ(board.resets, 0);
}

TEST_F(MiniBoard, ResetsOnlyOnceBelowTheBottomAndThenDrawsNothing) {
  g().shell.MiniBoardImage =
      FixtureStrip("miniboard", 48, 48, 16, true, [](int, int, int) { return 0xFFFFFFFFu; });
  CountingBoard board(g());
  board.x = 100;
  board.y = 598;
  board.speed = 2;
  board.scale = 0.5f;
  // Update leaves the scale at 1 after drawing, which is the only sign of a draw that falls below
  // the screen.
  rt().SetDrawScale(2, 2);
  board.Update();  // at exactly 600: drawn, below the visible rows
  EXPECT_EQ(board.resets, 0);
  EXPECT_EQ(rt().GetDrawScale().x, 1.0f);
  EXPECT_EQ(rt().GetDrawScale().y, 1.0f);

  // Drawn from its top-left corner at its scale.
  board.y = 100 - board.speed;
  ClearFrame();
  board.Update();
  // Update moves before it draws, so the board lands at exactly 100, and 48 texels at half size
  // cover 100 to 123.
  EXPECT_EQ(Pixel(100, 100), 0xFFFFFFu);
  EXPECT_EQ(Pixel(123, 123), 0xFFFFFFu);
  EXPECT_EQ(Pixel(124, 100), 0u);
  EXPECT_EQ(Pixel(100, 124), 0u);

  board.y = 599;
  board.frame = 9;
  const auto draws = rt().RandomDraws();
  rt().SetDrawScale(2, 2);
  ClearFrame();
  board.Update();
  EXPECT_EQ(board.resets, 1);
  EXPECT_EQ(rt().RandomDraws(), draws + 3);
  EXPECT_EQ(board.y, -50.0f);
  EXPECT_EQ(board.frame, 0);
  // A small board at -50 would be out of view anyway, so the untouched scale below is the firmer
  // proof.
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(rt().GetDrawScale().x, 2.0f);  // nothing drawn, nothing set
}

}  // namespace
}  // namespace darts
