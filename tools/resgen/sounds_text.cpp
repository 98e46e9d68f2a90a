// The seven sounds and the interface text.

#include <cmath>
#include <string>

#include "common.h"
#include "modules.h"
#include "sound_makers.h"

namespace resgen {

namespace {
// Synthesises two dart impact sounds sample by sample and drives the writing of a whole set of
// sound files plus one text file. A table in MakeSoundsAndText gives each sound's format and
// length; its name selects the maker, and the resulting samples go to SaveSound. The two makers
// here mix filtered noise with decaying sines, then fade and normalise the buffer. Their
// generators have fixed seeds, separate from the one used for saving.
constexpr double kTwoPi = 2.0 * M_PI;

// The interface-text lines, in file order.
const char* const kInterfaceText[] = {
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

// An entry's place in the array fixes its line in the file, so inserting or removing one shifts
// those after it; repeated entries are each written.
void WriteInterfaceText() {
  std::string text;
  for (std::size_t i = 0; i < sizeof kInterfaceText / sizeof kInterfaceText[0]; ++i) {
    if (i > 0) text += "\r\n";  // between lines, none after the last
    text += kInterfaceText[i];
  }
  WriteBytes("English.txt", text);
}

// Rows are filled by position, and three neighbouring fields are ints, so swapping two values
// still compiles.
struct SoundFile {
  const char* name;
  int rate;
  int bits;
  int hundredths;
  bool extraChunk;
};
}  // namespace

Samples MakeHitBoard(int rate, int count) {
  Random rng(101);
  Samples s(static_cast<std::size_t>(count), 0.0f);
  // The steel point meeting the sisal: a broadband crack of a millisecond,
  // high-passed so that it sits above the room's murmur.
  Biquad crackLow = Biquad::HighPass(rate, 1400, 0.7);
  Biquad crackHigh = Biquad::LowPass(rate, 9500, 0.7);
  // The packed fibre and the board behind it: noise through broad, quickly
  // damped resonances, so it knocks like wood and rings at no pitch.
  Biquad knock = Biquad::BandPass(rate, 1250, 1.6);
  Biquad grain = Biquad::BandPass(rate, 2900, 1.4);
  Biquad weight = Biquad::BandPass(rate, 480, 1.2);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    double noise = rng.Noise();
    double attack = 1.0 - std::exp(-t / 0.00012);
    double crack = crackHigh.Process(crackLow.Process(static_cast<float>(noise))) *
                   std::exp(-t / 0.0009) * 1.3;
    double body = knock.Process(static_cast<float>(noise)) * std::exp(-t / 0.0045) * 6.0 +
                  grain.Process(static_cast<float>(noise)) * std::exp(-t / 0.0028) * 2.0 +
                  weight.Process(static_cast<float>(noise)) * std::exp(-t / 0.0035) * 2.4;
    s[static_cast<std::size_t>(i)] = static_cast<float>(attack * (crack + body));
  }
  FadeOut(s, rate * 6 / 1000);
  NormalisePeak(s, -1.0);
  return s;
}

Samples MakeHitWire(int rate, int count) {
  Random rng(202);
  Samples s(static_cast<std::size_t>(count), 0.0f);
  // A thin steel wire rings with a few inharmonic partials.
  const double freq[] = {2350, 3710, 5230, 6870, 8420};
  // Entries pair by index with freq, and the higher partials are weaker and die sooner. The phase
  // array and loop below fix the size at five.
  const double amp[] = {1.0, 0.8, 0.55, 0.4, 0.28};
  const double tau[] = {0.020, 0.015, 0.011, 0.008, 0.006};
  // Adds one impact starting at sample `at`, with its own filter state and random phases. Both
  // strikes draw from the same rng, so changing the first alters the second.
  auto strike = [&](int at, double gain, double detune) {
    Biquad tick = Biquad::HighPass(rate, 1800, 0.7);
    double phase[5];
    for (double& p : phase) p = rng.Range(0, kTwoPi);
    for (int i = at; i < count; ++i) {
      double t = static_cast<double>(i - at) / rate;
      double attack = 1.0 - std::exp(-t / 0.0002);
      double v = tick.Process(static_cast<float>(rng.Noise())) * std::exp(-t / 0.0006) * 1.6;
      for (int k = 0; k < 5; ++k) {
        v += attack * amp[k] * std::exp(-t / tau[k]) *
             std::sin(phase[k] + kTwoPi * freq[k] * detune * t);
      }
      // The board behind gives a faint knock.
      v += 0.3 * attack * std::exp(-t / 0.005) * std::sin(kTwoPi * 170.0 * t);
      // Adding, not assigning, lets the second strike overlap the first one's ringing.
      s[static_cast<std::size_t>(i)] += static_cast<float>(gain * v);
    }
  };
  strike(0, 1.0, 1.0);
  // The dart's shank rattles against the wire a moment later.
  strike(rate * 11 / 1000, 0.35, 1.013);
  FadeOut(s, rate * 8 / 1000);
  NormalisePeak(s, -1.0);
  return s;
}

void MakeSoundsAndText() {
  const SoundFile files[] = {
      {"ditty", 22050, 8, 1600, false},     {"applause", 22050, 8, 358, true},
      {"applausebig", 22050, 8, 418, true}, {"bigcheer", 22050, 8, 396, true},
      {"hitboard", 22050, 16, 3, false},    {"hitwire", 22050, 8, 7, false},
      {"pubamb01", 8000, 8, 2003, false},
  };
  // Created outside the loop, so one generator is handed to every save instead of being reseeded
  // per file.
  Random dither(7);
  for (const SoundFile& f : files) {
    int count = SampleCount(f.hundredths, f.rate);
    std::string name = f.name;
    Samples s;
    // The name picks the maker as well as the file name, so a new row needs a matching branch;
    // otherwise s stays empty when saved.
    if (name == "ditty") s = MakeDitty(f.rate, count);
    if (name == "applause") s = MakeApplause(f.rate, count, false);
    if (name == "applausebig") s = MakeApplause(f.rate, count, true);
    if (name == "bigcheer") s = MakeBigCheer(f.rate, count);
    if (name == "hitboard") s = MakeHitBoard(f.rate, count);
    if (name == "hitwire") s = MakeHitWire(f.rate, count);
    if (name == "pubamb01") s = MakePubMurmur(f.rate, count);
    SaveSound("general/" + name + ".wav", f.rate, f.bits, s, f.extraChunk, dither);
  }
  WriteInterfaceText();
}

}  // namespace resgen
