#pragma once
// A started game shared by the tests of one suite, put back to an empty kit
// and a plain drawing state before each test, and small fixture pictures
// whose texels the tests choose.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game.h"
#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {

class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new HeadlessGame;
    StartUp(game_->g);
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  void SetUp() override {
    KitState& kit = g().kit;
    kit.Particles = MakeList<tParticle>();
    kit.ScorePopups = MakeList<tScorePopup>();
    kit.BoardDarts = MakeList<tBoardDart>();
    kit.Messages = MakeList<tMessage>();
    kit.MessageCount = 0;
    kit.ButtonList = MakeList<tButton>();
    kit.HotspotList = MakeList<tHotspot>();
    kit.CursorBlinkState = 1;
    kit.CursorBlinkTimer = 0;
    kit.InputCursorShade = 0;
    Runtime& r = rt();
    r.SetDrawColour(255, 255, 255);
    r.SetDrawAlpha(1.0f);
    r.SetBlendMode(kBlendMask);
    r.SetDrawScale(1, 1);
    ClearFrame();
  }

  static Game& g() { return game_->g; }
  static Runtime& rt() { return game_->rt; }
  static HeadlessBackend& backend() { return *game_->backend; }

  static void ClearFrame() {
    rt().SetClearColour(0, 0, 0);
    rt().ClearScreen();
  }
  // RGB of one frame-buffer pixel, 0xRRGGBB.
  static std::uint32_t Pixel(int x, int y) {
    PixelView v = rt().FrameBuffer();
    return v.pixels[y * v.pitch + x] & 0xFFFFFFu;
  }
  struct Lit {
    int x, y;
    std::uint32_t rgb;
  };
  // Every pixel that is not black, top to bottom, left to right.
  static std::vector<Lit> LitPixels() {
    PixelView v = rt().FrameBuffer();
    std::vector<Lit> out;
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        const std::uint32_t rgb = v.pixels[y * v.pitch + x] & 0xFFFFFFu;
        if (rgb != 0) out.push_back({x, y, rgb});
      }
    }
    return out;
  }
  // The pixel whose centre lies at or right of pos, as an unfiltered draw
  // at a fractional position places a texel.
  static int PixelAt(float pos) { return static_cast<int>(std::ceil(pos - 0.5f)); }

  // A strip of `cells` cells of w x h, side by side, each texel given by
  // texel(cell, x, y) as 0xAARRGGBB; registered under name and loaded with
  // the given flags (1 masked and unfiltered by default).
  using Texel = std::function<std::uint32_t(int cell, int x, int y)>;
  static tImage FixtureStrip(const std::string& name, int w, int h, int cells, bool withAlpha,
                             const Texel& texel, int flags = kPictureMasked) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * cells * h);
    for (int c = 0; c < cells; ++c) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) argb[y * w * cells + c * w + x] = texel(c, x, y);
      }
    }
    auto bytes = std::make_unique<std::vector<unsigned char>>();
    EncodePng(argb.data(), w * cells, h, w * cells, withAlpha, bytes.get());
    const Text key = FromLatin1("fixtures\\" + name);
    rt().RegisterEmbeddedFile(key, bytes->data(), bytes->size());
    Blocks().push_back(std::move(bytes));
    return rt().LoadPictureStrip(JoinText(u"incbin::", key), w, h, 0, cells, flags);
  }

 private:
  static std::vector<std::unique_ptr<std::vector<unsigned char>>>& Blocks() {
    static std::vector<std::unique_ptr<std::vector<unsigned char>>> blocks;
    return blocks;
  }
  static inline HeadlessGame* game_ = nullptr;
};

}  // namespace darts
