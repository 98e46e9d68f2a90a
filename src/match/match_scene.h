#pragma once
// One frame of a match below the caller's own layer (background, board,
// scoreboard and the effect lists), and the announcement box between turns.

#include "platform/services.h"

namespace darts {

struct Game;

// Draws background, board and scoreboard, then advances the board darts,
// sparks, message pictures and pop-ups; presents nothing.
void DrawMatchScene(Game& g, int current);
// Both scoreboard panels, player current highlighted; keeps the colour.
void DrawScoreboard(Game& g, int current);
// Waits until no message picture is showing, fades the darts in the board
// and shows the box with the three lines for 150 frames.
void ShowAnnouncement(Game& g, int current, const Text& line1, const Text& line2,
                      const Text& line3);

}  // namespace darts
