/*
 * Builds WAV files in memory byte by byte and checks what the audio module makes of them at each
 * stage: parsing, resampling, and mixing with limiting. The chunk builders nest, so a test states
 * only the fields it cares about and the sizes follow from the content. Mixer tests register such
 * files as embedded resources, load them by url and compare mixed frames with hand-worked sums.
 * The clips match the output rate unless a test changes it, which makes exact comparison possible.
 * The last test runs the mixer from a second thread.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "platform/embedded.h"
#include "platform/services.h"

namespace darts {
namespace {

using Bytes = std::vector<unsigned char>;

// ---------------------------------------------------------------- WAV files

void Put16(Bytes& b, int v) {
  // Low byte first, as RIFF requires. Masking keeps the low 16 bits, so -1 is written as FF FF,
  // the same as 0xFFFF.
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// The id must have at least four characters, since exactly four are read. The size field counts
// the body without its pad byte: a three-byte body gives size 3 but takes 12 bytes in the file.
// Passing false for pad leaves an odd chunk unpadded.
Bytes Chunk(const char* id, const Bytes& body, bool pad = true) {
  Bytes b(id, id + 4);
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2 == 1) b.push_back(0);
  return b;
}

// The defaults describe 16-byte mono PCM. Byte rate and block size are derived from the other
// arguments, so 22050 Hz at 16 bits gives 44100 and 2.
Bytes Fmt(int rate, int bits, int format = 1, int channels = 1, int size = 16) {
  Bytes b;
  Put16(b, format);
  Put16(b, channels);
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  // The six fields fill 16 bytes. A size of 18 appends two zero bytes, while 14 cuts off the
  // bits-per-sample field.
  b.resize(static_cast<std::size_t>(size), 0);
  return Chunk("fmt ", b);
}

// Each value becomes one unsigned byte, so silence is 128 rather than 0.
Bytes Data8(const std::vector<int>& values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<unsigned char>(v));
  return Chunk("data", b);
}

// Values may be given signed or as raw 16-bit patterns: 0x8000 and -32768 write the same two
// bytes.
Bytes Data16(const std::vector<int>& values) {
  Bytes b;
  for (int v : values) Put16(b, v);
  return Chunk("data", b);
}

// The RIFF size counts the WAVE tag and every chunk with its padding, but not the eight bytes
// before it. With a 16-byte format chunk first, the data chunk's size is at offset 40 and its
// samples start at 44; tests that patch or cut a file rely on these offsets.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// The name becomes the suffix of the test name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique within the suite.
struct GoodWav {
  const char* name;
  Bytes file;
  int rate;
  std::vector<std::int16_t> samples;
};

class WavReads : public ::testing::TestWithParam<GoodWav> {};

TEST_P(WavReads, SamplesComeOutAsSigned16Bit) {
  WavPcm pcm;
  const Bytes& f = GetParam().file;
  ASSERT_TRUE(ReadWav(f.data(), f.size(), &pcm));
  EXPECT_EQ(pcm.rate, GetParam().rate);
  EXPECT_EQ(pcm.samples, GetParam().samples);
}

// What the 8-bit bytes 0, 128 and 255 become as (v - 128) * 256: -32768, 0 and 127 * 256 = 32512.
// The top value falls short of 32767 because nothing fills the low byte.
const std::vector<std::int16_t> kThree8 = {-32768, 0, 32512};

// Most cases hold the same three samples and vary only the layout around them, so a chunk walk
// that loses its place by one pad byte shows up as a refusal or as wrong samples. Zero samples
// with a valid format is a success with an empty list, not an error.
INSTANTIATE_TEST_SUITE_P(
    Audio, WavReads,
    ::testing::
        Values(GoodWav{"EightBitUnsignedWith128AsSilence",
                       Riff({Fmt(22050, 8), Data8({0, 128, 255})}), 22050, kThree8},
               GoodWav{"SixteenBitSignedLittleEndian",
                       Riff({Fmt(8000, 16), Data16({0, 0x7FFF, 0x8000, 0xFFFF, 0x0102})}),
                       8000,
                       {0, 32767, -32768, -1, 258}},
               GoodWav{"ChunksAfterTheDataAreSkipped",
                       Riff({Fmt(22050, 8), Data8({0, 128, 255}), Chunk("LIST", Bytes(26, 'x')),
                             Chunk("cue ", Bytes(4, 0))}),
                       22050, kThree8},
               GoodWav{
                   "OddSizedChunkWithItsPadByte",
                   Riff({Chunk("junk", Bytes{1, 2, 3}), Fmt(22050, 8), Data8({0, 128, 255})}), 22050, kThree8},
               GoodWav{
                   "OddSizedDataWithItsPadByte",
                   Riff({Fmt(22050, 8), Data8({0, 128, 255}), Chunk("smpl", Bytes(6, 0))}), 22050, kThree8},
               GoodWav{
                   "LastOddChunkWithoutPad",
                   Riff({Fmt(22050, 8), Data8({0, 128, 255}), Chunk("note", Bytes{7}, false)}), 22050, kThree8},
               GoodWav{
                   "FormatAfterData", Riff({Data8({0, 128, 255}), Fmt(22050, 8)}), 22050, kThree8},
               GoodWav{
                   "LongerFormatChunk",
                   Riff({Fmt(11025, 8, 1, 1, 18), Data8({0, 128, 255})}), 11025, kThree8},
               GoodWav{"EmptyData", Riff({Fmt(22050, 16), Data16({})}), 22050, {}},
               GoodWav{
                   "TrailingBytesBeyondTheRiffSize",
                   [] {
                     // The RIFF size is fixed before the two bytes are appended, so they lie
                     // outside the declared content and must not be taken for a broken chunk
                     // header.
                     Bytes f = Riff({Fmt(22050, 8), Data8({0, 128, 255})});
                     f.push_back(0xEE);
                     f.push_back(0xEE);
                     return f;
                   }(),
                   22050, kThree8}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadWav {
  const char* name;
  Bytes file;
};

class WavRefuses : public ::testing::TestWithParam<BadWav> {};

// Only the return value is checked; the contents of pcm after a refusal are not part of what is
// tested.
TEST_P(WavRefuses, GivesNothing) {
  WavPcm pcm;
  const Bytes& f = GetParam().file;
  EXPECT_FALSE(ReadWav(f.data(), f.size(), &pcm));
}

// Takes its argument by value, so the caller's bytes stay whole. keep must not exceed the size, or
// resize would append zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

// The other fields stay plausible, so that the named defect is the reason for the refusal.
// DataCutShort keeps 48 of 50 bytes, leaving four of the six samples the chunk declares;
// CutInTheFormatChunk keeps 24, which ends four bytes into the format fields.
// HalfASixteenBitSample declares three data bytes, one and a half samples.
INSTANTIATE_TEST_SUITE_P(
    Audio, WavRefuses,
    ::testing::Values(
        BadWav{"Empty", {}}, BadWav{"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        BadWav{"NotWave", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        BadWav{"NoFormat", Riff({Data8({1, 2})})},
        BadWav{"NoData", Riff({Fmt(22050, 8)})},
        BadWav{"FloatSamples", Riff({Fmt(22050, 32, 3), Data16({0, 0})})},
        BadWav{"Stereo", Riff({Fmt(22050, 16, 1, 2), Data16({0, 0})})},
        BadWav{"TwentyFourBit", Riff({Fmt(22050, 24), Data8({0, 0, 0})})},
        BadWav{"RateZero", Riff({Fmt(0, 8), Data8({1})})},
        BadWav{"RateOfAFewHertz", Riff({Fmt(999, 8), Data8({1})})},
        BadWav{"RateAboveAMegahertz", Riff({Fmt(1000001, 8), Data8({1})})},
        BadWav{"ShortFormatChunk", Riff({Fmt(22050, 8, 1, 1, 14), Data8({1})})},
        BadWav{"HalfASixteenBitSample", Riff({Fmt(22050, 16), Data8({1, 2, 3})})},
        BadWav{"DataCutShort", Cut(Riff({Fmt(22050, 8), Data8({1, 2, 3, 4, 5, 6})}), 48)},
        BadWav{"DataSizeBeyondTheFile",
               [] {
                 Bytes f = Riff({Fmt(22050, 8), Data8({1, 2})});
                 // The size is little-endian, so these two bytes make it 65535 while only two
                 // sample bytes follow.
                 f[40] = 0xFF;  // the data chunk's size
                 f[41] = 0xFF;
                 return f;
               }()},
        BadWav{"CutInTheFormatChunk", Cut(Riff({Fmt(22050, 8), Data8({1, 2})}), 24)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wav, EveryTruncationOfAFileIsRefused) {
  // The data chunk is last, so every shorter prefix loses part of it.
  Bytes f = Riff({Chunk("junk", Bytes{9}), Fmt(22050, 16), Data16({1, -1, 300, -300, 5})});
  WavPcm pcm;
  ASSERT_TRUE(ReadWav(f.data(), f.size(), &pcm));
  // The file has 64 bytes, so the cuts fall in every header, in the junk chunk and its pad, and in
  // the samples. Length 0 also covers an empty buffer.
  for (std::size_t n = 0; n < f.size(); ++n) {
    Bytes prefix(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadWav(prefix.data(), prefix.size(), &pcm)) << n << " bytes";
  }
}

// In 32-bit arithmetic the data offset 44 plus 0xFFFFFFFF wraps to 43, and rounding the size up to
// even wraps to 0. Either would pass a naive bounds check, so the size has to be compared without
// wrapping.
TEST(Wav, ChunkSizesNearTheLimitDoNotWrap) {
  Bytes f = Riff({Fmt(22050, 8), Data8({1, 2})});
  for (int i = 0; i < 4; ++i) f[40 + i] = 0xFF;  // data size 4 GiB - 1
  f[4] = f[5] = f[6] = f[7] = 0xFF;              // and a RIFF size to match
  WavPcm pcm;
  EXPECT_FALSE(ReadWav(f.data(), f.size(), &pcm));
}

// ---------------------------------------------------------------- resampling

TEST(Resample, SameRateKeepsTheSamples) {
  std::vector<std::int16_t> in = {1, 2, 3};
  EXPECT_EQ(ResampleClip(in, 22050, 22050, false), in);
}

// The length is count * to / from: 8000 * 22050 / 8000 = 22050, and 4000 when halving the rate.
// The constant input would reveal an end that fades or reads past the last sample.
TEST(Resample, LengthFollowsTheRateAndAConstantStaysConstant) {
  std::vector<std::int16_t> in(8000, 1234);
  std::vector<std::int16_t> out = ResampleClip(in, 8000, 22050, false);
  EXPECT_EQ(out.size(), 22050u);
  for (std::int16_t s : out) ASSERT_EQ(s, 1234);
  EXPECT_EQ(ResampleClip(in, 8000, 4000, false).size(), 4000u);
}

TEST(Resample, UpsamplingInterpolatesBetweenSamples) {
  // Output i reads source position i / 2. Position 2.5 has no right-hand neighbour, so the last
  // sample is held and 2000 appears twice.
  std::vector<std::int16_t> out = ResampleClip({0, 1000, 2000}, 1, 2, false);
  EXPECT_EQ(out, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2000}));
}

// Largest step between neighbouring samples, the wrap from last to first
// counted separately.
struct Steps {
  int inner = 0;
  int seam = 0;
};
// The input must not be empty, since front and back are read. The differences are computed as int,
// so even a step from -32768 to 32767 does not overflow.
Steps MeasureSteps(const std::vector<std::int16_t>& s) {
  Steps st;
  for (std::size_t i = 1; i < s.size(); ++i)
    st.inner = std::max(st.inner, std::abs(s[i] - s[i - 1]));
  st.seam = std::abs(s.front() - s.back());
  return st;
}

TEST(Resample, ALoopRunsIntoItsStartWithoutAStep) {
  // Three whole periods of a tone at 8000 Hz, as the room ambience is kept.
  std::vector<std::int16_t> in(240);
  for (std::size_t i = 0; i < in.size(); ++i) {
    in[i] = static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * M_PI * 3 * i / 240.0)));
  }
  // The 240 samples stretch to 330.75 at 11025 Hz and 661.5 at 22050 Hz, but to exactly 1323 and
  // 1440 at the other two rates, so both fractional and whole loop lengths are covered.
  for (int rate : {11025, 22050, 44100, 48000}) {
    Steps looped = MeasureSteps(ResampleClip(in, 8000, rate, true));
    // The seam falls where the tone is steepest, so it may match the
    // steepest inner step but not go past it.
    EXPECT_LE(looped.seam, looped.inner + looped.inner / 50) << rate << " Hz";
    // Not treated as a loop, the end holds its last sample and the seam jumps.
    Steps once = MeasureSteps(ResampleClip(in, 8000, rate, false));
    // At 22050 Hz the held end is about -1569 and the start is 0, while the inner steps stay near
    // 570.
    EXPECT_GT(once.seam, once.inner) << rate << " Hz";
  }
}

// ---------------------------------------------------------------- mixer

// A mixer over files registered here, at the rate of the files, so that
// clips keep their samples.
class MixerTest : public ::testing::Test {
 protected:
  MixerTest() : audio_(files_) { audio_.SetOutputRate(22050); }

  // Names each clip after the size of store_, which grows with every call, so urls do not collide.
  // The file is registered under the name without the eight characters of "incbin::", and loaded
  // with them. Clips are converted at load, so a test that wants another output rate must set it
  // first.
  tSound Clip(const std::vector<int>& samples, bool loop = false) {
    Bytes& b = store_.emplace_back(Riff({Fmt(22050, 16), Data16(samples)}));
    Text url = u"incbin::clip" + IntToText(static_cast<int>(store_.size()));
    files_.RegisterEmbeddedFile(url.substr(8), b.data(), b.size());
    return audio_.LoadSoundClip(url, loop ? 1 : 0);
  }

  std::vector<int> Mix(int frames) {
    // Filled with 99 so that a frame the mixer fails to write is not mistaken for silence.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 99);
    audio_.Mix(out.data(), frames);
    return std::vector<int>(out.begin(), out.end());
  }

  // A list, because adding elements never moves the existing ones. Members are destroyed in
  // reverse order, so audio_ goes first, then files_, and the bytes last; keep this order.
  std::list<Bytes> store_;  // the registry points into these
  Files files_;
  Audio audio_;
};

TEST_F(MixerTest, LoadingGivesNullForMissingOrBadData) {
  EXPECT_EQ(audio_.LoadSoundClip(u"incbin::nothing", 0), nullptr);
  EXPECT_EQ(audio_.LoadSoundClip(u"clip1", 0), nullptr) << "only incbin:: names open";
  // Static, so the bytes outlive the fixture's registry. It starts with a valid RIFF tag, so the
  // refusal has to come from what follows.
  static const unsigned char kJunk[] = "RIFF not really";
  files_.RegisterEmbeddedFile(u"junk.wav", kJunk, sizeof kJunk);
  EXPECT_EQ(audio_.LoadSoundClip(u"incbin::junk.wav", 0), nullptr);
}

TEST_F(MixerTest, TheLoopFlagIsAnyNonZeroValue) {
  EXPECT_FALSE(Clip({1}, false)->Loops());
  Bytes& b = store_.emplace_back(Riff({Fmt(22050, 8), Data8({1})}));
  files_.RegisterEmbeddedFile(u"x.wav", b.data(), b.size());
  EXPECT_TRUE(audio_.LoadSoundClip(u"incbin::x.wav", 7)->Loops());
  EXPECT_TRUE(audio_.LoadSoundClip(u"incbin::x.wav", -1)->Loops());
}

TEST_F(MixerTest, ClipsAreResampledToTheOutputRateAtLoad) {
  audio_.SetOutputRate(44100);
  tSound s = Clip(std::vector<int>(100, 500));
  EXPECT_EQ(s->Rate(), 44100);
  EXPECT_EQ(s->Samples().size(), 200u);
}

TEST_F(MixerTest, SilenceWithNothingPlaying) { EXPECT_EQ(Mix(4), (std::vector<int>{0, 0, 0, 0})); }

TEST_F(MixerTest, TwoClipsAtOnceAreSummed) {
  tSound a = Clip({1000, 1000, 1000, 1000});
  tSound b = Clip({-300, 200});
  tChannel ca = audio_.PlaySoundClip(a, nullptr);
  tChannel cb = audio_.PlaySoundClip(b, nullptr);
  ASSERT_NE(ca, cb) << "a null channel asks for a new one each time";
  EXPECT_EQ(audio_.ActiveVoices(), 2);
  // Frame by frame: 1000 - 300, 1000 + 200, then the longer clip alone for two frames, then
  // silence. The extra frames let both voices run out.
  EXPECT_EQ(Mix(6), (std::vector<int>{700, 1200, 1000, 1000, 0, 0}));
  EXPECT_EQ(audio_.ActiveVoices(), 0) << "both ended";
}

TEST_F(MixerTest, ALoudSumIsLimitedUnderFullScaleInsteadOfWrappingOrClipping) {
  tSound loud = Clip({30000, -30000, 20000});
  audio_.PlaySoundClip(loud, nullptr);
  audio_.PlaySoundClip(loud, nullptr);
  audio_.PlaySoundClip(loud, nullptr);
  // The plain sums are 90000, -90000, 60000 and 0. Cutting each sample at the ceiling would make
  // the first and third equal, which the comparison of out[2] with out[0] rules out.
  std::vector<int> out = Mix(4);
  for (int s : out) EXPECT_LE(std::abs(s), Limiter::kCeiling);
  // The gain is shared, so the waveform keeps its shape: no sample is cut
  // flat while the next keeps its level.
  EXPECT_EQ(out[0], -out[1]);
  EXPECT_GT(out[0], 0);
  EXPECT_GT(out[2], 0);
  EXPECT_LT(out[2], out[0]);
  EXPECT_EQ(out[3], 0);
}

// A sine of many cycles over a loud burst: the gain ramps down ahead of the
// burst, never steps, and comes back to exactly 1 a while after it, so the
// quiet sound plays on sample for sample.
TEST_F(MixerTest, TheLimiterRampsDownAheadOfAPeakAndRecoversFully) {
  const int n = 22050 * 3;
  std::vector<int> tone(n);
  for (int i = 0; i < n; ++i) tone[i] = static_cast<int>(std::lround(8000 * std::sin(i * 0.05)));
  std::vector<int> burst(2000, 0);
  for (int i = 1000; i < 1100; ++i) burst[i] = 30000;
  audio_.PlaySoundClip(Clip(tone), nullptr);
  audio_.PlaySoundClip(Clip(burst), nullptr);
  std::vector<int> out = Mix(n);
  // The sum peaks near 30000 + 8000 = 38000. Fitting that under 32767 needs a gain of about 0.86,
  // hence the bound of 0.9 on the lowest gain.
  double lowest = 1, steepest = 0, previous = 1, aheadOfTheBurst = 1;
  for (int i = 0; i < n; ++i) {
    const int sum = tone[i] + (i < 2000 ? burst[i] : 0);
    EXPECT_LE(std::abs(out[i]), Limiter::kCeiling) << i;
    if (i < 900 || i > 22050 * 2) {
      ASSERT_EQ(out[i], sum) << "untouched before the look-ahead and once recovered, at " << i;
    }
    // The gain is recovered by dividing output by input. Near the tone's zero crossings, rounding
    // to whole samples would swamp the result, so only loud samples are measured and each is
    // compared with the previous loud one.
    if (std::abs(sum) > 4000) {
      const double gain = static_cast<double>(out[i]) / sum;
      lowest = std::min(lowest, gain);
      steepest = std::max(steepest, std::fabs(gain - previous));
      previous = gain;
      if (i < 1000) aheadOfTheBurst = std::min(aheadOfTheBurst, gain);
    }
  }
  EXPECT_LT(aheadOfTheBurst, 0.97) << "the gain is on its way down before the burst begins";
  EXPECT_LT(lowest, 0.9);
  EXPECT_LT(steepest, 0.05) << "the gain moves in a ramp, not a step";
}

// The winning dart starts applause, big applause and the big cheer at once
// over the room ambience; each peaks near full scale, so their sum is about
// twice it. The mix stays under full scale all through, and the ambience
// alone plays at its own level.
TEST(MixerWinTest, TheWinnerSoundsOverTheAmbienceNeverClip) {
  Files files;
  // The table ends at the entry whose name is null.
  for (const EmbeddedResource* e = EmbeddedResources(); e->name; ++e) {
    files.RegisterEmbeddedFile(e->name, e->begin, static_cast<std::size_t>(e->end - e->begin));
  }
  Audio audio(files);
  audio.SetOutputRate(22050);
  tSound ambience = audio.LoadSoundClip(u"incbin::incbins\\general\\pubamb01.wav", 1);
  ASSERT_NE(ambience, nullptr);
  audio.PlaySoundClip(ambience, audio.ReserveChannel());
  std::vector<std::int16_t> out(22050);
  audio.Mix(out.data(), 22050);  // a second of the room first
  int changed = 0;
  for (int i = 0; i < 22050; ++i) {
    // Indexes without wrapping, so the ambience clip has to last at least one second.
    if (out[i] != ambience->Samples()[static_cast<std::size_t>(i)]) ++changed;
  }
  EXPECT_EQ(changed, 0) << "the ambience alone is not touched";
  long sumOver = 0;
  std::vector<const SoundClip*> win;
  for (const char16_t* name : {u"applause", u"applausebig", u"bigcheer"}) {
    tSound s = audio.LoadSoundClip(u"incbin::incbins\\general\\" + Text(name) + u".wav", 0);
    ASSERT_NE(s, nullptr);
    audio.PlaySoundClip(s, nullptr);
    win.push_back(s.get());
  }
  const int frames = 22050 * 9 / 2;  // past the end of the longest
  out.assign(static_cast<std::size_t>(frames), 0);
  // 99225 frames make 96 calls of 1024 and a last one of 921, so the limiter must carry its gain
  // smoothly from one call to the next.
  for (int done = 0; done < frames; done += 1024) {
    audio.Mix(out.data() + done, std::min(1024, frames - done));  // device-sized calls
  }
  int atFullScale = 0;
  double previous = -1, steepest = 0;
  for (int i = 0; i < frames; ++i) {
    // One second of ambience was already mixed, so output frame i hears it at position 22050 + i,
    // wrapped at the clip's length.
    long sum =
        ambience->Samples()[static_cast<std::size_t>(22050 + i) % ambience->Samples().size()];
    for (const SoundClip* c : win) {
      if (static_cast<std::size_t>(i) < c->Samples().size()) sum += c->Samples()[i];
    }
    if (std::labs(sum) > 32767) ++sumOver;
    if (out[i] >= 32767 || out[i] <= -32768) ++atFullScale;
    // Kept under full scale by a gain that glides, not by cutting the
    // peaks flat: a peak cut at the ceiling would show as a sudden dip in
    // the gain at that sample.
    if (std::labs(sum) > 4000) {
      const double gain = static_cast<double>(out[i]) / static_cast<double>(sum);
      // A negative previous means no gain has been measured yet, so the first loud sample is not
      // counted as a step.
      if (previous >= 0) steepest = std::max(steepest, std::fabs(gain - previous));
      previous = gain;
    }
  }
  EXPECT_GT(sumOver, 100) << "the unlimited sum would clip";
  EXPECT_EQ(atFullScale, 0);
  EXPECT_LT(steepest, 0.05) << "the loud samples are scaled together, not cut off";
  EXPECT_LE(*std::max_element(out.begin(), out.end()), Limiter::kCeiling);
  EXPECT_GE(*std::min_element(out.begin(), out.end()), -Limiter::kCeiling);
}

TEST_F(MixerTest, ALoopWrapsAtItsSeamAcrossMixCalls) {
  tSound loop = Clip({1, 2, 3, 4, 5}, true);
  audio_.PlaySoundClip(loop, nullptr);
  std::vector<int> heard;
  // The calls return 1 2 3, then 4 5 1 2, then 3, then 4 5 1 2 3 4: one seam falls inside the
  // second call and another inside the last, and the position must survive between calls.
  for (int frames : {3, 4, 1, 6}) {
    std::vector<int> part = Mix(frames);
    heard.insert(heard.end(), part.begin(), part.end());
  }
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4}));
  EXPECT_EQ(audio_.ActiveVoices(), 1);
}

TEST_F(MixerTest, ALoopWrapsWithinOneBlock) {
  tSound loop = Clip({7, 8}, true);
  audio_.PlaySoundClip(loop, nullptr);
  std::vector<int> heard = Mix(1000);  // several mixer blocks, hundreds of seams
  for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], i % 2 ? 8 : 7) << i;
}

// With no samples, wrapping to the start makes no progress, so a fill loop that waits for more
// frames would never finish.
TEST_F(MixerTest, AnEmptyLoopPlaysSilenceAndDoesNotHang) {
  tSound empty = Clip({}, true);
  ASSERT_NE(empty, nullptr);
  audio_.PlaySoundClip(empty, nullptr);
  EXPECT_EQ(Mix(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(MixerTest, AReservedChannelIsSilentUntilPlayedAndStopsWhenStopped) {
  tChannel music = audio_.ReserveChannel();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(audio_.ActiveVoices(), 0);
  tSound tune = Clip({10, 20, 30}, true);
  EXPECT_EQ(audio_.PlaySoundClip(tune, music), music);
  EXPECT_EQ(Mix(4), (std::vector<int>{10, 20, 30, 10}));
  audio_.StopChannelPlayback(music);
  EXPECT_EQ(audio_.ActiveVoices(), 0);
  EXPECT_EQ(Mix(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(MixerTest, StoppingLeavesOtherChannelsPlaying) {
  tChannel music = audio_.PlaySoundClip(Clip({100}, true), nullptr);
  // Both voices are started before the stop, so had the loop kept sounding, the frames would read
  // 105 instead of 5 and the last would be 100.
  audio_.PlaySoundClip(Clip({5, 5, 5}), nullptr);
  audio_.StopChannelPlayback(music);
  EXPECT_EQ(Mix(4), (std::vector<int>{5, 5, 5, 0}));
}

TEST_F(MixerTest, PlayingOnAGivenChannelReplacesItsClipFromTheStart) {
  tSound first = Clip({1, 2, 3, 4, 5, 6}, true);
  tSound second = Clip({50, 60, 70});
  tChannel ch = audio_.PlaySoundClip(first, nullptr);
  EXPECT_EQ(Mix(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(audio_.PlaySoundClip(second, ch), ch);
  EXPECT_EQ(audio_.ActiveVoices(), 1) << "the first clip no longer plays";
  EXPECT_EQ(Mix(4), (std::vector<int>{50, 60, 70, 0}));
  // Played again, the same clip starts over rather than carrying on.
  audio_.PlaySoundClip(second, ch);
  EXPECT_EQ(Mix(1), (std::vector<int>{50}));
  // The replay above followed a clip that had ended; this one interrupts a clip after one frame,
  // where carrying on would give 60.
  audio_.PlaySoundClip(second, ch);
  EXPECT_EQ(Mix(1), (std::vector<int>{50}));
}

TEST_F(MixerTest, AChannelWhoseClipEndedCanPlayAgain) {
  tSound hit = Clip({9});
  tChannel ch = audio_.PlaySoundClip(hit, nullptr);
  // One frame more than the clip has, so the voice reaches its end and is released before the
  // replay.
  Mix(2);
  EXPECT_EQ(audio_.ActiveVoices(), 0);
  audio_.PlaySoundClip(hit, ch);
  EXPECT_EQ(Mix(2), (std::vector<int>{9, 0}));
}

TEST_F(MixerTest, NullSoundsAndChannelsChangeNothing) {
  tChannel ch = audio_.ReserveChannel();
  // With no sound, the call hands back the channel it was given: null here, ch on the next line.
  // No voice starts either way.
  EXPECT_EQ(audio_.PlaySoundClip(nullptr, nullptr), nullptr);
  EXPECT_EQ(audio_.PlaySoundClip(nullptr, ch), ch);
  audio_.StopChannelPlayback(nullptr);
  audio_.StopChannelPlayback(ch);  // never played: nothing to stop
  EXPECT_EQ(audio_.ActiveVoices(), 0);
  EXPECT_EQ(Mix(2), (std::vector<int>{0, 0}));
}

TEST_F(MixerTest, AClipDroppedByTheGameStillPlaysToItsEnd) {
  audio_.PlaySoundClip(Clip({4, 4}), nullptr);  // no one keeps the clip or the channel
  EXPECT_EQ(Mix(3), (std::vector<int>{4, 4, 0}));
}

TEST_F(MixerTest, PlaysAndStopsAreRecordedWithTheFrame) {
  std::int64_t frames = 0;
  audio_.SetFrameCounter(&frames);
  tSound hit = Clip({1});
  tChannel a = audio_.PlaySoundClip(hit, nullptr);
  // The counter is read through the pointer when an event is recorded, so changing the local is
  // enough to stamp later events with 12. Reserving a channel records nothing, which is why three
  // events are expected.
  frames = 12;
  tChannel music = audio_.ReserveChannel();
  audio_.PlaySoundClip(hit, music);
  audio_.StopChannelPlayback(music);
  const std::vector<SoundEvent>& ev = audio_.Events();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, SoundEvent::kPlay);
  EXPECT_EQ(ev[0].url, hit->Url());
  EXPECT_EQ(ev[0].channel, a->Id());
  EXPECT_EQ(ev[0].frame, 0);
  EXPECT_EQ(ev[1].channel, music->Id());
  EXPECT_EQ(ev[1].frame, 12);
  EXPECT_EQ(ev[2].kind, SoundEvent::kStop);
  EXPECT_EQ(ev[2].channel, music->Id());
  EXPECT_NE(a->Id(), music->Id());
}

// The device's thread mixes while the game thread starts, replaces and stops
// voices, as in the game. Every clip sample is 10, so each mixed sample is a
// whole number of voices (too few of them to reach the limiter); anything else is a
// clip read while it changed. Under the thread sanitizer this also shows any
// access to the voices outside the mixer's lock.
TEST_F(MixerTest, TheDeviceThreadMixesWhileTheGameStartsAndStopsVoices) {
  tSound hit = Clip(std::vector<int>(300, 10));
  tSound loop = Clip(std::vector<int>(70, 10), true);
  std::atomic<bool> done{false};
  // The device thread only counts bad samples; the checks run on the test thread after the join.
  std::atomic<int> torn{0};
  std::atomic<long> mixes{0};
  std::thread device([&] {
    std::int16_t out[512];
    while (!done) {
      audio_.Mix(out, 512);
      for (std::int16_t s : out) {
        if (s % 10 != 0 || s < 0) ++torn;
      }
      ++mixes;
    }
  });
  tChannel music = audio_.ReserveChannel();
  for (int i = 0; i < 3000; ++i) {
    // Music alternates between the one-shot and the loop, because the multiples of three are
    // alternately even and odd. This replaces a voice that may be in the middle of a mix.
    if (i % 3 == 0) audio_.PlaySoundClip(i % 2 ? loop : hit, music);
    tChannel once = audio_.PlaySoundClip(hit, nullptr);
    if (i % 4 == 0) audio_.StopChannelPlayback(once);
    if (i % 5 == 0) audio_.StopChannelPlayback(music);
    if (i % 500 == 0) audio_.LoadSoundClip(u"incbin::clip1", 0);  // loading takes no lock
  }
  // Needed for the wait below to end: the last music play, at i = 2997, starts the loop, and the
  // last stop inside the for statement came earlier, at 2995. A loop never ends by itself.
  audio_.StopChannelPlayback(music);
  // Let the device run on until every one-shot has ended by itself.
  while (audio_.ActiveVoices() > 0) std::this_thread::yield();
  // Set only after the wait, since voices advance only while the device thread keeps mixing.
  done = true;
  device.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(mixes, 0);
  EXPECT_EQ(Mix(3), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace darts
