#pragma once
// The four effect lists advanced and drawn once a frame: sparks, score
// pop-ups, darts in and off the board and the message pictures. Each list
// owns its records, appends at the end and is walked front to back; a walk
// may remove the record in hand.

#include "platform/services.h"

namespace darts {

struct Game;
struct tParticle;
struct tScorePopup;
struct tBoardDart;
struct tMessage;

// ---- sparks
// Adds count sparks at (x, y); five random draws a spark.
void SpawnParticles(Game& g, int x, int y, int count);
// Moves, draws and drops (below y = 800) every spark.
void UpdateParticles(Game& g);
void RemoveParticle(Game& g, tParticle* p);
void ClearParticles(Game& g);

// ---- score pop-ups
// A pop-up of value's digits with its first digit's top-left at (x, y).
void AddScorePopup(Game& g, int x, int y, int value);
void UpdateScorePopups(Game& g);
void RemoveScorePopup(Game& g, tScorePopup* p);
void ClearScorePopups(Game& g);

// ---- board darts
// Reseeds the generator, then adds a dart with its point at (x, y): state 0
// stuck, 1 bounced off; player indexes GamePlayers.
void AddBoardDart(Game& g, float x, float y, int state, int player);
void UpdateBoardDarts(Game& g);
void RemoveBoardDart(Game& g, tBoardDart* d);
void ClearBoardDarts(Game& g);
// Starts every stuck dart fading in place.
void FadeBoardDarts(Game& g);
// 1 when a stuck dart's point lies less than radius from (x, y).
int IsDartNear(Game& g, int x, int y, int radius);

// ---- message pictures (0 bullseye, 1 bust, 2 180, 3 doh)
void AddMessage(Game& g, int kind);
void UpdateMessages(Game& g);
void RemoveMessage(Game& g, tMessage* m);
void ClearMessages(Game& g);

}  // namespace darts
