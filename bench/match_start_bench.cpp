// The start of a match: the six per-player strips (hand, held dart and
// flight of two entrants) decoded from the embedded files, the previous
// match's six released first; one by one as LoadPictureStrip loads them,
// and all at once through LoadPictureStrips. Then the decode rate of the
// PNG decoder on the same six files beside other decoders from Debian, in
// megabytes of RGBA texels a second, on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/graphics.h"

#ifdef DARTS_BENCH_SPNG
#include <spng.h>
#endif
#ifdef DARTS_BENCH_STB
#include <stb_image.h>
#endif

namespace darts {
namespace {

// Two entrants of different designs: hands 1 and 4, darts 3 and 8.
std::vector<PictureStripRequest> MatchStrips() {
  std::vector<PictureStripRequest> r;
  for (const char16_t* nn : {u"01", u"04"}) {
    r.push_back({Text(u"incbin::incbins\\general\\anim-hand-") + nn + u".png", 156, 250, 0, 24,
                 kPictureDefault});
  }
  for (const char16_t* nn : {u"03", u"08"}) {
    r.push_back({Text(u"incbin::incbins\\general\\anim-dart-") + nn + u".png", 156, 250, 0, 24,
                 kPictureDefault});
    r.push_back(
        {Text(u"incbin::incbins\\general\\dart-") + nn + u".png", 90, 175, 0, 25, kPictureDefault});
  }
  return r;
}

struct tMatchStart {
  Files files;
  Graphics gfx{files};
  std::vector<PictureStripRequest> strips = MatchStrips();

  tMatchStart() {
    for (const EmbeddedResource* e = EmbeddedResources(); e->name != nullptr; ++e) {
      files.RegisterEmbeddedFile(e->name, e->begin, static_cast<std::size_t>(e->end - e->begin));
    }
    gfx.ResetFrameBuffer(800, 600);  // the default flags as the game has them
    gfx.SetMaskColour(255, 0, 255);
  }

  struct tBlock {
    const unsigned char* data;
    std::size_t size;
  };
  std::vector<tBlock> Blocks() const {
    std::vector<tBlock> out;
    for (const PictureStripRequest& r : strips) {
      tBlock b{nullptr, 0};
      files.FindBlock(r.url, &b.data, &b.size);
      out.push_back(b);
    }
    return out;
  }
};

tMatchStart& MatchStart() {
  static tMatchStart m;
  return m;
}

void CheckLoaded(benchmark::State& state, const std::vector<tImage>& held) {
  for (const tImage& p : held) {
    if (!p) state.SkipWithError("a strip did not load");
  }
}

void BM_MatchStartOneByOne(benchmark::State& state) {
  tMatchStart& m = MatchStart();
  std::vector<tImage> held(m.strips.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < held.size(); ++i) {
      held[i].reset();  // the previous match's strip goes first
      const PictureStripRequest& r = m.strips[i];
      held[i] =
          m.gfx.LoadPictureStrip(r.url, r.cellWidth, r.cellHeight, r.firstCell, r.count, r.flags);
    }
  }
  CheckLoaded(state, held);
}
BENCHMARK(BM_MatchStartOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchStartAllAtOnce(benchmark::State& state) {
  tMatchStart& m = MatchStart();
  std::vector<tImage> held;
  for (auto _ : state) {
    held.clear();  // every strip of the previous match goes first
    held = m.gfx.LoadPictureStrips(m.strips);
  }
  CheckLoaded(state, held);
}
BENCHMARK(BM_MatchStartAllAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- decoders

// Decodes the six files once per iteration with `decode`, which gives the
// texel count of one file or 0 on failure.
template <class Decode>
void DecodeAll(benchmark::State& state, Decode decode) {
  const auto blocks = MatchStart().Blocks();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& b : blocks) {
      const std::size_t texels = decode(b.data, b.size);
      if (texels == 0) return state.SkipWithError("a file did not decode");
      bytes += static_cast<std::int64_t>(texels) * 4;
    }
  }
  state.SetBytesProcessed(bytes);
}

void BM_DecodeStrips_Ours(benchmark::State& state) {
  DecodeAll(state, [](const unsigned char* data, std::size_t size) -> std::size_t {
    std::vector<std::uint32_t> texels;
    int w = 0, h = 0;
    bool alpha = false;
    if (!DecodePng(data, size, &texels, &w, &h, &alpha)) return 0;
    benchmark::DoNotOptimize(texels.data());
    return texels.size();
  });
}
BENCHMARK(BM_DecodeStrips_Ours)->Unit(benchmark::kMillisecond);

#ifdef DARTS_BENCH_SPNG
void BM_DecodeStrips_Spng(benchmark::State& state) {
  DecodeAll(state, [](const unsigned char* data, std::size_t size) -> std::size_t {
    spng_ctx* ctx = spng_ctx_new(0);
    std::size_t out = 0;
    std::vector<unsigned char> rgba;
    if (ctx != nullptr && spng_set_png_buffer(ctx, data, size) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &out) == 0) {
      rgba.resize(out);
      if (spng_decode_image(ctx, rgba.data(), out, SPNG_FMT_RGBA8, 0) != 0) out = 0;
    } else {
      out = 0;
    }
    spng_ctx_free(ctx);
    benchmark::DoNotOptimize(rgba.data());
    return out / 4;
  });
}
BENCHMARK(BM_DecodeStrips_Spng)->Unit(benchmark::kMillisecond);
#endif

#ifdef DARTS_BENCH_STB
void BM_DecodeStrips_Stb(benchmark::State& state) {
  DecodeAll(state, [](const unsigned char* data, std::size_t size) -> std::size_t {
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (rgba == nullptr) return 0;
    benchmark::DoNotOptimize(rgba);
    stbi_image_free(rgba);
    return static_cast<std::size_t>(w) * h;
  });
}
BENCHMARK(BM_DecodeStrips_Stb)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace darts
