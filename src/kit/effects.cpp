/*
 * Keeps four lists of records in g.kit. Each Update walks its list once, draws and ages the
 * records through g.rt, and hands the spent ones to the matching Remove function, which takes the
 * record off the list and calls FlushMemory. Motion is counted in calls, not in time, so speeds
 * and lifetimes depend on one update a frame. The updates put back the blend mode, and the scale
 * or colour where they change them, but those that set alpha leave it at 1. The lists are used
 * without a null check, so they must exist before the first call.
 */
#include "kit/effects.h"

#include "game.h"

namespace darts {

namespace {

// Below this y a spark or a pop-up is dropped; a fixed value, not the
// screen height, so both fall on unseen for a while.
constexpr float kEffectFloor = 800.0f;

}  // namespace

// ---------------------------------------------------------------- sparks

void SpawnParticles(Game& g, int x, int y, int count) {
  Runtime& rt = g.rt;
  for (int i = 0; i < count; ++i) {
    auto p = std::make_unique<tParticle>();
    p->vx = static_cast<float>(rt.PickRandomReal(-6, 6));
    // Negative is upwards, so each spark starts by rising.
    p->vy = static_cast<float>(rt.PickRandomReal(-15, -5));
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->red = rt.PickRandomInt(1, 255);
    p->green = rt.PickRandomInt(1, 255);
    p->blue = rt.PickRandomInt(1, 255);
    AppendToList(*g.kit.Particles, std::move(p));
  }
}

void UpdateParticles(Game& g) {
  Runtime& rt = g.rt;
  const Colour colour = rt.GetDrawColour();
  const Scale scale = rt.GetDrawScale();
  rt.SetDrawScale(5, 5);
  g.kit.Particles->Walk([&](tParticle& p) {
    // Speed changes before position, so a spark starting at vy -10 gains 0.25 a call and stops
    // rising after 40 calls.
    p.vy = p.vy + 0.25f;
    p.x = p.x + p.vx;
    p.y = p.y + p.vy;
    rt.SetDrawColour(p.red, p.green, p.blue);
    const int blend = rt.GetBlendMode();
    rt.SetBlendMode(kBlendLight);
    rt.DrawPicture(g.shell.ParticleImage, p.x, p.y, 0);
    rt.SetBlendMode(blend);
    // Removal stays the last step, since the list owns the record and p must not be touched
    // afterwards.
    if (p.y > kEffectFloor) RemoveParticle(g, &p);
  });
  rt.SetDrawColour(colour);
  rt.SetDrawScale(scale.x, scale.y);
}

void RemoveParticle(Game& g, tParticle* p) {
  RemoveFromList(*g.kit.Particles, p);
  FlushMemory(g);
}

void ClearParticles(Game& g) {
  g.kit.Particles->Walk([&](tParticle& p) { RemoveParticle(g, &p); });
}

// ---------------------------------------------------------------- score pop-ups

void AddScorePopup(Game& g, int x, int y, int value) {
  auto p = std::make_unique<tScorePopup>();
  p->x = static_cast<float>(x);
  p->y = static_cast<float>(y);
  p->vx = static_cast<float>(g.rt.PickRandomReal(-3, 3));
  // With 0.05 added a call, the pop-up rises for about 60 calls and is back at its starting height
  // after about 119.
  p->vy = -3.0f;
  p->text = IntToText(value);
  p->age = 0.0f;
  p->alpha = 1.0f;
  AppendToList(*g.kit.ScorePopups, std::move(p));
}

void UpdateScorePopups(Game& g) {
  Runtime& rt = g.rt;
  g.kit.ScorePopups->Walk([&](tScorePopup& p) {
    p.vy = p.vy + 0.05f;
    p.x = p.x + p.vx;
    p.y = p.y + p.vy;
    const int blend = rt.GetBlendMode();
    rt.SetDrawAlpha(p.alpha);
    rt.SetBlendMode(kBlendAlpha);
    const int length = static_cast<int>(p.text.size());
    for (int i = 1; i <= length; ++i) {
      // ExtractText counts from 1, and the digit itself is the cell number: 205 draws cells 2, 0
      // and 5 at offsets 0, 22 and 44.
      const int digit = TextToInt(ExtractText(p.text, i, 1));
      rt.DrawPicture(g.shell.DigitsImage, p.x + static_cast<float>(22 * (i - 1)), p.y, digit);
    }
    rt.SetBlendMode(blend);
    p.age = p.age + 0.1f;
    // Age passes 10 after about 100 calls, and fading takes about 100 more. Only the height test
    // below ends the record, not its alpha.
    if (p.age > 10.0f) p.alpha = p.alpha - 0.01f;
    if (p.y > kEffectFloor) RemoveScorePopup(g, &p);
  });
  rt.SetDrawAlpha(1.0f);
}

void RemoveScorePopup(Game& g, tScorePopup* p) {
  RemoveFromList(*g.kit.ScorePopups, p);
  FlushMemory(g);
}

void ClearScorePopups(Game& g) {
  g.kit.ScorePopups->Walk([&](tScorePopup& p) { RemoveScorePopup(g, &p); });
}

// ---------------------------------------------------------------- board darts

void AddBoardDart(Game& g, float x, float y, int state, int player) {
  Runtime& rt = g.rt;
  // This happens for stuck darts too, so random numbers drawn anywhere after a throw follow from
  // the clock at that throw.
  rt.SeedRandom(rt.ReadMillisecondClock());
  auto d = std::make_unique<tBoardDart>();
  d->state = state;
  d->x = x;
  d->y = y;
  d->alpha = 1.0f;
  d->player = player;
  if (state == 1) {
    d->vx = static_cast<float>(rt.PickRandomReal(-8, 8));
    d->vy = -5.0f;
  } else if (state == 0) {
    d->vx = 0.0f;
    d->vy = 0.0f;
  }
  AppendToList(*g.kit.BoardDarts, std::move(d));
}

namespace {

// The flight strip of the player at index, looked up at every draw; null
// for an index outside the two match players.
tImage FlightStripOf(Game& g, int player) {
  if (player < 0 || player >= static_cast<int>(g.match.GamePlayers.size())) return nullptr;
  // The dart stores an index, not a picture, so a changed flightAnim also shows on darts already
  // on the board.
  const auto& record = g.match.GamePlayers[player];
  return record ? record->flightAnim : nullptr;
}

}  // namespace

void UpdateBoardDarts(Game& g) {
  Runtime& rt = g.rt;
  const int blend = rt.GetBlendMode();
  rt.SetBlendMode(kBlendAlpha);
  g.kit.BoardDarts->Walk([&](tBoardDart& d) {
    // Cell 24 puts the dart's point 64 pixels in and 75 down.
    rt.SetDrawAlpha(d.alpha);
    // Drawing comes before moving, so a new dart is seen once exactly where it was added.
    rt.DrawPicture(FlightStripOf(g, d.player), d.x - 64.0f, d.y - 75.0f, 24);
    rt.SetDrawAlpha(1.0f);
    // A stuck dart (state 0) keeps its alpha and stays until it is faded or cleared; the other two
    // states last about 50 calls.
    if (d.state == 1 || d.state == 2) d.alpha = d.alpha - 0.02f;
    if (d.state == 1) {
      d.x = d.x + d.vx;
      d.y = d.y + d.vy;
      // Gravity follows the move here, so a bounce from vy -5 climbs 5, 4, 3, 2 and 1 pixels, 15
      // in all, and is level again after 11 calls.
      d.vy = d.vy + 1.0f;
    }
    if (d.y > static_cast<float>(rt.GetScreenHeight()) || d.alpha < 0.0f) RemoveBoardDart(g, &d);
  });
  rt.SetBlendMode(blend);
}

void RemoveBoardDart(Game& g, tBoardDart* d) {
  RemoveFromList(*g.kit.BoardDarts, d);
  FlushMemory(g);
}

void ClearBoardDarts(Game& g) {
  g.kit.BoardDarts->Walk([&](tBoardDart& d) { RemoveBoardDart(g, &d); });
}

void FadeBoardDarts(Game& g) {
  g.kit.BoardDarts->Walk([](tBoardDart& d) {
    // Bounced darts are fading already and keep their motion. A dart moved to state 2 stops
    // counting for IsDartNear at once, while it is still visible.
    if (d.state == 0) d.state = 2;
  });
}

int IsDartNear(Game& g, int x, int y, int radius) {
  int near = 0;
  g.kit.BoardDarts->Walk([&](tBoardDart& d) {
    // The walk is not cut short, so once a dart is found the remaining ones are passed over here.
    if (near || d.state != 0) return;
    // Both squares and the root drop their fractions: offsets of 3.5 and 4 give 12 + 16 = 28 and a
    // distance of 5, which is near for radius 6 but not for radius 5.
    const int a = TruncateToInt(RaisePower(AbsReal(static_cast<double>(d.x) - x), 2));
    const int b = TruncateToInt(RaisePower(AbsReal(static_cast<double>(d.y) - y), 2));
    const int distance = TruncateToInt(SquareRoot(a + b));
    if (distance < radius) near = 1;
  });
  return near;
}

// ---------------------------------------------------------------- messages

void AddMessage(Game& g, int kind) {
  auto m = std::make_unique<tMessage>();
  m->kind = kind;
  m->frame = 0;
  m->scale = 1.0f;
  AppendToList(*g.kit.Messages, std::move(m));
  g.kit.MessageCount = g.kit.MessageCount + 1;
}

void UpdateMessages(Game& g) {
  Runtime& rt = g.rt;
  const Scale scale = rt.GetDrawScale();
  const int blend = rt.GetBlendMode();
  rt.SetBlendMode(kBlendAlpha);
  rt.SetDrawAlpha(0.7f);
  g.kit.Messages->Walk([&](tMessage& m) {
    rt.SetDrawScale(m.scale, m.scale);
    // A kind outside the four pictures draws nothing but lives its frames.
    const auto& pictures = g.shell.MessageImages;
    const tImage picture =
        m.kind >= 0 && m.kind < static_cast<int>(pictures.size()) ? pictures[m.kind] : nullptr;
    // The angle is in degrees, so the picture sways 25 pixels either side of x 400 about every 22
    // frames, while y climbs one pixel a frame.
    const double x = 400 + 25 * SineDeg(16 * m.frame);
    rt.DrawPicture(picture, static_cast<float>(x), static_cast<float>(300 - m.frame), 0);
    m.frame = m.frame + 1;
    m.scale = m.scale + 0.01f;
    // Frames 0 to 120 are drawn, 121 in all, with the scale growing from 1.0 to about 2.2.
    if (m.frame > 120) RemoveMessage(g, &m);
  });
  rt.SetDrawAlpha(1.0f);
  rt.SetBlendMode(blend);
  rt.SetDrawScale(scale.x, scale.y);
}

void RemoveMessage(Game& g, tMessage* m) {
  // The count follows the list: only a record that was there lowers it.
  if (!g.kit.Messages->Remove(m)) return;
  FlushMemory(g);
  g.kit.MessageCount = g.kit.MessageCount - 1;
}

void ClearMessages(Game& g) {
  // Going through RemoveMessage, rather than emptying the list directly, brings MessageCount down
  // with it.
  g.kit.Messages->Walk([&](tMessage& m) { RemoveMessage(g, &m); });
}

}  // namespace darts
