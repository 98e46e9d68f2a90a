#pragma once
// Program-wide state owned by the presentation kit: the four effect lists,
// the widget lists, the mini boards and the counters of the text cursors.

#include <array>
#include <memory>

#include "platform/graphics.h"
#include "platform/services.h"

namespace darts {

struct tParticle {
  float x = 0, y = 0, vx = 0, vy = 0;
  int red = 0, green = 0, blue = 0;
};

struct tScorePopup {
  float x = 0, y = 0, vx = 0, vy = 0;
  Text text;
  float age = 0;
  float alpha = 1.0f;
};

struct tBoardDart {
  int state = 0;  // 0 stuck, 1 bounced off, 2 fading in place
  float x = 0, y = 0, vx = 0, vy = 0;
  float alpha = 0;
  int player = 0;
};

struct tMessage {
  int kind = 0;
  int frame = 0;
  float scale = 0;
};

struct tButton {
  Text name;
  int x = 0, y = 0, width = 0, height = 0;
  tImage image;
  int animating = 0;
  int frames = 0;
  int frame = 0;
  int frameTimer = 0;
  int enabled = 0;
};

struct tHotspot {
  Text name;
  int x = 0, y = 0, width = 0, height = 0;
  tImage image;
  int enabled = 0;
};

struct Game;

// A falling mini dartboard of the title screen. It places itself at random
// when made, so it needs the context; Update moves and draws it once a
// frame and calls Reset once it has left the bottom of the screen.
struct tMiniBoard {
  explicit tMiniBoard(Game& g);
  virtual ~tMiniBoard() = default;
  tMiniBoard(const tMiniBoard&) = delete;
  tMiniBoard& operator=(const tMiniBoard&) = delete;

  // Moves one frame, then draws, or resets without drawing. Returns 0.
  virtual int Update();
  // Back above the top with a new column, speed and scale. Returns 0.
  virtual int Reset();

  float x = 0, y = 0, speed = 0;
  int frame = 0, frameDelay = 0, direction = 0;
  float scale = 0;

 protected:
  Game& game;
};

struct KitState {
  std::unique_ptr<List<tParticle>> Particles = MakeList<tParticle>();
  std::unique_ptr<List<tScorePopup>> ScorePopups = MakeList<tScorePopup>();
  std::unique_ptr<List<tBoardDart>> BoardDarts = MakeList<tBoardDart>();
  std::unique_ptr<List<tMessage>> Messages = MakeList<tMessage>();
  int MessageCount = 0;
  std::unique_ptr<List<tButton>> ButtonList = MakeList<tButton>();
  std::unique_ptr<List<tHotspot>> HotspotList = MakeList<tHotspot>();
  std::array<std::unique_ptr<tMiniBoard>, 20> MiniBoards;
  tImage FontImage;
  int CursorBlinkState = 1;
  int CursorBlinkTimer = 0;
  int InputCursorShade = 0;
};

}  // namespace darts
