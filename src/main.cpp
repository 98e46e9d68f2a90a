// The program's entry: starts the real runtime and runs the game.

#include <cstdio>
#include <exception>

#include "platform/sdl_backend.h"
#include "shell/run_game.h"

int main() {
  try {
    darts::Runtime rt(darts::MakeSdlBackend());
    darts::RunGame(rt);
  } catch (const darts::ProgramExit& end) {
    if (!end.text.empty()) std::fprintf(stderr, "%s\n", end.text.c_str());
    return end.status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return -1;
  } catch (...) {
    std::fprintf(stderr, "Unexpected runtime error\n");
    return -1;
  }
  return 0;
}
