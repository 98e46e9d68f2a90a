#include "shell/splash.h"

#include "game.h"

namespace darts {

int ShowPublisherSplash(Game& g) {
  Runtime& rt = g.rt;
  tImage logo = rt.LoadPicture(u"incbin::incbins\\pelmaroc.png", kPictureDefault);
  rt.SetClearColour(255, 255, 255);
  rt.ClearScreen();
  rt.CentrePictureHandle(logo);
  const int saved = rt.GetBlendMode();
  rt.SetBlendMode(kBlendAlpha);

  for (int n = 115; n >= 15; --n) {
    rt.SetDrawColour(255, 255, 255);
    const float scale = static_cast<float>(n) * 0.1f;  // 11.5 down to 1.5
    rt.SetDrawScale(scale, scale);
    rt.SetDrawAlpha(1.0f - 0.01f * static_cast<float>(n - 15));  // 0 up to 1
    rt.DrawPicture(logo, static_cast<float>(rt.GetScreenWidth() / 2),
                   static_cast<float>(rt.GetScreenHeight() / 2), 0);
    rt.SetDrawScale(1, 1);
    rt.PresentFrame(-1);
    rt.ClearScreen();
  }

  // The last frame, the logo whole and opaque, stays up for a second: the
  // one wait of the game measured in milliseconds.
  rt.SleepMilliseconds(1000);

  for (int i = 0; i < 2; ++i) {
    rt.SetClearColour(0, 0, 0);
    rt.SetDrawColour(255, 255, 255);
    rt.ClearScreen();
    rt.PresentFrame(-1);
  }

  rt.SetBlendMode(saved);
  logo.reset();
  rt.CollectGarbage();
  return 0;
}

void ShowLoadingPicture(Game& g) {
  Runtime& rt = g.rt;
  tImage& picture = g.shell.LoadingImage;
  picture = rt.LoadPicture(u"incbin::incbins\\English\\loading.png", kPictureDefault);
  rt.ClearScreen();
  // Every half truncates: a 433 x 161 picture lands at (184, 220).
  const int x = rt.GetScreenWidth() / 2 - rt.GetPictureWidth(picture) / 2;
  const int y = rt.GetScreenHeight() / 2 - rt.GetPictureHeight(picture) / 2;
  rt.DrawPicture(picture, static_cast<float>(x), static_cast<float>(y), 0);
  rt.PresentFrame(-1);
}

}  // namespace darts
