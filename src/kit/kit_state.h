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

// A falling mini dartboard of the title screen.
struct tMiniBoard {
  float x = 0, y = 0, speed = 0;
  int frame = 0, frameDelay = 0, direction = 0;
  float scale = 0;
  virtual ~tMiniBoard() = default;
};

struct KitState {
  std::unique_ptr<List<tParticle>> Particles;
  std::unique_ptr<List<tScorePopup>> ScorePopups;
  std::unique_ptr<List<tBoardDart>> BoardDarts;
  std::unique_ptr<List<tMessage>> Messages;
  int MessageCount = 0;
  std::unique_ptr<List<tButton>> ButtonList;
  std::unique_ptr<List<tHotspot>> HotspotList;
  std::array<std::unique_ptr<tMiniBoard>, 20> MiniBoards;
  tImage FontImage;
  int CursorBlinkState = 1;
  int CursorBlinkTimer = 0;
  int InputCursorShade = 0;
};

}  // namespace darts
