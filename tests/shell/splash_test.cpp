#include "shell/splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

struct DrawingState {
  float alpha;
  int blend;
  Colour colour;
};

// The drawing state at each present of the splash, and what it leaves.
TEST(ShowPublisherSplash, FadesInWithAlphaBlendingAndRestoresTheBlendMode) {
  for (int found : {int{kBlendMask}, int{kBlendLight}}) {
    HeadlessGame game;
    Runtime& rt = game.rt;
    rt.OpenScreen(800, 600, 32, 60, 2);
    rt.SetBlendMode(found);
    std::vector<DrawingState> frames;
    game.backend->OnPresent([&](std::int64_t, const PixelView&) {
      frames.push_back({rt.GetDrawAlpha(), rt.GetBlendMode(), rt.GetDrawColour()});
    });
    EXPECT_EQ(ShowPublisherSplash(game.g), 0);

    ASSERT_EQ(frames.size(), 103u);
    EXPECT_EQ(frames[0].alpha, 0.0f);
    EXPECT_EQ(frames[100].alpha, 1.0f);
    for (int k = 0; k < 103; ++k) {
      if (k < 101) {
        EXPECT_NEAR(frames[k].alpha, 0.01 * k, 1e-6) << "frame " << k + 1;
      }
      EXPECT_EQ(frames[k].blend, kBlendAlpha) << "frame " << k + 1;
      EXPECT_EQ(frames[k].colour.r + frames[k].colour.g + frames[k].colour.b, 3 * 255);
    }
    EXPECT_EQ(rt.GetBlendMode(), found);
    EXPECT_EQ(rt.GetDrawAlpha(), 1.0f);
    EXPECT_EQ(rt.GetDrawScale().x, 1.0f);
    EXPECT_EQ(rt.GetDrawScale().y, 1.0f);
    const Colour colour = rt.GetDrawColour();
    EXPECT_EQ(colour.r + colour.g + colour.b, 3 * 255);
  }
}

// ------------------------------------------------------------ the frames

using Frame = std::vector<std::uint32_t>;  // 800 x 600, 0x..RRGGBB

constexpr int kWidth = 800;
constexpr int kHeight = 600;

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

int CountOf(const Frame& frame, std::uint32_t rgb) {
  int count = 0;
  for (std::uint32_t pixel : frame) count += (pixel & 0xFFFFFF) == rgb;
  return count;
}

std::vector<unsigned char> PngBytes(const std::vector<std::uint32_t>& pixels, int w, int h) {
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(EncodePng(pixels.data(), w, h, w, false, &bytes));
  return bytes;
}

// An RGB picture of smooth, busy colour, so that a misplaced or misscaled
// draw shows everywhere; it holds neither mask colour.
std::vector<std::uint32_t> BusyPicture(int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto r = static_cast<std::uint32_t>(130 + 120 * std::sin(x / 4.0));
      const auto g = static_cast<std::uint32_t>(130 + 120 * std::cos(y / 3.0));
      const auto b = static_cast<std::uint32_t>(130 + 120 * std::sin((x + 2 * y) / 7.0));
      pixels[y * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return pixels;
}

// Start-up, and the frames the tests look at: the first splash frame, the
// last six (the logo small enough to fit the screen), the two black frames
// and the loading picture. With busy pictures
// the logo and the loading picture are our own, registered before the
// built-in ones (whose registration is then refused).
struct OpeningRun {
  explicit OpeningRun(bool busyPictures) {
    if (busyPictures) {
      logoBytes = PngBytes(BusyPicture(393, 201), 393, 201);
      loadingBytes = PngBytes(BusyPicture(433, 161), 433, 161);
      game.rt.RegisterEmbeddedFile(u"incbins\\pelmaroc.png", logoBytes.data(), logoBytes.size());
      game.rt.RegisterEmbeddedFile(u"incbins\\English\\loading.png", loadingBytes.data(),
                                   loadingBytes.size());
    }
    game.backend->OnPresent([this](std::int64_t number, const PixelView& view) {
      if (number != 1 && number < 96) return;
      Frame frame(static_cast<std::size_t>(kWidth) * kHeight);
      for (int y = 0; y < view.height && y < kHeight; ++y) {
        for (int x = 0; x < view.width && x < kWidth; ++x) {
          frame[y * kWidth + x] = view.pixels[y * view.pitch + x];
        }
      }
      frames[static_cast<int>(number)] = std::move(frame);
    });
    StartUp(game.g);
  }
  // A frame by its number, counted from 1.
  const Frame& Number(int number) const { return frames.at(number); }
  tImage Load(const char16_t* url) {
    game.rt.SetMaskColour(0, 144, 128);  // as when the splash loaded them
    return game.rt.LoadPicture(url, kPictureDefault);
  }

  std::vector<unsigned char> logoBytes, loadingBytes;
  HeadlessGame game;
  std::map<int, Frame> frames;
};

// One run of each kind for all the tests below.
OpeningRun& RunOf(bool busy) {
  static OpeningRun* runs[2] = {nullptr, nullptr};
  if (runs[busy] == nullptr) runs[busy] = new OpeningRun(busy);
  return *runs[busy];
}

class OpeningFrames : public ::testing::TestWithParam<bool> {
 protected:
  OpeningRun& run_ = RunOf(GetParam());
  const char* name_ = GetParam() ? "busy" : "built_in";

  void Save(const Frame& frame, const std::string& what) const {
    WritePng(std::string(DARTS_BINARY_DIR) + "/" + what + "_" + name_ + ".png", frame.data(),
             kWidth, kHeight, kWidth, false);
  }
};

TEST_P(OpeningFrames, TheFirstSplashFrameIsAllWhite) {
  ASSERT_EQ(run_.frames.size(), 10u);
  EXPECT_EQ(CountOf(run_.Number(1), 0xFFFFFF), kWidth * kHeight);
}

TEST_P(OpeningFrames, TwoBlackFramesFollowTheSplash) {
  ASSERT_EQ(run_.frames.size(), 10u);
  EXPECT_EQ(CountOf(run_.Number(102), 0x000000), kWidth * kHeight);
  EXPECT_EQ(CountOf(run_.Number(103), 0x000000), kWidth * kHeight);
}

// The last splash frame against the logo sampled at 1.5 times its size
// about its centre, put on (400, 300): pixels well outside the logo are
// white, pixels well inside match the bilinear sample closely.
TEST_P(OpeningFrames, TheLastSplashFrameShowsTheLogoAtOneAndAHalfTimesCentred) {
  ASSERT_EQ(run_.frames.size(), 10u);
  const Frame& frame = run_.Number(101);
  Save(frame, "splash_last");
  const tImage logo = run_.Load(u"incbin::incbins\\pelmaroc.png");
  ASSERT_NE(logo, nullptr);
  Runtime& rt = run_.game.rt;
  const int w = rt.GetPictureWidth(logo);
  const int h = rt.GetPictureHeight(logo);
  ASSERT_EQ(w, 393);
  ASSERT_EQ(h, 201);
  const double scale = 1.5;
  const double left = 400 - (w / 2) * scale, top = 300 - (h / 2) * scale;
  const double right = left + w * scale, bottom = top + h * scale;

  auto texel = [&](int x, int y) {
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    return rt.GetPictureTexel(logo, 0, x, y);
  };
  int inside = 0, matching = 0, outsideWrong = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const double cx = px + 0.5, cy = py + 0.5;
      const std::uint32_t seen = frame[py * kWidth + px];
      if (cx < left - 2 || cx > right + 2 || cy < top - 2 || cy > bottom + 2) {
        outsideWrong += (seen & 0xFFFFFF) != 0xFFFFFF;
        continue;
      }
      if (cx < left + 2 || cx > right - 2 || cy < top + 2 || cy > bottom - 2) continue;
      const double u = (cx - left) / scale - 0.5, v = (cy - top) / scale - 0.5;
      const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
      const double fu = u - u0, fv = v - v0;
      bool close = true;
      for (int shift : {16, 8, 0}) {
        const double expected = (1 - fv) * ((1 - fu) * Channel(texel(u0, v0), shift) +
                                            fu * Channel(texel(u0 + 1, v0), shift)) +
                                fv * ((1 - fu) * Channel(texel(u0, v0 + 1), shift) +
                                      fu * Channel(texel(u0 + 1, v0 + 1), shift));
        close = close && std::abs(Channel(seen, shift) - expected) <= 3;
      }
      ++inside;
      matching += close;
    }
  }
  EXPECT_EQ(outsideWrong, 0);
  ASSERT_GT(inside, 0);
  EXPECT_GE(matching, inside * 995 / 1000) << matching << " of " << inside;
}

// Frames 96 to 101 draw the logo at 2.0 down to 1.5 times, small enough to
// lie wholly on the screen: on white, the busy logo covers exactly the
// scaled rectangle about its centre, 0.1 smaller each frame.
TEST(ShowPublisherSplash, TheLogoShrinksByATenthEachFrame) {
  const OpeningRun& run = RunOf(true);
  for (int number = 96; number <= 101; ++number) {
    ASSERT_EQ(run.frames.count(number), 1u) << number;
    const Frame& frame = run.Number(number);
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((frame[y * kWidth + x] & 0xFFFFFF) == 0xFFFFFF) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    // Pixels whose centres fall inside the logo of 393 x 201, handle (196, 100).
    const double scale = (116 - number) * 0.1;
    const double x0 = 400 - 196 * scale, y0 = 300 - 100 * scale;
    EXPECT_NEAR(left, x0, 1) << "frame " << number;
    EXPECT_NEAR(right + 1, x0 + 393 * scale, 1) << "frame " << number;
    EXPECT_NEAR(top, y0, 1) << "frame " << number;
    EXPECT_NEAR(bottom + 1, y0 + 201 * scale, 1) << "frame " << number;
  }
}

TEST_P(OpeningFrames, TheLoadingPictureIsShownAt184x220OnBlack) {
  ASSERT_EQ(run_.frames.size(), 10u);
  const Frame& frame = run_.Number(104);
  Save(frame, "loading");
  const tImage picture = run_.Load(u"incbin::incbins\\English\\loading.png");
  ASSERT_NE(picture, nullptr);
  Runtime& rt = run_.game.rt;
  const int w = rt.GetPictureWidth(picture);
  const int h = rt.GetPictureHeight(picture);
  ASSERT_EQ(w, 433);
  ASSERT_EQ(h, 161);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool on = x >= 184 && x < 184 + w && y >= 220 && y < 220 + h;
      const std::uint32_t expected =
          on ? rt.GetPictureTexel(picture, 0, x - 184, y - 220) & 0xFFFFFF : 0;
      wrong += (frame[y * kWidth + x] & 0xFFFFFF) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, OpeningFrames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Busy" : "BuiltIn";
                         });

// Pictures loaded while the splash is up are masked by (0, 144, 128), and
// those loaded after the loading picture by (255, 0, 255).
TEST(StartUp, TheMaskColourChangesAfterTheLoadingPicture) {
  // A 2 x 1 RGB picture: one pixel of each mask colour.
  const std::vector<unsigned char> bytes =
      PngBytes({0xFF009080u, 0xFFFF00FFu}, 2, 1);

  struct Case {
    const char* what;
    bool buildState;
    std::uint32_t tealAlpha, magentaAlpha;
  };
  const Case cases[] = {{"behind the splash", false, 0, 255}, {"after start-up", true, 255, 0}};
  for (const Case& c : cases) {
    HeadlessGame game;
    game.rt.RegisterEmbeddedFile(u"two_masks.png", bytes.data(), bytes.size());
    RegisterResources(game.g, EmbeddedResources());
    PrepareRuntime(game.g);
    ShowOpeningScreens(game.g);
    if (c.buildState) BuildProgramState(game.g);
    const tImage picture = game.rt.LoadPicture(u"incbin::two_masks.png", kPictureDefault);
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_EQ(game.rt.GetPictureTexel(picture, 0, 0, 0) >> 24, c.tealAlpha) << c.what;
    EXPECT_EQ(game.rt.GetPictureTexel(picture, 0, 1, 0) >> 24, c.magentaAlpha) << c.what;
  }
}

}  // namespace
}  // namespace darts
