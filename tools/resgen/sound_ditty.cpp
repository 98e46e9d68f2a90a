// The title tune: eight bars of a jaunty pub tune in G at 120 beats a
// minute, accordion melody over an oom-pah honky-tonk piano and a soft
// brush. It is one exact loop: every note is written round the end of the
// buffer, so the sound that rings past the last sample rings on at the
// first.

#include <algorithm>
#include <cmath>

#include "sound_makers.h"

namespace resgen {

namespace {
constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kBeat = 0.5;    // seconds
constexpr double kSwing = 0.08;  // off-beat quavers come late by this part of a beat

struct Note {
  double beat;   // from the start of the loop
  double beats;  // length
  int midi;
};

// The melody, a bar a line; the last bar's run leads back into the first.
// clang-format off
const Note kMelody[] = {
    // G
    {0, .5, 74}, {.5, .5, 71}, {1, .5, 67}, {1.5, .5, 71}, {2, 1, 74}, {3, 1, 79},
    // C
    {4, .5, 76}, {4.5, .5, 74}, {5, .5, 72}, {5.5, .5, 76}, {6, 1.5, 79}, {7.5, .5, 76},
    // G
    {8, .5, 74}, {8.5, .5, 71}, {9, .5, 67}, {9.5, .5, 71}, {10, 1, 74}, {11, 1, 71},
    // D7
    {12, .5, 69}, {12.5, .5, 71}, {13, .5, 72}, {13.5, .5, 69}, {14, 1, 66}, {15, 1, 62},
    // G
    {16, .5, 74}, {16.5, .5, 71}, {17, .5, 67}, {17.5, .5, 71}, {18, 1, 74}, {19, 1, 79},
    // C
    {20, .5, 76}, {20.5, .5, 78}, {21, .5, 79}, {21.5, .5, 76}, {22, 1, 72}, {23, 1, 76},
    // D7
    {24, 1, 74}, {25, .5, 78}, {25.5, .5, 76}, {26, .5, 74}, {26.5, .5, 72}, {27, .5, 71},
    {27.5, .5, 69},
    // G, then D7 running back to the top
    {28, 1, 67}, {29, .5, 71}, {29.5, .5, 67}, {30, .5, 62}, {30.5, .5, 66}, {31, .5, 69},
    {31.5, .5, 72},
};
// clang-format on

struct Chord {
  int bass, alternate;  // oom on beats 1 and 3
  int notes[4];         // pah on beats 2 and 4; 0 = none
};
const Chord kG{43, 38, {55, 59, 62, 0}};
const Chord kC{48, 43, {55, 60, 64, 0}};
const Chord kD7{38, 45, {54, 57, 60, 62}};
// Two chords a bar: the harmony of each half bar.
const Chord* const kHarmony[16] = {&kG, &kG, &kC, &kC, &kG,  &kG,  &kD7, &kD7,
                                   &kG, &kG, &kC, &kC, &kD7, &kD7, &kG,  &kD7};

double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Seconds from the loop's start of a beat position, with swung quavers.
double TimeOf(double beat) {
  double whole = std::floor(beat);
  double part = beat - whole;
  if (std::fabs(part - 0.5) < 1e-9) part = 0.5 + kSwing;
  return (whole + part) * kBeat;
}

class Loop {
 public:
  Loop(int rate, int count) : rate_(rate), buffer_(static_cast<std::size_t>(count), 0.0f) {}
  void Add(double seconds, int i, double v) {
    long at = std::lround(seconds * rate_) + i;
    long n = static_cast<long>(buffer_.size());
    at = ((at % n) + n) % n;
    buffer_[static_cast<std::size_t>(at)] += static_cast<float>(v);
  }
  int rate() const { return rate_; }
  Samples& samples() { return buffer_; }

 private:
  int rate_;
  Samples buffer_;
};

// A musette accordion: two reeds a few cents apart beat against each other,
// a third an octave down; a reedy, nasal spectrum; bellows shimmer.
void Accordion(Loop& loop, double start, double length, int midi, double gain) {
  const int rate = loop.rate();
  const double reeds[][2] = {{1.0, 1.0}, {std::pow(2.0, 13.0 / 1200.0), 0.8}, {0.5, 0.35}};
  double release = 0.06;
  int n = static_cast<int>((length + release * 6) * rate);
  double f0 = Frequency(midi);
  for (const auto& reed : reeds) {
    double f = f0 * reed[0];
    int harmonics = std::min(24, static_cast<int>(9000.0 / f));
    std::vector<double> amp(static_cast<std::size_t>(harmonics + 1));
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
      double fk = k * f;
      double a = std::pow(k, -0.75) * (1.0 + 1.6 * std::exp(-std::pow((fk - 1400.0) / 900.0, 2)));
      amp[static_cast<std::size_t>(k)] = a;
      sum += a * a;
    }
    double norm = reed[1] / std::sqrt(sum);
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / rate;
      double env = std::min(1.0, t / 0.02);
      if (t > length) env *= std::exp(-(t - length) / release);
      env *= 1.0 + 0.04 * std::sin(kTwoPi * 5.5 * t);
      double phase = kTwoPi * f * t;
      double s1 = std::sin(phase), c2 = 2 * std::cos(phase);
      double sPrev = 0, sCur = s1, v = 0;
      for (int k = 1; k <= harmonics; ++k) {
        v += amp[static_cast<std::size_t>(k)] * sCur;
        double sNext = c2 * sCur - sPrev;
        sPrev = sCur;
        sCur = sNext;
      }
      loop.Add(start, i, gain * norm * env * v);
    }
  }
}

// A honky-tonk upright: two strings a little out of tune with each other,
// stretched partials, the upper ones dying first, a felt thump at the start
// and dampers at the note's end.
void Piano(Loop& loop, double start, double length, int midi, double gain, Random& rng) {
  const int rate = loop.rate();
  double f0 = Frequency(midi);
  double inharmonicity = 0.00035;
  double tau0 = std::max(0.35, 1.6 - 0.018 * (midi - 36));
  double damp = 0.09;
  int n = static_cast<int>((length + damp * 6) * rate);
  const double strings[] = {std::pow(2.0, -7.0 / 1200.0), std::pow(2.0, 9.0 / 1200.0)};
  int harmonics = std::min(30, static_cast<int>(9500.0 / f0));
  std::vector<double> freq, amp, tau;
  double sum = 0;
  for (int k = 1; k <= harmonics; ++k) {
    freq.push_back(k * f0 * std::sqrt(1.0 + inharmonicity * k * k));
    double a = std::pow(k, -1.1) * (1.0 + 0.6 * std::exp(-std::pow((k * f0 - 900.0) / 700.0, 2)));
    amp.push_back(a);
    tau.push_back(tau0 / (1.0 + 0.35 * (k - 1)));
    sum += a * a;
  }
  double norm = 1.0 / std::sqrt(sum);
  for (double detune : strings) {
    std::vector<double> phase(freq.size());
    for (double& p : phase) p = rng.Range(0, kTwoPi);
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / rate;
      double env = std::min(1.0, t / 0.002);
      if (t > length) env *= std::exp(-(t - length) / damp);
      double v = 0;
      for (std::size_t k = 0; k < freq.size(); ++k) {
        if (freq[k] * detune > rate * 0.45) break;
        v += amp[k] * std::exp(-t / tau[k]) * std::sin(phase[k] + kTwoPi * freq[k] * detune * t);
      }
      loop.Add(start, i, gain * 0.5 * norm * env * v);
    }
  }
  Biquad felt = Biquad::LowPass(rate, 1200, 0.7);
  for (int i = 0; i < rate / 100; ++i) {
    double t = static_cast<double>(i) / rate;
    loop.Add(start, i,
             gain * 0.5 * felt.Process(static_cast<float>(rng.Noise())) * std::exp(-t / 0.002));
  }
}

// A brush on the snare: a short breath of high noise.
void Brush(Loop& loop, double start, double gain, Random& rng) {
  const int rate = loop.rate();
  Biquad high = Biquad::HighPass(rate, 4500, 0.7);
  Biquad band = Biquad::Peak(rate, 7000, 1.0, 4.0);
  int n = rate / 12;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.025);
    loop.Add(start, i, gain * env * band.Process(high.Process(static_cast<float>(rng.Noise()))));
  }
}
}  // namespace

Samples MakeDitty(int rate, int count) {
  Random rng(707);
  Loop loop(rate, count);
  // Melody: slightly detached notes, a touch of accent on the beat; the
  // second half doubled an octave up on the piano.
  for (const Note& n : kMelody) {
    double start = TimeOf(n.beat);
    double end = TimeOf(n.beat + n.beats);
    bool onBeat = std::fabs(n.beat - std::floor(n.beat)) < 1e-9;
    double gain = onBeat ? 1.0 : 0.82;
    Accordion(loop, start, (end - start) * 0.82, n.midi, gain);
    if (n.beat >= 16) Piano(loop, start, (end - start) * 0.7, n.midi + 12, 0.28 * gain, rng);
  }
  // Oom-pah: bass on beats 1 and 3, chord stabs on 2 and 4.
  for (int beat = 0; beat < 32; ++beat) {
    const Chord& c = *kHarmony[beat / 2];
    double start = TimeOf(beat);
    switch (beat % 4) {
      case 0:
      case 2:
        Piano(loop, start, kBeat * 0.85, beat % 4 == 0 ? c.bass : c.alternate, 0.85, rng);
        break;
      default:
        for (int note : c.notes) {
          if (note) Piano(loop, start, kBeat * 0.4, note, 0.32, rng);
        }
        break;
    }
  }
  // Brush on the off-beat quavers, a little stronger on 2 and 4.
  for (int beat = 0; beat < 32; ++beat) {
    Brush(loop, TimeOf(beat + 0.5), 0.09, rng);
    if (beat % 2 == 1) Brush(loop, TimeOf(beat), 0.14, rng);
  }
  Samples s = loop.samples();
  AddRoom(s, rate, 0.7, 0.22, true);
  NormaliseRms(s, rate, -17.0, -1.1);
  return s;
}

}  // namespace resgen
