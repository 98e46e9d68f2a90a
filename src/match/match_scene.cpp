#include "match/match_scene.h"

#include "game.h"
#include "kit/effects.h"
#include "kit/glow_text.h"

namespace darts {

namespace {

constexpr int kAnnouncementFrames = 150;
constexpr int kScoreboardChars = 8;
constexpr int kAnnouncementChars = 10;

// Where one panel draws its items.
struct PanelLayout {
  int textX;    // name and skill
  int numberX;  // points remaining
  int dartX;
  int dartY0;  // first dart row; the rows are 34 pixels apart
};

constexpr PanelLayout kLeftPanel{18, 12, 30, 255};
// The right panel's dart rows lie one pixel lower than the left's.
constexpr PanelLayout kRightPanel{632, 656, 701, 256};

// The last three characters of "000" and the value: 7 shows "007".
Text ThreeDigits(int value) { return TakeRightText(JoinText(u"000", IntToText(value)), 3); }

void DrawPanel(Game& g, const PanelLayout& at, const tGamePlayer& player, int remaining,
               int brightness, const int darts[3]) {
  Runtime& rt = g.rt;
  const int b = brightness;
  rt.SetDrawColour(b, b, b);
  DrawGlowText(g, TakeLeftText(player.name, kScoreboardChars), at.textX, 17, 0);
  const std::vector<Text>& skills = g.shell.SkillNames;
  const Text skill = player.skill >= 0 && player.skill < static_cast<int>(skills.size())
                         ? skills[static_cast<std::size_t>(player.skill)]
                         : Text();
  rt.SetDrawColour(b / 2, b, b / 2);
  DrawGlowText(g, TakeLeftText(skill, kScoreboardChars), at.textX, 51, 0);
  rt.SetDrawColour(b, b, b);
  DrawGlowNumber(g, remaining, at.numberX, 78, 3);
  for (int i = 0; i < 3; ++i) {
    DrawGlowText(g, ThreeDigits(darts[i]), at.dartX, at.dartY0 + 34 * i, 0);
  }
}

}  // namespace

void DrawMatchScene(Game& g, int current) {
  Runtime& rt = g.rt;
  rt.SetDrawColour(255, 255, 255);
  rt.DrawPicture(g.shell.DartboardBgImage, 0, 0, 0);
  const tImage& board = g.match.DartboardImage;
  rt.DrawPicture(board, rt.GetScreenWidth() / 2 - rt.GetPictureWidth(board) / 2,
                 rt.GetScreenHeight() / 2 - rt.GetPictureHeight(board) / 2, 0);
  DrawScoreboard(g, current);
  UpdateBoardDarts(g);
  UpdateParticles(g);
  UpdateMessages(g);
  UpdateScorePopups(g);
}

void DrawScoreboard(Game& g, int current) {
  Runtime& rt = g.rt;
  MatchState& m = g.match;
  const Colour kept = rt.GetDrawColour();

  const int b0 = current == 0 ? 255 : 40;
  const int b1 = current == 0 ? 40 : 255;
  // Both panels show the darts of the thrower's row; only the thrower's
  // points remaining take them off.
  const int row = current == 0 ? 0 : 1;
  const int* darts = m.DartScores[row];
  const int turn = darts[0] + darts[1] + darts[2];
  const int left = m.GamePlayers[0]->score - (current == 0 ? turn : 0);
  const int right = m.GamePlayers[1]->score - (current == 0 ? 0 : turn);

  DrawPanel(g, kLeftPanel, *m.GamePlayers[0], left, b0, darts);
  DrawPanel(g, kRightPanel, *m.GamePlayers[1], right, b1, darts);

  rt.SetDrawColour(kept);
}

void ShowAnnouncement(Game& g, int current, const Text& line1, const Text& line2,
                      const Text& line3) {
  Runtime& rt = g.rt;
  int framesToShow = kAnnouncementFrames;
  bool firstFrame = true;
  while (framesToShow > 0) {
    DrawMatchScene(g, current);
    if (g.kit.MessageCount < 1) {
      // The darts were drawn unfaded in this frame and fade from the next.
      if (firstFrame) {
        FadeBoardDarts(g);
        firstFrame = false;
      }
      const tImage& box = g.shell.MessageBoxImage;
      const int bx = rt.GetScreenWidth() / 2 - rt.GetPictureWidth(box) / 2;
      const int by = rt.GetScreenHeight() / 2 - rt.GetPictureHeight(box) / 2;
      rt.DrawPicture(box, bx, by, 0);
      DrawGlowText(g, TakeLeftText(line1, kAnnouncementChars), bx + 13, by + 13, 0);
      DrawGlowText(g, TakeLeftText(line2, kAnnouncementChars), bx + 13, by + 47, 0);
      DrawGlowText(g, TakeLeftText(line3, kAnnouncementChars), bx + 13, by + 81, 0);
      --framesToShow;
    }
    rt.PresentFrame(-1);
  }
}

}  // namespace darts
