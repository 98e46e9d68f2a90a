#pragma once
// Building blocks of the synthesised sounds: a seeded random source, biquad
// filters, a small room reverb, an additive voice with formants, level
// measurement and the final dither-and-write step.

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

using Samples = std::vector<float>;

// Deterministic random numbers (xorshift64*), so every run writes the same
// files.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 2685821657736338717ull + 1) {}
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);             // lo..hi, both included
  double Gauss();                      // mean 0, deviation 1
  double Noise() { return Uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t state_;
};

// A second-order IIR section (RBJ cookbook forms).
class Biquad {
 public:
  static Biquad LowPass(double rate, double freq, double q);
  static Biquad HighPass(double rate, double freq, double q);
  // Band pass with 0 dB at the centre.
  static Biquad BandPass(double rate, double freq, double q);
  static Biquad Peak(double rate, double freq, double q, double gainDb);
  // Changes the coefficients to those of another filter and keeps the state,
  // for filters swept over time.
  void Retune(const Biquad& other);
  float Process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Number of samples of a sound of the given length in hundredths of a
// second, rounded half up.
int SampleCount(int hundredths, int rate);

double PeakOf(const Samples& s);
double RmsOf(const Samples& s);
double DbToGain(double db);

void Scale(Samples& s, double gain);
// Scales to the peak level (dBFS).
void NormalisePeak(Samples& s, double peakDb);
// Turns the gain down smoothly (over a few milliseconds, looking ahead)
// wherever a peak would pass ceilingDb.
void LimitPeaks(Samples& s, int rate, double ceilingDb);
// Scales to the RMS level (dBFS), keeping peaks under ceilingDb.
void NormaliseRms(Samples& s, int rate, double rmsDb, double ceilingDb);
// Linear fades of the first and last samples.
void FadeIn(Samples& s, int samples);
void FadeOut(Samples& s, int samples);

// A small room: parallel feedback combs into series all-passes, mixed with
// the dry signal. With looped set, the signal is treated as one period of a
// loop, so the reverberation of its end carries on into its start.
void AddRoom(Samples& s, int rate, double decaySeconds, double wet, bool looped);

// A vowel: formant frequencies and bandwidths in Hz.
struct Vowel {
  double f1, f2, f3, b1, b2, b3;
};
Vowel MixVowels(const Vowel& a, const Vowel& b, double t);
namespace vowels {
constexpr Vowel kOo{320, 800, 2300, 80, 90, 140};
constexpr Vowel kOh{480, 880, 2450, 80, 90, 140};
constexpr Vowel kAh{740, 1150, 2500, 90, 110, 150};
constexpr Vowel kEh{560, 1800, 2500, 80, 110, 150};
constexpr Vowel kEe{300, 2250, 3000, 70, 120, 180};
constexpr Vowel kEr{500, 1380, 1700, 80, 100, 140};
}  // namespace vowels

// One point of a voice's course: time from the voice's start (s), pitch
// (Hz), loudness (linear) and the vowel, scaled by formantScale (1 for a
// man, about 1.17 for a woman).
struct VoicePoint {
  double t;
  double pitch;
  double loud;
  Vowel vowel;
};

// How a voice is produced.
struct VoiceStyle {
  double formantScale = 1.0;  // 1 for a man, about 1.17 for a woman
  double vibratoHz = 5.0;
  double vibratoDepth = 0.01;  // part of the pitch
  double tilt = 1.0;           // harmonic k at 1 / k^tilt: lower is brighter, as in a shout
  double breath = 0.0;         // aspiration noise through the same formants, relative
  double rough = 0.0;          // random flutter of loudness from period to period
};

// Adds a voiced sound by additive synthesis: every harmonic below the
// Nyquist limit, weighted by a glottal tilt and the vowel's formants,
// following the points (linearly interpolated), with vibrato and pitch
// jitter. Starts at sample `start` of `out`.
void AddVoice(Samples& out, int rate, int start, const std::vector<VoicePoint>& course,
              const VoiceStyle& style, Random& rng);

// Dithers (triangular, one step of the output's resolution) and writes the
// WAV file.
void SaveSound(const std::string& relative, int rate, int bits, Samples s, bool extraChunk,
               Random& rng);

}  // namespace resgen
