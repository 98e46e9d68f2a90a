#pragma once
// The one state context of the program: everything program-wide, grouped by
// the subsystem that owns it, and the runtime it runs on. RunGame creates
// it; every game function takes it as its first argument.

#include "kit/kit_state.h"
#include "match/match_state.h"
#include "platform/runtime.h"
#include "screens/screens_state.h"
#include "shell/shell_state.h"

namespace darts {

struct Game {
  explicit Game(Runtime& runtime) : rt(runtime) {}
  Runtime& rt;
  ShellState shell;
  KitState kit;
  MatchState match;
  ScreensState screens;
};

// Releases unreferenced objects at once; returns 0.
int FlushMemory(Game& g);

// Plays sound once on a free channel, while SoundEnabled is on.
void PlaySoundOnce(Game& g, const tSound& sound);

}  // namespace darts
