#pragma once

namespace darts {

struct Game;

// The knock-out tournament of GameOptions, run to its end or until the user
// aborts it. The main loop does not use the result.
int RunTournament(Game& g);

}  // namespace darts
