#pragma once
// Board geometry and scoring: whole-pixel distances and whole-degree
// directions around the board centre (400, 300), the rings and sectors of
// the board, and the flags that tell the game types which bed was hit.

namespace darts {

struct Game;

// Whole-number part of the distance between two points; symmetric.
int DistanceInt(int x1, int y1, int x2, int y2);

// Direction of (x2, y2) seen from (x1, y1), in whole degrees 0 to 359:
// 0 straight down the screen, 90 right, 180 up, 270 left.
int AngleOf(double x1, double y1, double x2, double y2);

// Points of a dart landing at screen point (x, y): 50, 25, a single, double
// or treble of 1 to 20, 0 in the number ring, -1 on a wire or off the
// board. Sets LastHitDouble, LastHitTreble and LastHitBull for this point
// alone.
int ScoreAt(Game& g, int x, int y);

}  // namespace darts
