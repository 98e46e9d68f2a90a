#pragma once
// A game context on the headless back end, with the back end kept at hand
// to refuse modes, watch frames and read the pointer.

#include <memory>

#include "platform/headless.h"
#include "game.h"

namespace darts {

struct HeadlessGame {
  HeadlessGame() : HeadlessGame(std::make_unique<HeadlessBackend>()) {}

  HeadlessBackend* backend;
  Runtime rt;
  Game g;

 private:
  explicit HeadlessGame(std::unique_ptr<HeadlessBackend> made)
      : backend(made.get()), rt(std::move(made)), g(rt) {}
};

}  // namespace darts
