#pragma once

namespace darts {

struct Game;

// The game-options screen: entrant count, dartboard, game type and the
// player list, each player editable in the player-options dialog. Edits
// GameOptions in place; 1 for Play, 0 for Cancel (Esc counts as Cancel).
// Leaves no widgets behind and drops pending keys, not clicks.
int RunGameOptionsScreen(Game& g);

// Appends the screen's 14 hotspots and 2 buttons, the eight player
// hotspots disabled.
void BuildGameOptionsWidgets(Game& g);

// Draws row `row` of the player list: label, name, skill, hand and dart of
// that slot; nothing for a row at or beyond the entrant count.
void DrawPlayerRow(Game& g, int row);

}  // namespace darts
