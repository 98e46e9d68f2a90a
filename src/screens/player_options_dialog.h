#pragma once

namespace darts {

struct Game;

// The modal dialog that edits the player in slot `index` (0 to 7) of the
// game options over a frozen picture of the screen behind it: hand, dart,
// skill level and name. "Ok" or Enter writes all four into the slot's
// record, "Cancel" or Esc writes nothing. Removes every widget when it
// opens and when it closes, and drops pending keys when it closes.
// Returns 0.
int RunPlayerOptionsDialog(Game& g, int index);

}  // namespace darts
