#pragma once
// Program-wide state owned by match play: the two match players, the
// per-turn dart scores, the bracket, the aim state and the board's tables.

#include <array>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/services.h"

namespace darts {

// One of the two players of the running match.
struct tGamePlayer {
  Text name;
  int score = 0;
  int skill = 0;
  int hand = 0;
  int dart = 0;
  tImage handAnim;
  tImage dartAnim;
  tImage flightAnim;
};

// One aim point of the board.
struct tSegment {
  int radius = 0;
  int angle = 0;
  int value = 0;
};

struct MatchState {
  // Index 0 throws first and owns the left panel; refilled every match.
  std::array<std::unique_ptr<tGamePlayer>, 2> GamePlayers;
  // Points of each dart of the turn in progress, [player][dart].
  int DartScores[2][3] = {};
  int Bracket[4][8] = {};
  tImage DartboardImage;

  std::vector<int> CheckoutTable;                      // 171 entries
  std::vector<int> SkillSpread;                        // 9 entries
  std::array<std::unique_ptr<tSegment>, 63> Segments;  // slot 0 stays null

  // What the last ScoreAt hit: a double or the bull, a treble, the bull.
  int LastHitDouble = 0;
  int LastHitTreble = 0;
  int LastHitBull = 0;

  // Landing point of the last computer dart.
  int ComputerAimX = 0;
  int ComputerAimY = 0;
  // The aim point and its velocity in pixels per frame (never reset).
  float AimX = 0;
  float AimY = 0;
  float AimVelX = 0;
  float AimVelY = 0;
  static constexpr int AimMaxSpeed = 6;
  // Pointer motion measured by the last ReadMouseDelta.
  int MouseDX = 0;
  int MouseDY = 0;
};

}  // namespace darts
