#include "match/computer_aim.h"

#include "platform/services.h"
#include "shell/game.h"

namespace darts {

namespace {

constexpr int kNormalGame = 0;
constexpr int kAroundTheClock = 1;

constexpr int kFirstDouble = 21;
constexpr int kLastDouble = 40;
constexpr int kOuterBull = 61;
constexpr int kBull = 62;
constexpr int kSegmentCount = 62;

int SegmentValue(const MatchState& m, int i) { return m.Segments[i]->value; }

// Index of the aim point for rem points left before this dart.
int NormalGameTarget(const MatchState& m, int rem) {
  // Pass 1: the highest value not above rem; of equal values the first
  // index (trebles before doubles before singles).
  int best = 1;
  int index = 1;
  for (int i = 1; i <= kSegmentCount; ++i) {
    const int v = SegmentValue(m, i);
    if (v > best && v <= rem) {
      best = v;
      index = i;
    }
  }
  // The checkout table covers 1 to 170 points; outside it pass 1 stands.
  const bool inCheckout = rem >= 1 && rem <= 170;
  // Pass 2: the checkout target; of equal values the last index, so a
  // single beats a double or treble of the same value.
  if (inCheckout) {
    const int want = m.CheckoutTable[rem];
    best = 1;
    index = 1;
    for (int i = 1; i <= kSegmentCount; ++i) {
      const int v = SegmentValue(m, i);
      if (v >= best && v <= want) {
        best = v;
        index = i;
      }
    }
  }
  // Pass 3: an even finish of 40 or less goes for the double of half.
  if (inCheckout && rem < 41 && rem % 2 == 0) {
    const int want = m.CheckoutTable[rem];
    best = 1;
    index = 1;
    for (int i = kFirstDouble; i <= kLastDouble; ++i) {
      const int v = SegmentValue(m, i);
      if (v > best && v <= want) {
        best = v;
        index = i;
      }
    }
  }
  if (rem == 50) index = kBull;
  return index;
}

// Index of the aim point for the current number: its single, or a bull.
int AroundTheClockTarget(const MatchState& m, int target) {
  int index = 1;
  for (int i = 1; i <= kSegmentCount; ++i) {
    if (SegmentValue(m, i) == target) index = i;
  }
  if (target == 25) index = kOuterBull;
  if (target == 50) index = kBull;
  return index;
}

}  // namespace

void ChooseComputerAim(Game& g, int player) {
  if (!g.shell.GameOptions) return;
  const int gameType = g.shell.GameOptions->gameType;
  if (gameType != kNormalGame && gameType != kAroundTheClock) return;

  MatchState& m = g.match;
  const tGamePlayer& thrower = *m.GamePlayers[player];
  const int skill = thrower.skill;
  const int spread = m.SkillSpread[skill];

  int index;
  if (gameType == kNormalGame) {
    // The turn's darts are taken off the score only when the turn ends.
    const int* darts = m.DartScores[player];
    index = NormalGameTarget(m, thrower.score - darts[0] - darts[1] - darts[2]);
  } else {
    index = AroundTheClockTarget(m, thrower.score);
  }

  const tSegment& aim = *m.Segments[index];
  m.AimX = static_cast<float>(SineDeg(aim.angle) * aim.radius + 400.0);
  m.AimY = static_cast<float>(CosineDeg(aim.angle) * aim.radius + 300.0);

  // Scatter: a direction e in degrees and a distance s in pixels.
  int e;
  int s;
  if (gameType == kNormalGame) {
    e = g.rt.PickRandomInt(0, 359);
    s = g.rt.PickRandomInt(0, spread) + (9 - skill);
  } else {
    const int u = g.rt.PickRandomInt(0, 359);
    const int w = g.rt.PickRandomInt(1, 4 * spread);
    e = (u + w) % 360;
    s = (g.rt.PickRandomInt(1, spread) * (9 - skill)) / 2;
  }
  m.ComputerAimX = TruncateToInt(SineDeg(e) * s + m.AimX);
  m.ComputerAimY = TruncateToInt(CosineDeg(e) * s + m.AimY);
}

}  // namespace darts
