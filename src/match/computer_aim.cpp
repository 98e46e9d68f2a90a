#include "match/computer_aim.h"

#include "game.h"
#include "platform/services.h"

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

// Index of the highest value not above limit among the aim points first to
// last, starting from value 1 at index 1 (when none qualifies). Of equal
// values a strict pass keeps the first index, a non-strict one the last.
int BestAimPoint(const MatchState& m, int first, int last, int limit, bool strict) {
  int best = 1;
  int index = 1;
  for (int i = first; i <= last; ++i) {
    const int v = SegmentValue(m, i);
    if ((strict ? v > best : v >= best) && v <= limit) {
      best = v;
      index = i;
    }
  }
  return index;
}

// Index of the aim point for rem points left before this dart. Each pass
// replaces what the one before it found.
int NormalGameTarget(const MatchState& m, int rem) {
  // Pass 1: the highest value not above rem, trebles before doubles before
  // singles.
  int index = BestAimPoint(m, 1, kSegmentCount, rem, true);
  // The checkout table covers 1 to 170 points; outside it pass 1 stands.
  if (rem >= 1 && rem <= 170) {
    const int want = m.CheckoutTable[rem];
    // Pass 2: the checkout target; a single beats a double or treble of
    // the same value, and a double beats a treble.
    index = BestAimPoint(m, 1, kSegmentCount, want, false);
    // Pass 3: an even finish of 40 or less goes for the double of half.
    if (rem < 41 && rem % 2 == 0) index = BestAimPoint(m, kFirstDouble, kLastDouble, want, true);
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
