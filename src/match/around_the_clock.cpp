#include "game.h"
#include "kit/effects.h"
#include "match/game_types.h"
#include "match/match_players.h"
#include "match/throw_dart.h"

namespace darts {

namespace {

constexpr int kDohPicture = 3;
constexpr int kOuterBull = 25;
constexpr int kBull = 50;

// Whether a dart of r points hits target t: a single of t, or either bull
// whatever t is; doubles and trebles never hit.
bool IsHit(const MatchState& m, int r, int t) {
  const bool single = m.LastHitBull != 0 || (m.LastHitDouble == 0 && m.LastHitTreble == 0);
  return single && (r == t || r == kOuterBull || r == kBull);
}

// The target after a hit: 1 to 20, then 25, then 50; 51 is the win.
int NextTarget(int t) {
  if (t == 20) return kOuterBull;
  if (t == kOuterBull) return kBull;
  if (t == kBull) return kBull + 1;
  return t + 1;
}

}  // namespace

int PlayAroundTheClock(Game& g) {
  MatchState& m = g.match;
  // score holds each player's current target; DartScores stays all 0, so
  // every dart shows "000" and the target stands as the points remaining.
  m.GamePlayers[0]->score = 1;
  m.GamePlayers[1]->score = 1;
  ClearDartScores(g);

  int current = 0;
  int dartIndex = 0;
  int winner = -1;
  bool gameOver = false;
  AnnounceNextThrower(g, 0, 0);

  while (!gameOver) {
    const int r = ThrowDart(g, current);
    bool hit = false;
    if (r == -2) break;
    tGamePlayer& thrower = *m.GamePlayers[current];
    if (r <= 0) {
      m.DartScores[current][dartIndex] = 0;
      AddMessage(g, kDohPicture);
    } else if (IsHit(m, r, thrower.score)) {
      hit = true;
      thrower.score = NextTarget(thrower.score);
      if (thrower.score > kBull) {
        winner = current;
        gameOver = true;
        AnnounceWinner(g, current);
        break;
      }
    }
    if (++dartIndex == 3) {
      // A hit with the turn's third dart earns the same player another turn.
      if (!hit) current = (current + 1) % 2;
      AnnounceNextThrower(g, current, current);
      dartIndex = 0;
      ClearDartScores(g);
    }
  }

  ClearMatchEffects(g);
  return winner;
}

}  // namespace darts
