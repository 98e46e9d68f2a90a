// Reads every resource built into the executable back through the runtime
// and checks it against the catalogue: names, picture formats, sizes and
// cells, the sounds' formats and lengths, and the interface text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game.h"
#include "match/board.h"
#include "platform/embedded.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/runtime.h"

namespace darts {
namespace {

enum class Format { kRgb, kRgba, kWav, kText };

// One row of the catalogue. A name holding "%d" or "%02d" stands for the
// numbered files first to last.
struct Row {
  const char* name;
  Format format;
  int width = 0, height = 0;               // pictures
  int cellW = 0, cellH = 0;                // strips; 0 for a picture of one cell
  int rate = 0, bits = 0, hundredths = 0;  // sounds
  int first = 0, last = 0;
};

Row Rgb(const char* name, int w, int h, int cw = 0, int ch = 0) {
  return {name, Format::kRgb, w, h, cw, ch};
}
Row Rgba(const char* name, int w, int h, int cw = 0, int ch = 0) {
  return {name, Format::kRgba, w, h, cw, ch};
}
Row Wav(const char* name, int rate, int bits, int hundredths) {
  return {name, Format::kWav, 0, 0, 0, 0, rate, bits, hundredths};
}
Row Txt(const char* name) { return {name, Format::kText}; }
Row Numbered(Row r, int first, int last) {
  r.first = first;
  r.last = last;
  return r;
}

const Row kCatalogue[] = {
    Rgb("incbins\\pelmaroc.png", 393, 201),
    Txt("incbins\\English.txt"),
    Rgba("incbins\\English\\bullseye.png", 300, 150),
    Rgba("incbins\\English\\bust.png", 300, 150),
    Rgba("incbins\\English\\doh.png", 300, 150),
    Rgb("incbins\\English\\button-change.png", 100, 82, 100, 41),
    Rgba("incbins\\English\\play.png", 900, 75, 75, 75),
    Rgba("incbins\\English\\cancel.png", 900, 75, 75, 75),
    Rgba("incbins\\English\\continue.png", 900, 75, 75, 75),
    Rgba("incbins\\English\\ok.png", 900, 75, 75, 75),
    Rgba("incbins\\English\\icon-title-play.png", 2400, 200, 200, 200),
    Rgba("incbins\\English\\icon-title-exit.png", 2400, 200, 200, 200),
    Rgb("incbins\\English\\gameoptions.png", 800, 600),
    Rgb("incbins\\English\\gametypes.png", 200, 100, 100, 100),
    Rgb("incbins\\English\\loading.png", 433, 161),
    Rgba("incbins\\English\\playeroptions.png", 610, 430),
    Rgba("incbins\\English\\skills.png", 450, 450, 150, 150),
    Rgba("incbins\\English\\title.png", 594, 371),
    Rgba("incbins\\English\\tournament.png", 800, 600),
    Rgba("incbins\\general\\180.png", 300, 150),
    Numbered(Rgba("incbins\\general\\anim-hand-%02d.png", 3744, 250, 156, 250), 1, 6),
    Numbered(Rgba("incbins\\general\\anim-dart-%02d.png", 3744, 250, 156, 250), 1, 10),
    Numbered(Rgba("incbins\\general\\dart-%02d.png", 2250, 175, 90, 175), 1, 10),
    Numbered(Rgba("incbins\\general\\dartboard%d.png", 549, 549), 0, 5),
    Rgb("incbins\\general\\dartboards.png", 600, 100, 100, 100),
    Rgb("incbins\\general\\dartboardbg.png", 800, 600),
    Rgb("incbins\\general\\button-board-left.png", 84, 101, 42, 101),
    Rgb("incbins\\general\\button-board-right.png", 84, 101, 42, 101),
    Rgb("incbins\\general\\button-players-left.png", 84, 73, 42, 73),
    Rgb("incbins\\general\\button-players-right.png", 84, 73, 42, 73),
    Rgb("incbins\\general\\button-left.png", 120, 150, 60, 150),
    Rgb("incbins\\general\\button-right.png", 120, 150, 60, 150),
    Rgb("incbins\\general\\fakemouse.png", 1, 1),
    Rgb("incbins\\general\\flights.png", 1500, 150, 150, 150),
    Rgb("incbins\\general\\flights-small.png", 390, 39, 39, 39),
    Rgb("incbins\\general\\hands.png", 900, 150, 150, 150),
    Rgb("incbins\\general\\hands-small.png", 234, 39, 39, 39),
    Rgb("incbins\\general\\font.png", 247, 156, 13, 13),
    Rgb("incbins\\general\\letterglows.png", 1404, 43, 36, 43),
    Rgb("incbins\\general\\numberglows.png", 630, 81, 63, 81),
    Rgba("incbins\\general\\nums.png", 220, 26, 22, 26),
    Rgb("incbins\\general\\message.png", 210, 137),
    Rgba("incbins\\general\\mini-dartboard.png", 192, 192, 48, 48),
    Rgba("incbins\\general\\mouse.png", 64, 64),
    Rgb("incbins\\general\\particle.png", 16, 16),
    Rgb("incbins\\general\\titlescreen.png", 800, 600),
    Wav("incbins\\general\\ditty.wav", 22050, 8, 1600),
    Wav("incbins\\general\\applause.wav", 22050, 8, 358),
    Wav("incbins\\general\\applausebig.wav", 22050, 8, 418),
    Wav("incbins\\general\\bigcheer.wav", 22050, 8, 396),
    Wav("incbins\\general\\hitboard.wav", 22050, 16, 3),
    Wav("incbins\\general\\hitwire.wav", 22050, 8, 7),
    Wav("incbins\\general\\pubamb01.wav", 8000, 8, 2003),
};

// The sounds that loop, whose last sample must run on into the first.
const char* const kLoopedSounds[] = {"incbins\\general\\ditty.wav",
                                     "incbins\\general\\pubamb01.wav"};

const char* const kInterfaceText[41] = {
    "Player 1",
    "To Throw",
    "GET READY",
    "THE WINNER",
    "IS",
    "Human",
    "Rookie",
    "Novice",
    "Amateur",
    "Fair",
    "Good",
    "Semi-Pro",
    "Pro",
    "Ace",
    "BULLSEYE!",
    "BUST!",
    "Change",
    "Cancel",
    "Continue",
    "OOPS!",
    "Game Options",
    "Players",
    "Dartboard",
    "Game Type",
    "Normal Game",
    "Around The Clock",
    "Exit",
    "Play",
    "Loading",
    "Please Wait",
    "OK",
    "Play",
    "Player Options",
    "Name",
    "Quillarby",
    "Tournament",
    "",
    "",
    "",
    "Please enter your name",
    "Press any key to end tournament",
};

// A catalogued file under its own name.
struct Resource {
  std::string name;
  Row row;
};

// The names a catalogue name stands for: itself, or with "%d" or "%02d"
// the numbered files first to last.
std::vector<std::string> NamesOf(const char* name, int first, int last) {
  if (last == 0) return {name};
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, name, n);
    names.push_back(buffer);
  }
  return names;
}

std::vector<Resource> Catalogue() {
  std::vector<Resource> all;
  for (const Row& r : kCatalogue) {
    for (const std::string& name : NamesOf(r.name, r.first, r.last)) all.push_back({name, r});
  }
  return all;
}

// The RGBA pictures the game draws in mask mode, where a texel is either
// drawn whole or not at all. Of the flight strips only the cells before the
// last: the last is the dart as it stays in the board, drawn alpha-blended
// from the frame after it lands, so its edge and shadow may be soft.
struct MaskDrawn {
  const char* name;
  int first = 0, last = 0;  // numbered as in the catalogue
  int width = 0;            // texels left of this x are drawn in mask mode; 0 for all
};

const MaskDrawn kMaskDrawn[] = {
    {"incbins\\general\\dartboard%d.png", 0, 5},
    {"incbins\\general\\anim-hand-%02d.png", 1, 6},
    {"incbins\\general\\anim-dart-%02d.png", 1, 10},
    {"incbins\\general\\dart-%02d.png", 1, 10, 24 * 90},
    {"incbins\\general\\mouse.png"},
    {"incbins\\English\\play.png"},
    {"incbins\\English\\cancel.png"},
    {"incbins\\English\\continue.png"},
    {"incbins\\English\\ok.png"},
    {"incbins\\English\\icon-title-play.png"},
    {"incbins\\English\\icon-title-exit.png"},
    {"incbins\\English\\skills.png"},
    {"incbins\\English\\playeroptions.png"},
    {"incbins\\English\\tournament.png"},
};

// The round buttons and their cell size: a click hits a button where its
// current cell is opaque.
const struct {
  const char* name;
  int cell;
} kRoundButtons[] = {
    {"incbins\\English\\play.png", 75},
    {"incbins\\English\\cancel.png", 75},
    {"incbins\\English\\continue.png", 75},
    {"incbins\\English\\ok.png", 75},
    {"incbins\\English\\icon-title-play.png", 200},
    {"incbins\\English\\icon-title-exit.png", 200},
};

Text ToText(const std::string& s) { return Text(s.begin(), s.end()); }
std::string ToNarrow(const Text& t) { return std::string(t.begin(), t.end()); }
Text Url(const std::string& name) { return u"incbin::" + ToText(name); }

std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         p[3];
}
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
std::uint32_t Le16(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

// A runtime on the headless back end with the screen open and every
// embedded file registered, as at start-up.
class Resources : public ::testing::Test {
 protected:
  Resources() : rt_(std::make_unique<HeadlessBackend>()) {
    EXPECT_NE(rt_.OpenScreen(800, 600, 32, 60, 2), nullptr);
    for (const EmbeddedResource* e = EmbeddedResources(); e->name; ++e) {
      EXPECT_TRUE(
          rt_.RegisterEmbeddedFile(e->name, e->begin, static_cast<std::size_t>(e->end - e->begin)))
          << ToNarrow(e->name);
    }
  }

  // The bytes of a resource; false (and a failure) when it is not there.
  bool Bytes(const std::string& name, const unsigned char** data, std::size_t* size) {
    bool found = rt_.FindBlock(Url(name), data, size);
    if (!found) ADD_FAILURE() << name << " is not embedded";
    return found;
  }

  bool Decode(const std::string& name, std::vector<std::uint32_t>* pixels, int* w, int* h) {
    const unsigned char* data;
    std::size_t size;
    if (!Bytes(name, &data, &size)) return false;
    bool alpha = false;
    bool ok = DecodePng(data, size, pixels, w, h, &alpha);
    EXPECT_TRUE(ok) << name << " does not decode";
    return ok;
  }

  Runtime rt_;
};

TEST_F(Resources, TheEmbeddedTableHoldsExactlyTheCatalogue) {
  std::multiset<std::string> embedded;
  for (const EmbeddedResource* e = EmbeddedResources(); e->name; ++e)
    embedded.insert(ToNarrow(e->name));
  std::set<std::string> expected;
  for (const Resource& r : Catalogue()) expected.insert(r.name);
  ASSERT_EQ(expected.size(), 81u);

  for (const std::string& name : expected)
    EXPECT_EQ(embedded.count(name), 1u) << "missing or doubled: " << name;
  for (const std::string& name : embedded)
    EXPECT_EQ(expected.count(name), 1u) << "not catalogued: " << name;
  EXPECT_EQ(EmbeddedResourceCount(), 81);
  EXPECT_EQ(rt_.RegisteredCount(), 81u);
}

TEST_F(Resources, EveryPictureIsAnUninterlacedEightBitPngOfItsCatalogueFormat) {
  for (const Resource& r : Catalogue()) {
    if (r.row.format != Format::kRgb && r.row.format != Format::kRgba) continue;
    SCOPED_TRACE(r.name);
    const unsigned char* p;
    std::size_t size;
    if (!Bytes(r.name, &p, &size)) continue;
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (size < 33) {
      ADD_FAILURE() << "too short for a PNG header";
      continue;
    }
    EXPECT_TRUE(std::equal(kSignature, kSignature + 8, p)) << "PNG signature";
    // The first chunk is IHDR: width, height, depth, colour type,
    // compression, filter, interlace.
    EXPECT_EQ(Be32(p + 8), 13u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 12), 4), "IHDR");
    EXPECT_EQ(static_cast<int>(Be32(p + 16)), r.row.width);
    EXPECT_EQ(static_cast<int>(Be32(p + 20)), r.row.height);
    EXPECT_EQ(p[24], 8) << "bit depth";
    EXPECT_EQ(p[25], r.row.format == Format::kRgb ? 2 : 6) << "colour type";
    EXPECT_EQ(p[28], 0) << "interlace";
  }
}

TEST_F(Resources, EveryPictureLoadsWholeAndEveryStripInItsCatalogueCells) {
  for (const Resource& r : Catalogue()) {
    if (r.row.format != Format::kRgb && r.row.format != Format::kRgba) continue;
    SCOPED_TRACE(r.name);
    tImage whole = rt_.LoadPicture(Url(r.name), -1);
    if (!whole) {
      ADD_FAILURE() << "does not load";
      continue;
    }
    EXPECT_EQ(rt_.GetPictureWidth(whole), r.row.width);
    EXPECT_EQ(rt_.GetPictureHeight(whole), r.row.height);
    if (r.row.cellW == 0) continue;
    int cells = (r.row.width / r.row.cellW) * (r.row.height / r.row.cellH);
    tImage strip = rt_.LoadPictureStrip(Url(r.name), r.row.cellW, r.row.cellH, 0, cells, -1);
    if (!strip) {
      ADD_FAILURE() << "does not load as a strip of " << cells << " cells";
      continue;
    }
    EXPECT_EQ(rt_.GetPictureCells(strip), cells);
    EXPECT_EQ(rt_.GetPictureWidth(strip), r.row.cellW);
    EXPECT_EQ(rt_.GetPictureHeight(strip), r.row.cellH);
    // The sheet holds no more than its cells.
    EXPECT_EQ(rt_.LoadPictureStrip(Url(r.name), r.row.cellW, r.row.cellH, 0, cells + 1, -1),
              nullptr);
  }
}

TEST_F(Resources, TheFontSheetGivesTheGameItsStripOf224Cells) {
  // The sheet has room for 228 cells; the game cuts the first 224.
  tImage font = rt_.LoadPictureStrip(Url("incbins\\general\\font.png"), 13, 13, 0, 224, 11);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(rt_.GetPictureCells(font), 224);
}

TEST_F(Resources, NoRgbPictureHoldsAMaskColour) {
  for (const Resource& r : Catalogue()) {
    if (r.row.format != Format::kRgb) continue;
    SCOPED_TRACE(r.name);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!Decode(r.name, &px, &w, &h)) continue;
    int masked = 0;
    for (std::uint32_t p : px) {
      std::uint32_t rgb = p & 0xFFFFFFu;
      if (rgb == 0xFF00FFu || rgb == 0x009080u) ++masked;
    }
    EXPECT_EQ(masked, 0) << "pixels of (255, 0, 255) or (0, 144, 128)";
  }
}

TEST_F(Resources, TheProbeIsOneDarkPixelAndTheBracketScreenIsOpaque) {
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  if (Decode("incbins\\general\\fakemouse.png", &px, &w, &h)) {
    ASSERT_EQ(px.size(), 1u);
    EXPECT_EQ(px[0], 0xFF070707u);
  }
  if (Decode("incbins\\English\\tournament.png", &px, &w, &h)) {
    std::size_t seeThrough =
        std::count_if(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) != 255; });
    EXPECT_EQ(seeThrough, 0u);
  }
}

// What a WAV file holds, read chunk by chunk.
struct WavInfo {
  bool riff = false;
  std::uint32_t riffSize = 0;
  std::vector<std::string> chunks;  // in file order
  int format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
  std::uint32_t fmtSize = 0;
  const unsigned char* data = nullptr;
  std::uint32_t dataSize = 0;
  bool chunksFit = true;  // every chunk lies within the file
};

WavInfo ReadWavInfo(const unsigned char* p, std::size_t size) {
  WavInfo w;
  if (size < 12 || std::string(reinterpret_cast<const char*>(p), 4) != "RIFF" ||
      std::string(reinterpret_cast<const char*>(p + 8), 4) != "WAVE") {
    return w;
  }
  w.riff = true;
  w.riffSize = Le32(p + 4);
  std::size_t at = 12;
  while (at + 8 <= size) {
    std::string id(reinterpret_cast<const char*>(p + at), 4);
    std::uint32_t length = Le32(p + at + 4);
    if (at + 8 + length > size) {
      w.chunksFit = false;
      break;
    }
    w.chunks.push_back(id);
    const unsigned char* body = p + at + 8;
    if (id == "fmt " && length >= 16) {
      w.fmtSize = length;
      w.format = static_cast<int>(Le16(body));
      w.channels = static_cast<int>(Le16(body + 2));
      w.rate = static_cast<int>(Le32(body + 4));
      w.byteRate = static_cast<int>(Le32(body + 8));
      w.blockAlign = static_cast<int>(Le16(body + 12));
      w.bits = static_cast<int>(Le16(body + 14));
    }
    if (id == "data") {
      w.data = body;
      w.dataSize = length;
    }
    at += 8 + length + (length & 1);
  }
  if (at != size) w.chunksFit = false;
  return w;
}

// Sample i of a mono PCM data chunk, -1..1.
double SampleAt(const WavInfo& w, std::size_t i) {
  if (w.bits == 8) return (w.data[i] - 128) / 128.0;
  return static_cast<std::int16_t>(Le16(w.data + 2 * i)) / 32768.0;
}

TEST_F(Resources, EverySoundIsMonoPcmOfItsRateBitsAndLength) {
  int withTrailingChunks = 0;
  for (const Resource& r : Catalogue()) {
    if (r.row.format != Format::kWav) continue;
    SCOPED_TRACE(r.name);
    const unsigned char* p;
    std::size_t size;
    if (!Bytes(r.name, &p, &size)) continue;
    WavInfo w = ReadWavInfo(p, size);
    if (!w.riff) {
      ADD_FAILURE() << "no RIFF / WAVE header";
      continue;
    }
    EXPECT_EQ(w.riffSize + 8, size) << "RIFF size";
    EXPECT_TRUE(w.chunksFit);
    if (w.chunks.size() < 2 || !w.data) {
      ADD_FAILURE() << "no fmt and data chunks";
      continue;
    }
    EXPECT_EQ(w.chunks[0], "fmt ");
    EXPECT_EQ(w.chunks[1], "data");
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, r.row.rate);
    EXPECT_EQ(w.bits, r.row.bits);
    EXPECT_EQ(w.blockAlign, r.row.bits / 8);
    EXPECT_EQ(w.byteRate, r.row.rate * r.row.bits / 8);
    if (w.chunks.size() > 2) ++withTrailingChunks;
    std::size_t samples = w.dataSize / static_cast<std::uint32_t>(std::max(1, r.row.bits / 8));
    EXPECT_EQ(std::lround(samples * 100.0 / r.row.rate), r.row.hundredths) << samples << " samples";
    // Nothing clipped: no sample at either end of the range.
    int atLimit = 0;
    for (std::size_t i = 0; i < samples; ++i) {
      if (std::fabs(SampleAt(w, i)) >= (r.row.bits == 8 ? 127.0 / 128.0 : 32767.0 / 32768.0))
        ++atLimit;
    }
    EXPECT_EQ(atLimit, 0) << "clipped samples";
    EXPECT_NE(rt_.LoadSoundClip(Url(r.name), 0), nullptr);
  }
  EXPECT_EQ(withTrailingChunks, 3) << "sounds with a chunk after the data chunk";
}

TEST_F(Resources, LoopedSoundsRunOnFromTheirLastSampleIntoTheFirst) {
  for (const char* name : kLoopedSounds) {
    SCOPED_TRACE(name);
    const unsigned char* p;
    std::size_t size;
    if (!Bytes(name, &p, &size)) continue;
    WavInfo w = ReadWavInfo(p, size);
    std::size_t n = w.bits >= 8 ? w.dataSize / static_cast<std::uint32_t>(w.bits / 8) : 0;
    if (!w.data || n < 100) {
      ADD_FAILURE() << "no sound to loop";
      continue;
    }
    // The step across the seam is no bigger than the steps between most
    // neighbouring samples of the sound itself: no click where it wraps.
    std::vector<double> steps;
    for (std::size_t i = 1; i < n; ++i)
      steps.push_back(std::fabs(SampleAt(w, i) - SampleAt(w, i - 1)));
    std::sort(steps.begin(), steps.end());
    double p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(SampleAt(w, 0) - SampleAt(w, n - 1)), p99);
  }
}

TEST_F(Resources, TheInterfaceTextIsItsFortyOneLines) {
  const unsigned char* p;
  std::size_t size;
  if (!Bytes("incbins\\English.txt", &p, &size)) return;
  std::string text(reinterpret_cast<const char*>(p), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 41u) << "lines separated by CR LF, none after the last";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], kInterfaceText[i]) << "line " << i + 1;
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos)
        << "a lone CR or LF in line " << i + 1;
  }
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 127; }))
      << "ASCII only";
}

// The throw draws the held dart with its cell's point (53, 14) on the aim
// point, and every flight cell with its point (64, 75) on it: the dart's
// tip must be there, or darts land away from where they are seen to go.
TEST_F(Resources, DartsPointWhereTheThrowAims) {
  for (int design = 1; design <= 10; ++design) {
    std::string number = (design < 10 ? "0" : "") + std::to_string(design);
    SCOPED_TRACE("dart design " + number);
    tImage held = rt_.LoadPictureStrip(Url("incbins\\general\\anim-dart-" + number + ".png"), 156,
                                       250, 0, 24, -1);
    tImage flight =
        rt_.LoadPictureStrip(Url("incbins\\general\\dart-" + number + ".png"), 90, 175, 0, 25, -1);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(flight, nullptr);
    for (int cell = 18; cell <= 23; ++cell) {
      EXPECT_GE(rt_.GetPictureTexel(held, cell, 53, 14) >> 24, 128u) << "aiming cell " << cell;
    }
    for (int cell = 1; cell <= 24; ++cell) {
      EXPECT_GE(rt_.GetPictureTexel(flight, cell, 64, 75) >> 24, 128u) << "flight cell " << cell;
    }
  }
}

// Seen from behind the thrower, the dart flies off into the board: in every
// shown flight cell its point is the end of the dart at (64, 75), nothing
// of it reaching past that point away from the rest of it, and its body
// lies the same way from the point in every cell, from the first cell to
// the dart stuck in the board, so it never turns like a pinwheel.
TEST_F(Resources, FlyingDartsEndInTheirPointAndKeepTheirHeading) {
  for (int design = 1; design <= 10; ++design) {
    std::string number = (design < 10 ? "0" : "") + std::to_string(design);
    SCOPED_TRACE("dart design " + number);
    tImage flight =
        rt_.LoadPictureStrip(Url("incbins\\general\\dart-" + number + ".png"), 90, 175, 0, 25, -1);
    ASSERT_NE(flight, nullptr);
    double firstHeading = 0;
    for (int cell = 1; cell <= 24; ++cell) {
      // The dart's own texels; the stuck dart's soft shadow is fainter.
      double cx = 0, cy = 0;
      int n = 0;
      for (int y = 0; y < 175; ++y) {
        for (int x = 0; x < 90; ++x) {
          if ((rt_.GetPictureTexel(flight, cell, x, y) >> 24) < 128) continue;
          cx += x;
          cy += y;
          ++n;
        }
      }
      ASSERT_GT(n, 50) << "cell " << cell;
      cx /= n;
      cy /= n;
      const double heading = std::atan2(cy - 75, cx - 64);
      const double ux = std::cos(heading), uy = std::sin(heading);
      int beyond = 0;
      for (int y = 0; y < 175; ++y) {
        for (int x = 0; x < 90; ++x) {
          if ((rt_.GetPictureTexel(flight, cell, x, y) >> 24) < 128) continue;
          if ((x - 64) * ux + (y - 75) * uy < -2.0) ++beyond;
        }
      }
      EXPECT_EQ(beyond, 0) << "texels beyond the point in cell " << cell;
      if (cell == 1) firstHeading = heading;
      double turn = std::fabs(heading - firstHeading) * 180 / M_PI;
      turn = std::min(turn, 360 - turn);
      EXPECT_LT(turn, 12) << "cell " << cell << " turned " << turn << " degrees from cell 1";
    }
  }
}

TEST_F(Resources, PicturesDrawnInMaskModeAreOpaqueOrClearInEveryTexel) {
  for (const MaskDrawn& m : kMaskDrawn) {
    for (const std::string& name : NamesOf(m.name, m.first, m.last)) {
      SCOPED_TRACE(name);
      std::vector<std::uint32_t> px;
      int w = 0, h = 0;
      if (!Decode(name, &px, &w, &h)) continue;
      const int width = m.width > 0 ? m.width : w;
      int soft = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::uint32_t a = px[static_cast<std::size_t>(y) * w + x] >> 24;
          if (a != 0 && a != 255) ++soft;
        }
      }
      EXPECT_EQ(soft, 0) << "texels of partial alpha";
    }
  }
}

TEST_F(Resources, RoundButtonsAreOpaqueOnlyWithinTheirCircle) {
  for (const auto& b : kRoundButtons) {
    SCOPED_TRACE(b.name);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!Decode(b.name, &px, &w, &h)) continue;
    ASSERT_EQ(h, b.cell);
    const double r = b.cell / 2.0;
    int outside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if ((px[static_cast<std::size_t>(y) * w + x] >> 24) < 128) continue;
        // The texel's centre, from the centre of its cell.
        const double dx = x % b.cell + 0.5 - r, dy = y + 0.5 - r;
        if (dx * dx + dy * dy > r * r) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << "opaque texels outside the circle, where a click would hit";
  }
}

// The match draws a board with its top-left corner at (126, 26). Each
// picture must then line up with the scoring to the pixel: opaque exactly
// as far out as the number ring reaches (distance 276 from the centre), and
// every pixel that scores as a wire coloured like the wires, not like a bed
// it touches, so a dart that looks to be in a bed scores it.
TEST_F(Resources, EveryBoardLinesUpWithTheScoring) {
  Game g(rt_);
  constexpr int kLeft = 126, kTop = 26;
  constexpr int kOff = -3, kNumberRing = -2, kWire = -1;
  for (int design = 0; design <= 5; ++design) {
    const std::string name = "incbins\\general\\dartboard" + std::to_string(design) + ".png";
    SCOPED_TRACE(name);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!Decode(name, &px, &w, &h)) continue;
    // Every pixel's bed: each scoring bed its own (the inner and outer
    // single of a sector apart), all wires one.
    std::vector<int> bed(px.size());
    int wrongAlpha = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int d = DistanceInt(400, 300, kLeft + x, kTop + y);
        const int score = ScoreAt(g, kLeft + x, kTop + y);
        int b = score * 8 + g.match.LastHitDouble * 4 + g.match.LastHitTreble * 2 + (d < 108);
        if (score == 0) b = kNumberRing;
        if (score < 0) b = d > 276 ? kOff : kWire;
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        bed[i] = b;
        const std::uint32_t a = px[i] >> 24;
        if (a != (b == kOff ? 0u : 255u)) ++wrongAlpha;
      }
    }
    EXPECT_EQ(wrongAlpha, 0) << "pixels opaque off the board or see-through on it";

    struct Sum {
      double r = 0, g = 0, b = 0;
      int n = 0;
    };
    std::map<int, Sum> sums;
    for (std::size_t i = 0; i < px.size(); ++i) {
      Sum& s = sums[bed[i]];
      s.r += (px[i] >> 16) & 255;
      s.g += (px[i] >> 8) & 255;
      s.b += px[i] & 255;
      ++s.n;
    }
    auto distanceToMean = [&](std::uint32_t p, int b) {
      const Sum& s = sums[b];
      const double dr = ((p >> 16) & 255) - s.r / s.n;
      const double dg = ((p >> 8) & 255) - s.g / s.n;
      const double db = (p & 255) - s.b / s.n;
      return std::sqrt(dr * dr + dg * dg + db * db);
    };
    int wires = 0, unlike = 0;
    for (int y = 1; y + 1 < h; ++y) {
      for (int x = 1; x + 1 < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (bed[i] != kWire) continue;
        ++wires;
        const double own = distanceToMean(px[i], kWire);
        bool likeABed = false;
        for (int j = -1; j <= 1; ++j) {
          for (int k = -1; k <= 1; ++k) {
            const int other = bed[static_cast<std::size_t>(y + j) * w + x + k];
            if (other > 0 && distanceToMean(px[i], other) <= own) likeABed = true;
          }
        }
        if (likeABed) ++unlike;
      }
    }
    EXPECT_GT(wires, 10000);
    EXPECT_EQ(unlike, 0) << "wire pixels coloured like a bed beside them";
  }
}

// The title screen's small boards swivel to and fro: face on, all 48
// pixels of the cell wide, exactly at cells 7 to 9, turned away on either
// side of them, farthest at the two ends (about 28 and 31 pixels).
TEST_F(Resources, TheMiniBoardIsFaceOnOnlyAtCellsSevenToNine) {
  tImage mini =
      rt_.LoadPictureStrip(Url("incbins\\general\\mini-dartboard.png"), 48, 48, 0, 16, -1);
  ASSERT_NE(mini, nullptr);
  std::vector<int> widths;
  for (int cell = 0; cell < 16; ++cell) {
    int width = 0;
    for (int x = 0; x < 48; ++x) {
      bool opaque = false;
      for (int y = 0; y < 48 && !opaque; ++y) {
        opaque = (rt_.GetPictureTexel(mini, cell, x, y) >> 24) >= 128;
      }
      width += opaque;
    }
    widths.push_back(width);
  }
  for (int cell = 0; cell < 16; ++cell) {
    if (cell >= 7 && cell <= 9) {
      EXPECT_EQ(widths[cell], 48) << "cell " << cell;
    } else {
      EXPECT_LT(widths[cell], 48) << "cell " << cell;
    }
    if (cell < 7) {
      EXPECT_LT(widths[cell], widths[cell + 1]) << "cell " << cell;
    }
    if (cell > 9) {
      EXPECT_LT(widths[cell], widths[cell - 1]) << "cell " << cell;
    }
  }
  EXPECT_NEAR(widths[0], 28, 1);
  EXPECT_NEAR(widths[15], 31, 1);
}

// The title screen centres the logo 185 pixels down and stretches it up
// to 110 % high: only what lies in the middle 90 % of the picture's height
// stays on the screen, so nothing is drawn above or below it.
TEST_F(Resources, TheTitleLogoLiesInTheMiddleNinetyPercentOfItsHeight) {
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Decode("incbins\\English\\title.png", &px, &w, &h));
  const int top = static_cast<int>(std::ceil(h * 0.05)), bottom = static_cast<int>(h * 0.95);
  int outside = 0, inside = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((px[static_cast<std::size_t>(y) * w + x] >> 24) == 0) continue;
      (y < top || y > bottom ? outside : inside) += 1;
    }
  }
  EXPECT_EQ(outside, 0) << "texels drawn outside rows " << top << " to " << bottom;
  EXPECT_GT(inside, w * h / 4);
  // At the largest stretch the top row kept is still on the screen.
  EXPECT_GE(185 - (h / 2.0 - top) * 1.1, 0.0);
}

// CIE 1976 colour difference of two sRGB colours (D65 white).
double DeltaE(const double a[3], const double b[3]) {
  auto lab = [](const double rgb[3], double out[3]) {
    double lin[3];
    for (int i = 0; i < 3; ++i) {
      const double c = rgb[i] / 255.0;
      lin[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    const double xyz[3] = {(0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047,
                           0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2],
                           (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) {
      f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
    }
    out[0] = 116 * f[1] - 16;
    out[1] = 500 * (f[0] - f[1]);
    out[2] = 200 * (f[1] - f[2]);
  };
  double la[3], lb[3];
  lab(a, la);
  lab(b, lb);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

// Every double and treble must stand out at a glance from the singles on
// either side of it and, for a double, from the number ring outside it:
// the beds are 11 pixels deep and are read past the hand, the darts and the
// translucent pop-ups. The bar is a colour difference (CIE76) of 35, some
// fifteen times the smallest difference the eye sees (about 2.3); a double
// in charcoal beside a near-black ring comes to about 12. Each bed is
// taken as its mean colour, and the ring only where no number lies over it.
TEST_F(Resources, EveryDoubleAndTrebleStandsOutFromTheBedsBesideIt) {
  Game g(rt_);
  constexpr int kLeft = 126, kTop = 26;
  constexpr double kLeast = 35;
  enum Kind { kInnerSingle, kTreble, kOuterSingle, kDouble, kRing, kKinds };
  const char* const kNames[kKinds] = {"inner single", "treble", "outer single", "double",
                                      "number ring"};
  for (int design = 0; design <= 5; ++design) {
    const std::string name = "incbins\\general\\dartboard" + std::to_string(design) + ".png";
    SCOPED_TRACE(name);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!Decode(name, &px, &w, &h)) continue;
    double sum[21][kKinds][3] = {};
    int count[21][kKinds] = {};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int sx = kLeft + x, sy = kTop + y;
        const int d = DistanceInt(400, 300, sx, sy);
        const int score = ScoreAt(g, sx, sy);
        if (score < 0 || score == 25 || score == 50 || d > 218) continue;
        // The sector from the angle, as the board is laid out: 20 at the
        // top, then clockwise.
        static const int kOrder[20] = {20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                       3,  19, 7,  16, 8,  11, 14, 9,  12, 5};
        const double turn = std::atan2(sx - 400.0, 300.0 - sy) * 180.0 / M_PI;
        const int sector = kOrder[static_cast<int>(std::floor((turn + 369.0) / 18.0)) % 20];
        Kind kind = score == 0              ? kRing
                    : g.match.LastHitTreble ? kTreble
                    : g.match.LastHitDouble ? kDouble
                    : d < 108               ? kInnerSingle
                                            : kOuterSingle;
        const int factor[kKinds] = {1, 3, 1, 2, 0};
        if (score != factor[kind] * sector) continue;  // a pixel on a sector's edge
        const std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
        sum[sector][kind][0] += (p >> 16) & 255;
        sum[sector][kind][1] += (p >> 8) & 255;
        sum[sector][kind][2] += p & 255;
        ++count[sector][kind];
      }
    }
    auto mean = [&](int sector, int kind, double out[3]) {
      for (int i = 0; i < 3; ++i) out[i] = sum[sector][kind][i] / std::max(1, count[sector][kind]);
    };
    const int pairs[][2] = {{kTreble, kInnerSingle},
                            {kTreble, kOuterSingle},
                            {kDouble, kOuterSingle},
                            {kDouble, kRing}};
    for (int sector = 1; sector <= 20; ++sector) {
      for (const auto& pr : pairs) {
        ASSERT_GT(count[sector][pr[0]], 100);
        ASSERT_GT(count[sector][pr[1]], 20);
        double a[3], b[3];
        mean(sector, pr[0], a);
        mean(sector, pr[1], b);
        const double diff = DeltaE(a, b);
        EXPECT_GE(diff, kLeast) << "the " << kNames[pr[0]] << " of " << sector << " beside its "
                                << kNames[pr[1]];
      }
    }
  }
}

// Pictures drawn as added light or blended, scaled and swaying, must melt
// into what lies below: their cells fade to black (added light adds
// nothing) or to clear at their edges, and the publisher logo, an opaque
// rectangle on the white splash, to pure white. A hard edge would show as
// a box around the glyph, the spark or the word.
TEST_F(Resources, BlendedPicturesFadeOutAtTheirEdges) {
  enum Edge { kBlack, kClear, kWhite };
  struct Case {
    const char* name;
    int cellW, cellH;  // 0: the whole picture
    Edge edge;
  } cases[] = {
      {"incbins\\general\\letterglows.png", 36, 43, kBlack},
      {"incbins\\general\\numberglows.png", 63, 81, kBlack},
      {"incbins\\general\\particle.png", 0, 0, kBlack},
      {"incbins\\English\\bullseye.png", 0, 0, kClear},
      {"incbins\\English\\bust.png", 0, 0, kClear},
      {"incbins\\English\\doh.png", 0, 0, kClear},
      {"incbins\\general\\180.png", 0, 0, kClear},
      {"incbins\\English\\title.png", 0, 0, kClear},
      {"incbins\\pelmaroc.png", 0, 0, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!Decode(c.name, &px, &w, &h)) continue;
    const int cw = c.cellW ? c.cellW : w;
    const int ch = c.cellH ? c.cellH : h;
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int cx = x % cw, cy = y % ch;
        if (cx != 0 && cy != 0 && cx != cw - 1 && cy != ch - 1) continue;
        const std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
        bool ok = c.edge == kBlack   ? (p & 0xFFFFFFu) == 0
                  : c.edge == kClear ? (p >> 24) == 0
                                     : (p & 0xFFFFFFu) == 0xFFFFFFu;
        if (!ok) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "edge pixels that would show";
  }
}

}  // namespace
}  // namespace darts
