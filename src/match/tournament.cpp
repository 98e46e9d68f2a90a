#include "match/tournament.h"

#include <vector>

#include "game.h"
#include "kit/effects.h"
#include "kit/glow_text.h"
#include "kit/widgets.h"
#include "match/game_types.h"

namespace darts {

namespace {

constexpr char16_t kDartboardArt[] = u"incbin::incbins\\general\\dartboard";
constexpr char16_t kAmbience[] = u"incbin::incbins\\general\\pubamb01.wav";
constexpr char16_t kHandStrip[] = u"incbin::incbins\\general\\anim-hand-";
constexpr char16_t kHeldDartStrip[] = u"incbin::incbins\\general\\anim-dart-";
constexpr char16_t kFlightStrip[] = u"incbin::incbins\\general\\dart-";
constexpr char16_t kBracketPicture[] = u"incbin::incbins\\English\\tournament.png";
constexpr char16_t kPlayButton[] = u"incbin::incbins\\English\\play.png";
constexpr char16_t kCancelButton[] = u"incbin::incbins\\English\\cancel.png";
constexpr char16_t kContinueButton[] = u"incbin::incbins\\English\\continue.png";

constexpr int kLoops = 1;
constexpr int kEsc = 27;
constexpr int kLeftButton = 1;

// Where the names of each bracket column stand: the top-left corner of the
// first glyph of slot 0, the distance between slots and the slots used.
struct NameColumn {
  int x, y, step, names;
};
constexpr NameColumn kNameColumns[4] = {
    {35, 56, 64, 8}, {227, 88, 128, 4}, {419, 152, 256, 2}, {611, 280, 256, 1}};

// The last two characters of "00" and the number: 1 gives "01".
Text TwoDigits(int n) { return TakeRightText(JoinText(u"00", IntToText(n)), 2); }

Text PngName(const Text& stem, const Text& number) {
  return JoinText(JoinText(stem, number), u".png");
}

// Empties the three strip fields, releasing the strips they held.
void ReleaseStrips(tGamePlayer& gp) {
  gp.handAnim.reset();
  gp.dartAnim.reset();
  gp.flightAnim.reset();
}

// Copies entrant t into GamePlayers[p] and releases the strips of its last
// match, so the old strips are gone before the new ones are decoded.
void FillGamePlayer(Game& g, int p, const tPlayer& t) {
  tGamePlayer& gp = *g.match.GamePlayers[p];
  gp.name = t.name;
  gp.score = 0;
  gp.skill = t.skill;
  gp.hand = t.hand;
  gp.dart = t.dart;
  ReleaseStrips(gp);
  FlushMemory(g);
}

// Loads the hand, held-dart and flight strips of both match players from
// their designs. The six sheets are decoded side by side, which keeps the
// wait at the start of a match short.
void LoadMatchStrips(Game& g) {
  std::vector<PictureStripRequest> requests;
  for (const auto& gp : g.match.GamePlayers) {
    const Text handNo = TwoDigits(gp->hand + 1);
    const Text dartNo = TwoDigits(gp->dart + 1);
    requests.push_back({PngName(kHandStrip, handNo), 156, 250, 0, 24, kPictureDefault});
    requests.push_back({PngName(kHeldDartStrip, dartNo), 156, 250, 0, 24, kPictureDefault});
    requests.push_back({PngName(kFlightStrip, dartNo), 90, 175, 0, 25, kPictureDefault});
  }
  std::vector<tImage> strips = g.rt.LoadPictureStrips(requests);
  for (int p = 0; p < 2; ++p) {
    tGamePlayer& gp = *g.match.GamePlayers[p];
    gp.handAnim = std::move(strips[3 * p]);
    gp.dartAnim = std::move(strips[3 * p + 1]);
    gp.flightAnim = std::move(strips[3 * p + 2]);
  }
}

// The bracket's names, read afresh every frame. Empty slots and empty names
// draw nothing and leave the glow cursor's blink alone.
void DrawBracketNames(Game& g) {
  const tGameOptions& options = *g.shell.GameOptions;
  for (int c = 0; c < 4; ++c) {
    const NameColumn& col = kNameColumns[c];
    for (int s = 0; s < col.names; ++s) {
      const int e = g.match.Bracket[c][s];
      if (e == -1) continue;
      const Text& name = options.players[e]->name;
      if (CompareText(name, u"") == 0) continue;
      DrawGlowText(g, name, col.x, col.y + s * col.step, 0);
    }
  }
}

}  // namespace

int ShowTournamentScreen(Game& g, int isFinal) {
  Runtime& rt = g.rt;
  tImage picture = rt.LoadPicture(kBracketPicture, kPictureDefault);
  if (isFinal == 0) {
    AddButton(g, u"Play", 589, 500, 75, 75, kPlayButton, 12, 1, 0);
    AddButton(g, u"Cancel", 701, 500, 75, 75, kCancelButton, 12, 1, 0);
  } else {
    AddButton(g, u"Continue", 616, 506, 75, 75, kContinueButton, 12, 1, 0);
  }
  int done = 0;
  int result = 0;

  while (done == 0) {
    // The picture is opaque and covers the screen: no clear needed.
    rt.DrawPicture(picture, 0, 0, 0);
    DrawBracketNames(g);
    DrawWidgets(g);
    const int px = rt.GetPointerX();
    const int py = rt.GetPointerY();
    if (isFinal != 0) {
      // One spark a frame somewhere on the screen, y drawn before x.
      const int y = rt.PickRandomInt(600, 1);
      const int x = rt.PickRandomInt(800, 1);
      SpawnParticles(g, x, y, 1);
    }
    UpdateParticles(g);
    rt.DrawPicture(g.shell.MouseImage, static_cast<float>(px), static_cast<float>(py), 0);
    rt.PresentFrame(-1);

    if (rt.TakeButtonHits(kLeftButton) != 0) {
      if (ButtonUnderMouse(g, u"Play") != 0 || ButtonUnderMouse(g, u"Continue") != 0) {
        done = 1;
        result = 1;
      }
      if (ButtonUnderMouse(g, u"Cancel") != 0) {
        done = 1;
        result = 0;
      }
    }
    // Tested last, so Esc overrides a click of the same frame.
    if (rt.TakeKeyHits(kEsc) != 0) {
      done = 1;
      result = 0;
    }
  }

  RemoveAllButtons(g);
  ClearParticles(g);
  // Loaded afresh on every entry, so let it go now rather than keep one
  // bracket picture per screen shown.
  picture.reset();
  FlushMemory(g);
  rt.ResetKeyboard();
  return result;
}

int RunTournament(Game& g) {
  Runtime& rt = g.rt;
  MatchState& match = g.match;
  tGameOptions& options = *g.shell.GameOptions;

  match.DartboardImage.reset();
  FlushMemory(g);
  match.DartboardImage =
      rt.LoadPicture(PngName(kDartboardArt, IntToText(options.dartboard)), kPictureDefault);

  const tChannel channel = rt.ReserveChannel();
  tSound ambience = rt.LoadSoundClip(kAmbience, kLoops);
  if (g.shell.SoundEnabled != 0) rt.PlaySoundClip(ambience, channel);

  for (auto& column : match.Bracket) {
    for (int& slot : column) slot = -1;
  }
  // Entrants in slot order; the options screen offers only 2, 4 and 8.
  int firstColumn = 2;
  if (options.playerCount == 8) {
    firstColumn = 0;
  } else if (options.playerCount == 4) {
    firstColumn = 1;
  }
  for (int s = 0; s < 8 >> firstColumn; ++s) match.Bracket[firstColumn][s] = s;

  bool aborted = false;
  for (int c = firstColumn; c <= 2 && !aborted; ++c) {
    options.playerCount = 8 >> c;
    if (ShowTournamentScreen(g, 0) == 0) {
      aborted = true;
      break;
    }
    for (int m = 0; m < options.playerCount / 2; ++m) {
      const int a = match.Bracket[c][2 * m];
      const int b = match.Bracket[c][2 * m + 1];
      FillGamePlayer(g, 0, *options.players[a]);
      FillGamePlayer(g, 1, *options.players[b]);
      LoadMatchStrips(g);
      match.AimX = static_cast<float>(rt.GetScreenWidth() / 2);
      match.AimY = static_cast<float>(rt.GetScreenHeight() / 2);
      const int winner = options.gameType == 0 ? PlayNormalGame(g, 501) : PlayAroundTheClock(g);
      if (winner == -1) {
        aborted = true;
        break;
      }
      match.Bracket[c + 1][m] = winner == 0 ? a : b;
    }
    // Continue and Esc both lead to the end.
    if (c == 2 && !aborted) ShowTournamentScreen(g, 1);
  }

  rt.StopChannelPlayback(channel);
  ambience.reset();
  for (auto& player : match.GamePlayers) ReleaseStrips(*player);
  FlushMemory(g);
  rt.ResetKeyboard();
  return 0;
}

}  // namespace darts
