// The one-pass span kernels give exactly what the two passes they replace
// give, on random texels and frame pixels, for every weight class and for
// lengths that leave a tail after the vector blocks.
#include "platform/graphics_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace darts {
namespace {

using u32 = std::uint32_t;

// Premultiplied texels (no channel above alpha), with many clear and opaque
// ones, as pictures have them.
std::vector<u32> Texels(std::mt19937& rng, int n) {
  std::vector<u32> out(n);
  for (u32& t : out) {
    const u32 pick = rng() % 4;
    const u32 a = pick == 0 ? 0u : (pick == 1 ? 255u : rng() % 256);
    t = a << 24;
    for (int shift = 0; shift < 24; shift += 8) t |= (a ? rng() % (a + 1) : 0u) << shift;
  }
  return out;
}

std::vector<u32> Frame(std::mt19937& rng, int n) {
  std::vector<u32> out(n);
  for (u32& p : out) p = 0xFF000000u | (rng() & 0xFFFFFFu);
  return out;
}

TEST(RasterSpans, OnePassKernelsMatchTheirTwoPasses) {
  std::mt19937 rng(7);
  const int lengths[] = {1, 7, 8, 9, 80, 83};
  const u32 weights[] = {0, 1, 2, 127, 128, 129, 254, 255, 256};
  for (int n : lengths) {
    for (u32 w : weights) {
      const std::vector<u32> top = Texels(rng, n), bottom = Texels(rng, n);
      const std::vector<u32> frame = Frame(rng, n);
      std::vector<u32> lerped(n);
      raster::LerpRowsSpan(lerped.data(), top.data(), bottom.data(), w, n);

      std::vector<u32> want = frame, got = frame;
      raster::OverSpan(want.data(), lerped.data(), n);
      raster::LerpOverSpan(got.data(), top.data(), bottom.data(), w, n);
      EXPECT_EQ(want, got) << "over, n " << n << ", w " << w;

      want = got = frame;
      raster::AddScaledSpan(want.data(), lerped.data(), n);
      raster::LerpAddSpan(got.data(), top.data(), bottom.data(), w, n);
      EXPECT_EQ(want, got) << "add, n " << n << ", w " << w;
    }
  }
}

TEST(RasterSpans, ResampledAndScaledInOnePass) {
  std::mt19937 rng(11);
  const int rowLength = 40;
  const std::vector<u32> row = Texels(rng, rowLength);
  const raster::tFactors factors[] = {{256, 256, 256, 256}, {200, 100, 1, 179}, {0, 256, 37, 256}};
  // Texels picked at random, then in the order of draws enlarged, shrunk
  // and mirrored, up to the row's last pair.
  struct tRun {
    int n;
    double start, step;
  } runs[] = {{5, -1, 0},    {8, -1, 0},      {16, -1, 0},  {77, -1, 0},      {39, 0, 1},
              {70, 0, 0.55}, {64, 30.5, 0.2}, {18, 0, 2.1}, {60, 38.9, -0.62}};
  for (const tRun& run : runs) {
    const int n = run.n;
    std::vector<std::int32_t> x(n);
    std::vector<u32> wx(n);
    for (int i = 0; i < n; ++i) {
      const double u = run.start + i * run.step;
      x[i] = static_cast<std::int32_t>(run.start < 0 ? rng() % (rowLength - 1)
                                                     : std::min<double>(u, rowLength - 2));
      wx[i] = i % 5 == 0 ? (i % 2 ? 256u : 0u) : rng() % 257;
    }
    for (const raster::tFactors& f : factors) {
      std::vector<u32> want(n), got(n), scratch(2 * n);
      raster::ResampleRowSpan(want.data(), row.data(), x.data(), wx.data(), n, scratch.data());
      raster::ScaleSpan(want.data(), n, f);
      raster::ResampleScaledRowSpan(got.data(), row.data(), x.data(), wx.data(), n, scratch.data(),
                                    f);
      EXPECT_EQ(want, got) << "n " << n << ", factors " << f.r << " " << f.g << " " << f.b;
    }
  }
}

}  // namespace
}  // namespace darts
