#pragma once

#include <functional>

#include "platform/embedded.h"
#include "platform/runtime.h"

namespace darts {

struct Game;

// The program's main body: start-up, main loop and exit. Never returns; it
// ends the program through ExitProgram or RaiseFatalError.
[[noreturn]] void RunGame(Runtime& rt);

// Start-up, each phase complete before the next:
void StartUp(Game& g);
// registers every resource of the table (ended by a null name) once;
void RegisterResources(Game& g, const EmbeddedResource* table);
// seeds the generator and makes the empty interface-text table;
void PrepareRuntime(Game& g);
// opens the screen, sets the mask colour of the splash pictures, hides the
// pointer, loads the text, shows the splash and the loading picture (the
// last frame presented before the title screen);
void ShowOpeningScreens(Game& g);
// reseeds the generator, sets the mask colour of every later picture and
// builds every program-wide list, picture, sound, table and record.
void BuildProgramState(Game& g);

// The three screens the main loop runs; tests put their own in.
struct MainLoopScreens {
  std::function<int(Game&)> title;       // 1 Play, 0 Exit
  std::function<int(Game&)> options;     // 1 Play, 0 Cancel
  std::function<int(Game&)> tournament;  // result unused
};
MainLoopScreens GameScreens();

// Title, then options, then tournament, back to the title; returns when
// the title screen answers Exit.
void RunMainLoop(Game& g, const MainLoopScreens& screens);

// RunGame's body on a context the caller owns, so that a test can look at
// the state once ProgramExit has been thrown. RunGame passes GameScreens().
[[noreturn]] void RunGameWith(Game& g, const MainLoopScreens& screens);

}  // namespace darts
