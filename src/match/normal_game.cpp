#include "game.h"
#include "kit/effects.h"
#include "match/game_types.h"
#include "match/match_players.h"
#include "match/match_scene.h"
#include "match/throw_dart.h"

namespace darts {

namespace {

constexpr int kBullseyePicture = 0;
constexpr int kBustPicture = 1;
constexpr int k180Picture = 2;
constexpr int kDohPicture = 3;

// Applause for a turn's total, then the next thrower's box while the
// scoreboard still shows this turn; only then is the turn taken off.
void EndTurn(Game& g, int current, int turnTotal) {
  if (turnTotal == 180) {
    AddMessage(g, k180Picture);
    PlaySoundOnce(g, g.shell.BigCheerSound);
  } else if (turnTotal >= 140) {
    PlaySoundOnce(g, g.shell.BigApplauseSound);
  } else if (turnTotal >= 100) {
    PlaySoundOnce(g, g.shell.ApplauseSound);
  }
  AnnounceNextThrower(g, current, (current + 1) % 2);
  ClearDartScores(g);
  g.match.GamePlayers[current]->score -= turnTotal;
}

}  // namespace

void AnnounceNextThrower(Game& g, int current, int next) {
  ShowAnnouncement(g, current, g.match.GamePlayers[next]->name, u"To Throw", u"GET READY");
}

void AnnounceWinner(Game& g, int winner) {
  PlaySoundOnce(g, g.shell.ApplauseSound);
  PlaySoundOnce(g, g.shell.BigApplauseSound);
  PlaySoundOnce(g, g.shell.BigCheerSound);
  ShowAnnouncement(g, winner, u"THE WINNER", u"    IS    ", g.match.GamePlayers[winner]->name);
}

void ClearMatchEffects(Game& g) {
  ClearBoardDarts(g);
  ClearParticles(g);
  ClearScorePopups(g);
  ClearMessages(g);
}

int PlayNormalGame(Game& g, int startScore) {
  MatchState& m = g.match;
  m.GamePlayers[0]->score = startScore;
  m.GamePlayers[1]->score = startScore;
  ClearDartScores(g);

  // score holds the points at the start of the turn; the turn's darts
  // stand in DartScores until the turn ends.
  int dartIndex = 0;
  int turnTotal = 0;
  int current = 0;
  int winner = -1;
  bool gameOver = false;
  AnnounceNextThrower(g, 0, 0);

  while (!gameOver) {
    bool turnOver = false;
    bool counted = false;
    const int r = ThrowDart(g, current);
    if (r == -2) {
      gameOver = true;
    } else if (r <= 0) {
      m.DartScores[current][dartIndex] = 0;
      counted = true;
      AddMessage(g, kDohPicture);
    } else {
      turnTotal += r;
      const int remaining = m.GamePlayers[current]->score - turnTotal;
      bool bust = false;
      if (remaining < 0 || remaining == 1) {
        bust = true;
      } else if (remaining == 0) {
        if (m.LastHitDouble != 0) {
          // The winning dart stays out of the turn: no entry, no score change.
          winner = current;
          gameOver = true;
          AnnounceWinner(g, current);
        } else {
          bust = true;
        }
      } else {
        m.DartScores[current][dartIndex] = r;
        if (r == 50) {
          SpawnParticles(g, 400, 300, 20);
          AddMessage(g, kBullseyePicture);
        }
        counted = true;
      }
      if (bust) {
        // The busting dart is not entered; the earlier ones stay on show
        // until the turn end clears them.
        AddMessage(g, kBustPicture);
        turnTotal = 0;
        turnOver = true;
      }
    }
    if (counted && ++dartIndex == 3) turnOver = true;
    if (turnOver) {
      EndTurn(g, current, turnTotal);
      current = (current + 1) % 2;
      turnTotal = 0;
      dartIndex = 0;
    }
  }

  ClearMatchEffects(g);
  return winner;
}

}  // namespace darts
