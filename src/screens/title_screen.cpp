/*
 * Sets up the music, pictures, mini boards and two buttons, loops until a choice is made, then
 * takes down what it put into shared state. Each frame is painted from back to front, with the
 * pointer last so that it lies on top. Input is read after the frame is presented, and result
 * stays -1 until a button or Esc sets it. Blend mode and draw scale affect whatever is drawn next,
 * so the code here resets them after use.
 */
#include "screens/title_screen.h"

#include <memory>

#include "game.h"
#include "kit/effects.h"
#include "kit/widgets.h"

namespace darts {

namespace {

constexpr char16_t kTune[] = u"incbin::incbins\\general\\ditty.wav";
constexpr char16_t kBackground[] = u"incbin::incbins\\general\\titlescreen.png";
constexpr char16_t kLogo[] = u"incbin::incbins\\English\\title.png";
constexpr char16_t kPlayStrip[] = u"incbin::incbins\\English\\icon-title-play.png";
constexpr char16_t kExitStrip[] = u"incbin::incbins\\English\\icon-title-exit.png";

constexpr int kLoops = 1;
constexpr int kButtonSize = 200;
constexpr int kButtonCells = 12;

// One frame of the breathing logo: the phase steps a degree a frame and the
// logo swells across and along in turn about its fixed centre.
void DrawBreathingLogo(Game& g, const tImage& logo, float& phase) {
  Runtime& rt = g.rt;
  // The phase belongs to the caller and carries over between frames; 359 + 1 wraps to 0, so a full
  // cycle takes 360 frames.
  phase = static_cast<float>(RealRemainder(phase + 1, 360));
  // Both factors stay between 0.9 and 1.1, a quarter turn apart: phase 0 gives 1.0 by 1.1, phase
  // 90 gives 1.1 by 1.0.
  const double sx = 1 + SineDeg(phase) / 10;
  const double sy = 1 + CosineDeg(phase) / 10;
  rt.SetDrawScale(static_cast<float>(sx), static_cast<float>(sy));
  const int blend = rt.GetBlendMode();
  rt.SetBlendMode(kBlendAlpha);
  rt.SetDrawAlpha(1.0f);
  rt.DrawPicture(logo, static_cast<float>(rt.GetScreenWidth() / 2),
                 static_cast<float>(rt.GetPictureHeight(logo) / 2), 0);
  rt.SetBlendMode(blend);
  // Buttons are drawn and hit-tested at the scale in force.
  rt.SetDrawScale(1, 1);
}

}  // namespace

int RunTitleScreen(Game& g) {
  Runtime& rt = g.rt;
  KitState& kit = g.kit;

  float phase = 0;
  const tChannel music = rt.ReserveChannel();
  const tSound tune = rt.LoadSoundClip(kTune, kLoops);
  if (g.shell.SoundEnabled != 0) rt.PlaySoundClip(tune, music);
  const tImage background = rt.LoadPicture(kBackground, kPictureDefault);
  rt.CentrePictureHandle(background);
  const tImage logo = rt.LoadPicture(kLogo, kPictureDefault);
  rt.CentrePictureHandle(logo);
  // Every slot must be filled before the loop, which calls Update on each without a null test.
  for (auto& board : kit.MiniBoards) {
    board = std::make_unique<tMiniBoard>(g);
    FlushMemory(g);
  }
  AddButton(g, u"Play", 50, 390, kButtonSize, kButtonSize, kPlayStrip, kButtonCells, 1, 0);
  // 800 - 200 - 50 = 550 leaves the same margin of 50 on the right as Play has on the left.
  AddButton(g, u"Exit", 800 - kButtonSize - 50, 390, kButtonSize, kButtonSize, kExitStrip,
            kButtonCells, 1, 0);

  int result = -1;
  while (result == -1) {
    rt.SetDrawColour(255, 255, 255);
    // Covers the whole screen, so the last frame needs no clearing.
    rt.DrawPicture(background, static_cast<float>(rt.GetScreenWidth() / 2),
                   static_cast<float>(rt.GetScreenHeight() / 2), 0);

    const int blend = rt.GetBlendMode();
    rt.SetBlendMode(kBlendLight);
    rt.SetDrawAlpha(0.4f);
    for (auto& board : kit.MiniBoards) board->Update();
    rt.SetDrawAlpha(1.0f);
    rt.SetBlendMode(blend);

    UpdateParticles(g);
    DrawBreathingLogo(g, logo, phase);

    const int pointerX = rt.GetPointerX();
    const int pointerY = rt.GetPointerY();
    DrawWidgets(g);
    rt.DrawPicture(g.shell.MouseImage, static_cast<float>(pointerX), static_cast<float>(pointerY),
                   0);

    rt.PresentFrame(-1);
    FlushMemory(g);

    if (rt.TakeButtonHits(kButtonLeft) != 0) {
      if (ButtonUnderMouse(g, u"Exit") != 0) result = 0;
      if (ButtonUnderMouse(g, u"Play") != 0) result = 1;
    }
    // Tested last: Esc overrides a click of the same frame.
    if (rt.TakeKeyHits(kKeyEscape) != 0) result = 0;
  }

  RemoveAllButtons(g);
  ClearParticles(g);
  for (auto& board : kit.MiniBoards) board.reset();
  // The tune was loaded to loop, so without this it would play on into the next screen.
  rt.StopChannelPlayback(music);
  FlushMemory(g);
  return result;
}

}  // namespace darts
