// The CPU renderer beside SDL2's software renderer and pixman on the same
// five operations, each into an 800 x 600 ARGB frame:
//   copy   an opaque 800 x 600 picture, unscaled (background, snapshots)
//   board  a 549 x 549 picture with a transparent surround, unscaled, mask
//          mode (SDL and pixman have no alpha test: they blend it over)
//   sprite a 256 x 256 picture scaled to 400 x 400, bilinear, tinted and
//          alpha-blended at 0.7
//   sparks 100 sprites of 16 x 16 scaled 5 times, bilinear, each tinted
//          differently, additive
//   fill   a 400 x 300 rectangle of one colour blended at 0.5
// Each benchmark reports time_per_px, the time per destination pixel (shown
// in ns or ps); at the end a table gives the medians in nanoseconds side by
// side and the ratios to ours.
//
// Beside them, the sparks as the game draws them: the embedded spark
// picture at five times its size over the bracket picture, at the peak of
// live sparks that the champion screen reaches (about 110).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/graphics.h"

namespace darts {
namespace {

using u32 = std::uint32_t;

// The frame and the background picture share this size, so the copy benchmark writes each of the
// 480000 pixels of the frame once.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSparks = 100;

// ---------------------------------------------------------------- pictures

// Straight ARGB texels of the four test pictures.
struct tTexels {
  int w, h;
  // Rows follow one another without padding: texel (x, y) is at y * w + x. The SDL and pixman
  // set-up relies on this when it passes w * 4 as the row length in bytes.
  std::vector<u32> argb;
};

// Red grows from left to right, green from top to bottom, and blue is a fine x ^ y pattern. At x =
// 400 red is 400 * 255 / 800 = 127; it peaks at 254, so no texel equals the mask colour 255, 0,
// 255.
tTexels Background() {
  tTexels t{kWidth, kHeight, std::vector<u32>(kWidth * kHeight)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      t.argb[y * kWidth + x] = 0xFF000000u | u32(x * 255 / kWidth) << 16 |
                               u32(y * 255 / kHeight) << 8 | u32((x ^ y) & 255);
    }
  }
  return t;
}

tTexels Board() {
  const int n = 549;
  tTexels t{n, n, std::vector<u32>(n * n)};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x - n / 2, dy = y - n / 2;
      const double r = std::sqrt(dx * dx + dy * dy);
      const int ring = static_cast<int>(r / 22);
      // The angle becomes one of twenty sectors. With dx = 100 and dy = 0 the ring is 4 and the
      // sector 10, an even sum, so the texel is light. An angle of exactly pi gives 20, which has
      // the parity of sector 0, so the pattern stays closed.
      const int sector = static_cast<int>((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 20);
      const u32 c = ((ring + sector) & 1) ? 0xFF1A1A1Au : 0xFFE8DCC0u;
      // Texels outside the radius of 274 are wholly zero, which makes the transparent surround.
      t.argb[y * n + x] = r < n / 2 ? c : 0u;
    }
  }
  return t;
}

tTexels Sprite() {
  const int n = 256;
  tTexels t{n, n, std::vector<u32>(n * n)};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x - 127.5, dy = y - 127.5;
      const double d = std::sqrt(dx * dx + dy * dy) / 128.0;
      // Alpha falls with the square of the distance, for example 255 * 0.75 = 191 at half the
      // radius, and is 0 from the radius outwards. The colour below is kept whatever the alpha,
      // since these texels are straight.
      const u32 a = d < 1 ? u32(255 * (1 - d * d)) : 0u;
      t.argb[y * n + x] = a << 24 | u32(x) << 16 | u32(y) << 8 | u32(255 - x);
    }
  }
  return t;
}

// Grey glow: white at the centre, black at the edges, no alpha.
tTexels Spark() {
  const int n = 16;
  tTexels t{n, n, std::vector<u32>(n * n)};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x - 7.5, dy = y - 7.5;
      // The clamp matters in the corners: there d would be about 1.33, and squaring the negative 1
      // - d would bring back a grey of 27.
      const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy) / 8.0);
      const u32 g = u32(255 * (1 - d) * (1 - d));
      // The multiplication copies the grey into all three colour channels; g never exceeds 255, so
      // nothing carries over into the next channel.
      t.argb[y * n + x] = 0xFF000000u | g * 0x010101u;
    }
  }
  return t;
}

// One spark: the centre of its 80 x 80 square in frame coordinates, and its tint.
struct tSprite {
  float x, y;
  int r, g, b;
};

// Computes the places from the index alone, so the three renderers get identical sparks on each
// call. Spark 1 is at (113.37, 171.61) with tint 38, 92, 54. Centres stay at least 40 pixels from
// each edge of the frame, so no spark is clipped, and tints run from 1 to 255.
std::vector<tSprite> SparkPlaces() {
  std::vector<tSprite> s;
  for (int i = 0; i < kSparks; ++i) {
    s.push_back({40.0f + float((i * 73) % 720) + 0.37f, 40.0f + float((i * 131) % 520) + 0.61f,
                 1 + (i * 37) % 255, 1 + (i * 91) % 255, 1 + (i * 53) % 255});
  }
  return s;
}

constexpr int kBoardX = 125, kBoardY = 25;
// This is 1.5625. The scaled sprite covers x 200 to 600 and y 100 to 500, wholly inside the frame.
constexpr float kSpriteScale = 400.0f / 256.0f;
constexpr int kSpriteX = 200, kSpriteY = 100;
constexpr int kTintR = 200, kTintG = 150, kTintB = 100;
constexpr float kSpriteAlpha = 0.7f;

// Premultiplied copy, optionally tinted, for SDL and pixman.
std::vector<u32> Premultiply(const std::vector<u32>& argb, int tr, int tg, int tb) {
  // Tint is applied before alpha, and each division truncates. A channel of 255 with tint 200 and
  // alpha 128 becomes 200, then 200 * 128 / 255 = 100. A tint of 255 leaves the channel as it was,
  // so only the alpha acts on it.
  std::vector<u32> out(argb.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const u32 p = argb[i], a = p >> 24;
    const u32 r = ((p >> 16) & 255) * tr / 255 * a / 255;
    const u32 g = ((p >> 8) & 255) * tg / 255 * a / 255;
    const u32 b = (p & 255) * tb / 255 * a / 255;
    out[i] = a << 24 | r << 16 | g << 8 | b;
  }
  return out;
}

// The library multiplies the count by the iterations, divides by the time and inverts the rate,
// which leaves seconds per pixel. 480000 pixels in 240 microseconds give 0.5e-9. The counter's
// name is the key that TableReporter looks up.
void SetPixelsPerIteration(benchmark::State& state, double pixels) {
  state.counters["time_per_px"] = benchmark::Counter(
      pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---------------------------------------------------------------- ours

struct tOurs {
  // Members are built in the order of declaration, so files must stand before gfx, which is
  // constructed from it.
  Files files;
  // Owns the encoded PNG bytes whose addresses are handed to files.
  std::vector<std::vector<unsigned char>> blobs;
  Graphics gfx{files};
  tImage background, board, sprite, spark;

  // Takes a generated picture through the PNG encoder and the embedded-file route, so it is loaded
  // by LoadPicture in the same way as a file picture. The name is registered bare and gets its
  // incbin:: prefix only in the URL.
  tImage Register(const char16_t* name, const tTexels& t, bool withAlpha, int flags) {
    blobs.emplace_back();
    EncodePng(t.argb.data(), t.w, t.h, t.w, withAlpha, &blobs.back());
    files.RegisterEmbeddedFile(name, blobs.back().data(), blobs.back().size());
    return gfx.LoadPicture(Text(u"incbin::") + name, flags);
  }

  tOurs() {
    // One slot for each of the four Register calls, so the outer vector does not reallocate
    // between them.
    blobs.reserve(4);
    gfx.ResetFrameBuffer(kWidth, kHeight);
    gfx.SetMaskColour(255, 0, 255);  // as the game has it when it loads these
    background = Register(u"bg.png", Background(), false, -1);
    board = Register(u"board.png", Board(), true, -1);
    sprite = Register(u"sprite.png", Sprite(), true, -1);
    spark = Register(u"spark.png", Spark(), false, 11);
    // With the handle in the middle, the places from SparkPlaces can be passed as they are; pixman
    // and SDL subtract 40 instead.
    gfx.CentrePictureHandle(spark);
  }
};

// Built on the first call, which each benchmark makes before its timed loop, so encoding and
// loading are not measured. The same Graphics then serves all five operations, and its draw state
// carries over from one to the next.
tOurs& Ours() {
  static tOurs ours;
  return ours;
}

// Sets only the blend mode. Scale, alpha and colour must be at their neutral values, which is why
// the benchmarks that change them put them back.
void OursCopy(benchmark::State& state) {
  Graphics& g = Ours().gfx;
  g.SetBlendMode(kBlendMask);
  for (auto _ : state) {
    g.DrawPicture(Ours().background, 0, 0, 0);
    // Makes the compiler treat the frame's memory as observed, so the drawing cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, kWidth * kHeight);
}

void OursBoard(benchmark::State& state) {
  Graphics& g = Ours().gfx;
  g.SetBlendMode(kBlendMask);
  for (auto _ : state) {
    g.DrawPicture(Ours().board, kBoardX, kBoardY, 0);
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, 549.0 * 549.0);
}

void OursSprite(benchmark::State& state) {
  Graphics& g = Ours().gfx;
  g.SetBlendMode(kBlendAlpha);
  g.SetDrawColour(kTintR, kTintG, kTintB);
  g.SetDrawAlpha(kSpriteAlpha);
  g.SetDrawScale(kSpriteScale, kSpriteScale);
  for (auto _ : state) {
    g.DrawPicture(Ours().sprite, kSpriteX, kSpriteY, 0);
    benchmark::ClobberMemory();
  }
  // Neutral state for whichever benchmark runs next; a scale left at 1.5625 would enlarge the
  // board and the background.
  g.SetDrawScale(1, 1);
  g.SetDrawAlpha(1);
  g.SetDrawColour(255, 255, 255);
  SetPixelsPerIteration(state, 400.0 * 400.0);
}

void OursSparks(benchmark::State& state) {
  Graphics& g = Ours().gfx;
  const std::vector<tSprite> places = SparkPlaces();
  g.SetBlendMode(kBlendLight);
  g.SetDrawScale(5, 5);
  for (auto _ : state) {
    for (const tSprite& s : places) {
      // Each spark has its own tint, so the colour change belongs to the timed work here.
      g.SetDrawColour(s.r, s.g, s.b);
      g.DrawPicture(Ours().spark, s.x, s.y, 0);
    }
    benchmark::ClobberMemory();
  }
  g.SetDrawScale(1, 1);
  g.SetDrawColour(255, 255, 255);
  // Each spark counts in full even where sparks overlap: 6400 * 100 = 640000 pixels, more than the
  // frame holds.
  SetPixelsPerIteration(state, 80.0 * 80.0 * kSparks);
}

constexpr int kFillX = 150, kFillY = 120, kFillW = 400, kFillH = 300;
constexpr int kFillR = 30, kFillG = 200, kFillB = 90;

void OursFill(benchmark::State& state) {
  Graphics& g = Ours().gfx;
  g.SetBlendMode(kBlendAlpha);
  g.SetDrawColour(kFillR, kFillG, kFillB);
  g.SetDrawAlpha(0.5f);
  for (auto _ : state) {
    g.FillRectangle(kFillX, kFillY, kFillW, kFillH);
    benchmark::ClobberMemory();
  }
  g.SetDrawAlpha(1);
  g.SetDrawColour(255, 255, 255);
  SetPixelsPerIteration(state, double(kFillW) * kFillH);
}

// The champion screen's sparks with the game's own pictures: the bracket
// picture copied, then `count` sparks, each a colour of its own, spread over
// the screen and below it as they rise and fall.
struct tChampion {
  // A second Files and Graphics pair, separate from the one in tOurs, so its frame and draw state
  // do not touch the Render benchmarks.
  Files files;
  Graphics gfx{files};
  tImage bracket, spark;
  tChampion() {
    // The table ends at the entry whose name is null; the length of each file is the distance
    // between its two pointers.
    for (const EmbeddedResource* e = EmbeddedResources(); e->name != nullptr; ++e) {
      files.RegisterEmbeddedFile(e->name, e->begin, static_cast<std::size_t>(e->end - e->begin));
    }
    gfx.ResetFrameBuffer(kWidth, kHeight);
    gfx.SetMaskColour(255, 0, 255);
    bracket = gfx.LoadPicture(u"incbin::incbins\\English\\tournament.png", -1);
    spark = gfx.LoadPicture(u"incbin::incbins\\general\\particle.png",
                            kPictureMasked | kPictureFiltered | kPictureDynamic);
    gfx.CentrePictureHandle(spark);
  }
};

void OursChampionSparks(benchmark::State& state) {
  // Shared by both spark counts, so the embedded pictures are loaded once.
  static tChampion c;
  Graphics& gfx = c.gfx;
  if (!c.bracket || !c.spark) return state.SkipWithError("no embedded pictures");
  const int count = static_cast<int>(state.range(0));
  std::vector<tSprite> places;
  for (int i = 0; i < count; ++i) {
    // Centres range from -19.71 to 819.29 across and from -39.17 to 659.83 down, so some sparks
    // are partly or wholly clipped. Spark 1 is at (153.29, 57.83).
    places.push_back({float((i * 173) % 840) - 20.0f + 0.29f, float((i * 97) % 700) - 40.0f + 0.83f,
                      1 + (i * 37) % 255, 1 + (i * 91) % 255, 1 + (i * 53) % 255});
  }
  for (auto _ : state) {
    gfx.SetBlendMode(kBlendMask);
    gfx.DrawPicture(c.bracket, 0, 0, 0);
    gfx.SetDrawScale(5, 5);
    gfx.SetBlendMode(kBlendLight);
    for (const tSprite& s : places) {
      gfx.SetDrawColour(s.r, s.g, s.b);
      gfx.DrawPicture(c.spark, s.x, s.y, 0);
    }
    // Reset inside the loop, because the next iteration starts with the bracket picture, which
    // must be drawn unscaled and untinted.
    gfx.SetDrawScale(1, 1);
    gfx.SetDrawColour(255, 255, 255);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OursChampionSparks)->Arg(100)->Arg(110)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- pixman

struct tPixman {
  // The pixels behind dst. pixman images made from bits refer to the caller's memory and do not
  // copy it, so this vector and the texel vectors below must neither be resized nor freed while
  // their images are in use.
  std::vector<u32> frame = std::vector<u32>(kWidth * kHeight, 0xFF000000u);
  std::vector<u32> backgroundTexels, boardTexels, spriteTexels;
  std::vector<std::vector<u32>> sparkTexels;
  pixman_image_t* dst = nullptr;
  pixman_image_t* background = nullptr;
  pixman_image_t* board = nullptr;
  pixman_image_t* sprite = nullptr;
  pixman_image_t* spriteAlpha = nullptr;
  std::vector<pixman_image_t*> sparks;

  static pixman_image_t* Image(pixman_format_code_t format, int w, int h, std::vector<u32>& px) {
    return pixman_image_create_bits(format, w, h, px.data(), w * 4);
  }
  // Bilinear sampling scaled by `scale`, edges clamped.
  static void ScaleBilinear(pixman_image_t* image, double scale) {
    pixman_transform_t t;
    // A pixman transform maps destination to source, hence the inverse: 5 times enlargement needs
    // 0.2, and the sprite's 1.5625 needs 0.64.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / scale),
                                pixman_double_to_fixed(1.0 / scale));
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Without padding, samples beyond the edge would read as transparent and fade the border of
    // the scaled picture.
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
  }

  tPixman() {
    dst = Image(PIXMAN_x8r8g8b8, kWidth, kHeight, frame);
    backgroundTexels = Background().argb;
    background = Image(PIXMAN_x8r8g8b8, kWidth, kHeight, backgroundTexels);
    boardTexels = Premultiply(Board().argb, 255, 255, 255);
    board = Image(PIXMAN_a8r8g8b8, 549, 549, boardTexels);
    // The tint is applied to the source beforehand, the draw alpha is a
    // solid mask: the same result as a tinted draw at that alpha.
    spriteTexels = Premultiply(Sprite().argb, kTintR, kTintG, kTintB);
    sprite = Image(PIXMAN_a8r8g8b8, 256, 256, spriteTexels);
    ScaleBilinear(sprite, kSpriteScale);
    // pixman colours have 16 bits a channel, so 0.7 becomes 45874. As a mask only the alpha
    // counts; the zero colour has no effect.
    const pixman_color_t alpha = {0, 0, 0, static_cast<std::uint16_t>(kSpriteAlpha * 0xFFFF)};
    spriteAlpha = pixman_image_create_solid_fill(&alpha);
    const tTexels spark = Spark();
    for (const tSprite& s : SparkPlaces()) {
      sparkTexels.push_back(Premultiply(spark.argb, s.r, s.g, s.b));
    }
    // A separate pass once sparkTexels has stopped growing, since each image keeps a pointer into
    // one of its vectors.
    for (auto& texels : sparkTexels) {
      sparks.push_back(Image(PIXMAN_a8r8g8b8, 16, 16, texels));
      ScaleBilinear(sparks.back(), 5.0);
    }
  }
};

tPixman& Pixman() {
  static tPixman p;
  return p;
}

void PixmanCopy(benchmark::State& state) {
  tPixman& p = Pixman();
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, p.background, nullptr, p.dst, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, kWidth * kHeight);
}

void PixmanBoard(benchmark::State& state) {
  tPixman& p = Pixman();
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, p.board, nullptr, p.dst, 0, 0, 0, 0, kBoardX, kBoardY,
                             549, 549);
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, 549.0 * 549.0);
}

void PixmanSprite(benchmark::State& state) {
  tPixman& p = Pixman();
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, p.sprite, p.spriteAlpha, p.dst, 0, 0, 0, 0, kSpriteX,
                             kSpriteY, 400, 400);
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, 400.0 * 400.0);
}

void PixmanSparks(benchmark::State& state) {
  tPixman& p = Pixman();
  const std::vector<tSprite> places = SparkPlaces();
  for (auto _ : state) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      // Turns the centre into a top left corner and rounds it, as composite positions are whole
      // pixels: 113.37 gives 73 and 171.61 - 40 gives 132. Index i pairs the place with its image,
      // because both lists come from SparkPlaces in the same order.
      const int x = static_cast<int>(std::lround(places[i].x - 40));
      const int y = static_cast<int>(std::lround(places[i].y - 40));
      pixman_image_composite32(PIXMAN_OP_ADD, p.sparks[i], nullptr, p.dst, 0, 0, 0, 0, x, y, 80,
                               80);
    }
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, 80.0 * 80.0 * kSparks);
}

// Multiplying by 257 widens 8 bits to 16 (255 becomes 65535), and the halving premultiplies by the
// alpha: green 200 becomes 25700.
void PixmanFill(benchmark::State& state) {
  tPixman& p = Pixman();
  // Premultiplied colour at half alpha, "over" the frame.
  const pixman_color_t colour = {std::uint16_t(kFillR * 257 / 2), std::uint16_t(kFillG * 257 / 2),
                                 std::uint16_t(kFillB * 257 / 2), 0x8000};
  // A box holds two corners, not a size: (150, 120) to (550, 420).
  const pixman_box32_t box = {kFillX, kFillY, kFillX + kFillW, kFillY + kFillH};
  for (auto _ : state) {
    pixman_image_fill_boxes(PIXMAN_OP_OVER, p.dst, &colour, 1, &box);
    benchmark::ClobberMemory();
  }
  SetPixelsPerIteration(state, double(kFillW) * kFillH);
}

// ---------------------------------------------------------------- SDL

struct tSdl {
  SDL_Surface* surface = nullptr;
  // Stays null when SDL cannot create it; each Sdl benchmark tests this before it touches a
  // texture.
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* background = nullptr;
  SDL_Texture* board = nullptr;
  SDL_Texture* sprite = nullptr;
  SDL_Texture* spark = nullptr;

  SDL_Texture* Texture(const std::vector<u32>& argb, int w, int h, SDL_BlendMode mode,
                       const char* quality) {
    // SDL reads this hint when a texture is created, so it has to be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality);
    // SDL's blend modes take straight alpha, so the textures hold the
    // straight texels.
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(t, mode);
    return t;
  }

  tSdl() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) return;
    background = Texture(Background().argb, kWidth, kHeight, SDL_BLENDMODE_NONE, "nearest");
    board = Texture(Board().argb, 549, 549, SDL_BLENDMODE_BLEND, "nearest");
    sprite = Texture(Sprite().argb, 256, 256, SDL_BLENDMODE_BLEND, "linear");
    // The modulation stays with the texture, so it is set once here; the alpha is 178 of 255. The
    // spark's tint changes with each draw and is set in SdlSparks.
    SDL_SetTextureColorMod(sprite, kTintR, kTintG, kTintB);
    SDL_SetTextureAlphaMod(sprite, static_cast<Uint8>(kSpriteAlpha * 255));
    spark = Texture(Spark().argb, 16, 16, SDL_BLENDMODE_ADD, "linear");
  }
};

tSdl& Sdl() {
  static tSdl s;
  return s;
}

void SdlCopy(benchmark::State& state) {
  tSdl& s = Sdl();
  if (!s.renderer) return state.SkipWithError("no SDL software renderer");
  for (auto _ : state) {
    SDL_RenderCopy(s.renderer, s.background, nullptr, nullptr);
    // SDL may queue render commands; the flush makes the drawing happen inside the timed
    // iteration.
    SDL_RenderFlush(s.renderer);
  }
  SetPixelsPerIteration(state, kWidth * kHeight);
}

void SdlBoard(benchmark::State& state) {
  tSdl& s = Sdl();
  if (!s.renderer) return state.SkipWithError("no SDL software renderer");
  const SDL_Rect at = {kBoardX, kBoardY, 549, 549};
  for (auto _ : state) {
    SDL_RenderCopy(s.renderer, s.board, nullptr, &at);
    SDL_RenderFlush(s.renderer);
  }
  SetPixelsPerIteration(state, 549.0 * 549.0);
}

void SdlSprite(benchmark::State& state) {
  tSdl& s = Sdl();
  if (!s.renderer) return state.SkipWithError("no SDL software renderer");
  const SDL_FRect at = {kSpriteX, kSpriteY, 400, 400};
  for (auto _ : state) {
    SDL_RenderCopyF(s.renderer, s.sprite, nullptr, &at);
    SDL_RenderFlush(s.renderer);
  }
  SetPixelsPerIteration(state, 400.0 * 400.0);
}

void SdlSparks(benchmark::State& state) {
  tSdl& s = Sdl();
  if (!s.renderer) return state.SkipWithError("no SDL software renderer");
  const std::vector<tSprite> places = SparkPlaces();
  for (auto _ : state) {
    for (const tSprite& p : places) {
      SDL_SetTextureColorMod(s.spark, p.r, p.g, p.b);
      // Unlike the pixman version, the corner keeps its fraction, because SDL takes float
      // rectangles.
      const SDL_FRect at = {p.x - 40, p.y - 40, 80, 80};
      SDL_RenderCopyF(s.renderer, s.spark, nullptr, &at);
    }
    SDL_RenderFlush(s.renderer);
  }
  SetPixelsPerIteration(state, 80.0 * 80.0 * kSparks);
}

void SdlFill(benchmark::State& state) {
  tSdl& s = Sdl();
  if (!s.renderer) return state.SkipWithError("no SDL software renderer");
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  // The fill uses the renderer's own colour and blend mode, not those of a texture; 128 of 255
  // stands for the half alpha.
  SDL_SetRenderDrawColor(s.renderer, kFillR, kFillG, kFillB, 128);
  const SDL_Rect at = {kFillX, kFillY, kFillW, kFillH};
  for (auto _ : state) {
    SDL_RenderFillRect(s.renderer, &at);
    SDL_RenderFlush(s.renderer);
  }
  SetPixelsPerIteration(state, double(kFillW) * kFillH);
}

// ---------------------------------------------------------------- table

const char* const kOperations[] = {"copy", "board", "sprite", "sparks", "fill"};
constexpr int kOperationCount = sizeof(kOperations) / sizeof(kOperations[0]);
// The order must match the rows of fns in RegisterAll, and ours must stay first, since PrintTable
// divides by column 0.
const char* const kRenderers[] = {"ours", "pixman", "sdl"};

// Gives names such as Render/copy/ours, the form that TableReporter filters on and PrintTable
// rebuilds. The operation is the outer loop, so the three renderers of one operation are
// registered next to each other.
void RegisterAll() {
  using Fn = void (*)(benchmark::State&);
  const Fn fns[3][kOperationCount] = {
      {OursCopy, OursBoard, OursSprite, OursSparks, OursFill},
      {PixmanCopy, PixmanBoard, PixmanSprite, PixmanSparks, PixmanFill},
      {SdlCopy, SdlBoard, SdlSprite, SdlSparks, SdlFill}};
  for (int op = 0; op < kOperationCount; ++op) {
    for (int r = 0; r < 3; ++r) {
      const std::string name = std::string("Render/") + kOperations[op] + "/" + kRenderers[r];
      benchmark::RegisterBenchmark(name.c_str(), fns[r][op])->Unit(benchmark::kMicrosecond);
    }
  }
}

// Passes everything to the console and keeps the time_per_px of each render
// benchmark: the median when there are repetitions, else the single run.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The run name has no aggregate suffix, so the repetitions of a benchmark and their median
      // share one key.
      const std::string name = run.run_name.str();
      if (name.rfind("Render/", 0) != 0) continue;
      const auto it = run.counters.find("time_per_px");
      if (it == run.counters.end() || run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Single runs overwrite one another until a median arrives; after that only another median
      // can replace the value.
      if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name))) {
        values_[name] = it->second.value * 1e9;
        if (median) medians_[name] = true;
      }
    }
  }

  void PrintTable() const {
    std::printf("\nns per destination pixel (median), and time relative to ours\n");
    std::printf("%-8s %9s %9s %9s %13s %10s\n", "", "ours", "pixman", "sdl", "pixman/ours",
                "sdl/ours");
    for (const char* op : kOperations) {
      // A renderer that was skipped or filtered out stays at 0, and so does its ratio. With ours
      // at 0.5 and pixman at 0.4 the ratio is 0.80.
      double v[3] = {0, 0, 0};
      for (int r = 0; r < 3; ++r) {
        const auto it = values_.find(std::string("Render/") + op + "/" + kRenderers[r]);
        if (it != values_.end()) v[r] = it->second;
      }
      // Without a value for ours there is nothing to divide by, so the row is left out.
      if (v[0] <= 0) continue;
      std::printf("%-8s %9.3f %9.3f %9.3f %13.2f %10.2f\n", op, v[0], v[1], v[2], v[1] / v[0],
                  v[2] / v[0]);
    }
  }

 private:
  // Nanoseconds per pixel by full benchmark name.
  std::map<std::string, double> values_;
  // Names whose value is already a median; only the presence of the key is tested.
  std::map<std::string, bool> medians_;
};

}  // namespace
}  // namespace darts

// Replaces the plain main of the bench binary to add the table, which
// follows the console output only.
int main(int argc, char** argv) {
  bool console = true;
  // Runs before Initialize, which removes the flags it recognises from argv.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console") {
      console = false;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // These benchmarks are registered at run time, so this must come before RunSpecifiedBenchmarks;
  // OursChampionSparks registers itself through its macro.
  darts::RegisterAll();
  if (console) {
    darts::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
  } else {
    // The library picks the reporter for the requested format, and no table is printed that would
    // break up JSON or CSV output.
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
