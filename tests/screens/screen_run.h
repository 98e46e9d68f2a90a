#pragma once
// A started game on the headless back end for driving one screen at a
// time: scripts are given by the frame of the run in hand (counted from 1),
// frames can be watched, and a run that does not end in time fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {

struct ScreenRun : HeadlessGame {
  // Thrown from a present once a run has taken too many frames.
  struct TooLong {};

  ScreenRun() {
    StartUp(g);
    backend->OnPresent([this](std::int64_t frame, const PixelView& pixels) {
      const std::int64_t k = frame - base;
      if (watch) watch(k, pixels);
      if (k > limit) throw TooLong{};
    });
    Begin();
  }

  // Frames are counted from here.
  void Begin() { base = backend->Presents(); }
  std::int64_t Frames() const { return backend->Presents() - base; }
  // Runs after the k-th frame of this run has been shown: the reads of
  // that frame see what it feeds.
  void At(std::int64_t k, HeadlessBackend::Script script) {
    backend->At(base + k, std::move(script));
  }

  // Runs the screen from a fresh count; -99 when it did not end in time.
  int Run(const std::function<int(Game&)>& screen, std::int64_t maxFrames = 600) {
    limit = maxFrames;
    try {
      return screen(g);
    } catch (const TooLong&) {
      ADD_FAILURE() << "the screen did not end within " << maxFrames << " frames";
      return -99;
    }
  }

  std::int64_t base = 0;
  std::int64_t limit = 600;
  // Sees every presented frame with its number in the run.
  std::function<void(std::int64_t, const PixelView&)> watch;
};

inline HeadlessBackend::Script ClickAt(int x, int y) {
  return [x, y](Input& in) {
    in.SetPointerPosition(x, y);
    in.Click(kButtonLeft);
  };
}
inline HeadlessBackend::Script MoveTo(int x, int y) {
  return [x, y](Input& in) { in.SetPointerPosition(x, y); };
}
inline HeadlessBackend::Script Press(int key) {
  return [key](Input& in) { in.PressKey(key); };
}

// A copy of a presented frame.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  Frame() = default;
  explicit Frame(const PixelView& v) : width(v.width), height(v.height) {
    pixels.resize(static_cast<std::size_t>(v.width) * v.height);
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) pixels[y * v.width + x] = v.pixels[y * v.pitch + x];
    }
  }
  std::uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

// A pixel of a cell that a button tests as opaque (alpha at least one half)
// or as clear, searched from the cell's centre outwards row by row.
inline bool FindTexel(const Graphics& gfx, const tImage& strip, int cell, bool opaque, int* x,
                      int* y) {
  const int w = gfx.GetPictureWidth(strip), h = gfx.GetPictureHeight(strip);
  for (int ty = 0; ty < h; ++ty) {
    for (int tx = 0; tx < w; ++tx) {
      const int px = (tx + w / 2) % w, py = (ty + h / 2) % h;
      const bool isOpaque = (gfx.GetPictureTexel(strip, cell, px, py) >> 24) >= 128;
      if (isOpaque == opaque) {
        *x = px;
        *y = py;
        return true;
      }
    }
  }
  return false;
}

}  // namespace darts
