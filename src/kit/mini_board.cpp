#include "game.h"

namespace darts {

// The four draws, in this order: column, height, speed, scale.
tMiniBoard::tMiniBoard(Game& g) : game(g) {
  Runtime& rt = g.rt;
  x = static_cast<float>(rt.PickRandomInt(0, rt.GetScreenWidth()));
  y = static_cast<float>(rt.PickRandomInt(-50, rt.GetScreenHeight()));
  speed = static_cast<float>(rt.PickRandomReal(1, 3));
  frame = 0;
  frameDelay = 5;
  direction = 0;
  scale = static_cast<float>(rt.PickRandomReal(0.5, 1.5));
}

// Three draws: column, speed, scale.
int tMiniBoard::Reset() {
  Runtime& rt = game.rt;
  x = static_cast<float>(rt.PickRandomInt(0, rt.GetScreenWidth()));
  y = -50.0f;
  speed = static_cast<float>(rt.PickRandomReal(1, 3));
  frame = 0;
  frameDelay = 5;
  direction = 0;
  scale = static_cast<float>(rt.PickRandomReal(0.5, 1.5));
  return 0;
}

int tMiniBoard::Update() {
  Runtime& rt = game.rt;
  y = y + speed;
  if (y > static_cast<float>(rt.GetScreenHeight())) {
    Reset();
    return 0;
  }
  frameDelay -= 1;
  if (frameDelay < 1) {
    frameDelay = 5;
    // Swivel forth to cell 15 and back to cell 0; each end cell is held
    // for one extra step.
    if (direction == 0) {
      frame += 1;
      if (frame >= 16) {
        frame = 15;
        direction = 1;
      }
    } else {
      frame -= 1;
      if (frame < 0) {
        frame = 0;
        direction = 0;
      }
    }
  }
  rt.SetDrawScale(scale, scale);
  rt.DrawPicture(game.shell.MiniBoardImage, x, y, frame);
  rt.SetDrawScale(1, 1);
  return 0;
}

}  // namespace darts
