#include "shell/run_game.h"

#include "shell/game.h"

namespace darts {

int FlushMemory(Game& g) {
  g.rt.CollectGarbage();
  return 0;
}

// Placeholder until start-up is built: ends the program at once.
void RunGame(Runtime& rt) {
  Game g(rt);
  ExitProgram();
}

}  // namespace darts
