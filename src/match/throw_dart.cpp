#include "match/throw_dart.h"

#include "game.h"
#include "kit/effects.h"
#include "match/board.h"
#include "match/computer_aim.h"
#include "match/human_aim.h"
#include "match/match_scene.h"

namespace darts {

namespace {

enum ThrowState { kAim = 0, kSwing = 1, kFlight = 2, kLanded = 3, kWait = 4 };

constexpr int kKeyEsc = 27;
constexpr int kComputerWait = 50;
constexpr int kAimCell = 23;
constexpr int kLastFlightCell = 24;
constexpr int kBobFrames = 10;
// The hand's and the flight's cell points that lie on the landing point.
constexpr int kHandX = 53, kHandY = 14;
constexpr int kFlightX = 64, kFlightY = 75;

// Scores the landing point, plays its sound, leaves the dart in the board
// (or bouncing off it) and floats the points up.
int Land(Game& g, int player, int x, int y) {
  const int r = ScoreAt(g, x, y);
  if (r == -1) {
    PlaySoundOnce(g, g.shell.HitWireSound);
    AddBoardDart(g, static_cast<float>(x), static_cast<float>(y), 1, player);
  } else {
    PlaySoundOnce(g, g.shell.HitBoardSound);
    AddBoardDart(g, static_cast<float>(x), static_cast<float>(y), 0, player);
    if (r > 0) AddScorePopup(g, x, y, r);
  }
  return r;
}

}  // namespace

int ThrowDart(Game& g, int player) {
  Runtime& rt = g.rt;
  const tGamePlayer& thrower = *g.match.GamePlayers[player];
  const bool computer = thrower.skill != 0;

  int state = computer ? kWait : kAim;
  int waitCounter = kComputerWait;
  int x = 0, y = 0;
  int cell = kAimCell;
  int bob = 0;
  int bobTimer = kBobFrames;
  bool bobRising = true;
  int result = 0;
  bool finished = false;

  // Hits left over from before the throw (an announcement, say) are dropped.
  rt.ResetKeyboard();
  rt.ResetMouseButtons();

  while (!finished) {
    DrawMatchScene(g, player);
    switch (state) {
      case kWait:
        // The computer's hand is not seen while it waits.
        if (--waitCounter < 1) state = kAim;
        break;
      case kAim:
        if (computer) {
          ChooseComputerAim(g, player);
          x = g.match.ComputerAimX;
          y = g.match.ComputerAimY;
          state = kSwing;
        } else {
          UpdateHumanAim(g);
          x = TruncateToInt(g.match.AimX);
          y = TruncateToInt(g.match.AimY);
          if (ThrowPressed(g) != 0) state = kSwing;
        }
        rt.DrawPicture(thrower.dartAnim, x - kHandX, y - kHandY, cell - bob);
        rt.DrawPicture(thrower.handAnim, x - kHandX, y - kHandY, cell - bob);
        // The bob runs 0 up to 5 and back down, one step every 10 frames.
        if (--bobTimer < 1) {
          bobTimer = kBobFrames;
          if (bobRising) {
            if (++bob > 4) bobRising = false;
          } else {
            if (--bob < 1) bobRising = true;
          }
        }
        break;
      case kSwing:
        // Starts from cell 22 whatever the bob showed; cell 0 is drawn twice.
        if (cell > 0) {
          --cell;
        } else {
          state = kFlight;
          cell = 0;
        }
        rt.DrawPicture(thrower.dartAnim, x - kHandX, y - kHandY, cell);
        rt.DrawPicture(thrower.handAnim, x - kHandX, y - kHandY, cell);
        break;
      case kFlight:
        if (++cell > kLastFlightCell) {
          cell = kLastFlightCell;
          result = Land(g, player, x, y);
          state = kLanded;
        }
        rt.DrawPicture(thrower.flightAnim, x - kFlightX, y - kFlightY, cell);
        break;
      case kLanded:
        // The board-dart list now draws the dart at the same cell and place.
        finished = true;
        break;
    }
    // Esc counts in every state, after that state's step: a dart that has
    // landed stays in the board.
    if (rt.TakeKeyHits(kKeyEsc) != 0) {
      finished = true;
      result = -2;
    }
    rt.PresentFrame(-1);
    FlushMemory(g);
  }
  return result;
}

}  // namespace darts
