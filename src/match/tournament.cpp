#include "match/tournament.h"

namespace darts {

// Temporary stand-in until the tournament exists: returns at once and
// presents no frame.
int RunTournament(Game&) { return 0; }

}  // namespace darts
