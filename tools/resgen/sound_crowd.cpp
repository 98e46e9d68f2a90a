// Crowd sounds: applause, the cheer and the pub's room murmur.

#include <algorithm>
#include <cmath>

#include "sound_makers.h"

namespace resgen {

namespace {
constexpr double kTwoPi = 2.0 * M_PI;

void AddAt(Samples& out, int at, float v) {
  if (at >= 0 && at < static_cast<int>(out.size())) out[static_cast<std::size_t>(at)] += v;
}

// One pair of hands: a timbre of its own (the cupped palms resonate at a
// pitch of their own), a steady rate with a little jitter.
struct Clapper {
  double start, stop;  // seconds
  double perSecond;
  double gain;
  double centre, q, decay;
};

// One clap: two or three quick bursts of noise (palm, then fingers), each
// rising in well under a millisecond and dying away within some tens.
void AddClap(Samples& out, int rate, double at, double gain, const Clapper& c, Random& rng) {
  Biquad cavity = Biquad::BandPass(rate, c.centre * rng.Range(0.92, 1.08), c.q);
  Biquad hiss = Biquad::HighPass(rate, 900, 0.7);
  Biquad air = Biquad::LowPass(rate, 7000, 0.7);
  int bursts = rng.Int(2, 3);
  double offsets[3] = {0, rng.Range(0.0004, 0.0015), rng.Range(0.0015, 0.003)};
  double weights[3] = {1.0, rng.Range(0.4, 0.9), rng.Range(0.2, 0.5)};
  int length = static_cast<int>((offsets[2] + c.decay * 8) * rate);
  int first = static_cast<int>(at * rate);
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / rate;
    double env = 0;
    for (int b = 0; b < bursts; ++b) {
      double u = t - offsets[b];
      if (u < 0) continue;
      env += weights[b] * (u < 0.0004 ? u / 0.0004 : std::exp(-(u - 0.0004) / c.decay));
    }
    float n = static_cast<float>(rng.Noise() * env);
    AddAt(
        out, first + i,
        static_cast<float>(gain * (cavity.Process(n) * 1.3 + air.Process(hiss.Process(n)) * 0.35)));
  }
}

// Claps of one clapper from start to stop: at full strength after a short
// run-up, tailing off over the last half second.
void AddClapper(Samples& out, int rate, const Clapper& c, Random& rng) {
  double t = c.start;
  while (t < c.stop) {
    double rise = std::min(1.0, (t - c.start) / 0.12 + 0.5);
    double fall = std::min(1.0, (c.stop - t) / 0.5);
    double strength = c.gain * rise * (0.25 + 0.75 * fall) * std::exp(0.25 * rng.Gauss());
    AddClap(out, rate, t, strength, c, rng);
    t += (1.0 / c.perSecond) * (1.0 + 0.07 * rng.Gauss());
  }
}

Clapper RandomClapper(Random& rng, double start, double stop) {
  Clapper c;
  c.perSecond = rng.Range(3.6, 5.6);
  // Each clapper's first clap falls anywhere in its own first period, so
  // that the crowd is not clapping in step.
  c.start = start + rng.Range(0.0, 1.0 / c.perSecond);
  c.stop = stop;
  // Most of the crowd a little away, a few close by.
  c.gain = DbToGain(rng.Range(-16.0, 0.0));
  c.centre = 700.0 * std::pow(2.0, rng.Range(0.0, 1.9));
  c.q = rng.Range(1.2, 3.2);
  c.decay = rng.Range(0.004, 0.010);
  return c;
}

// The broadband hush of a crowd (breath, shuffling, distant voices) under
// the claps, following an envelope given at every sample.
template <typename Envelope>
void AddCrowdBed(Samples& out, int rate, double gain, Envelope envelope, Random& rng) {
  Biquad low = Biquad::LowPass(rate, 2600, 0.7);
  Biquad high = Biquad::HighPass(rate, 180, 0.7);
  Biquad body = Biquad::Peak(rate, 700, 0.8, 6.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float n = static_cast<float>(rng.Noise());
    out[i] += static_cast<float>(gain * envelope(t) * body.Process(low.Process(high.Process(n))));
  }
}

// A woman's or a man's shout of joy, loudness `gain`, starting at `start`
// seconds.
void AddShout(Samples& out, int rate, double start, double gain, Random& rng) {
  bool woman = rng.Uniform() < 0.4;
  double pitch = (woman ? rng.Range(290, 460) : rng.Range(170, 290));
  double scale = woman ? 1.17 : 1.0;
  std::vector<VoicePoint> course;
  using namespace vowels;
  double kind = rng.Uniform();
  if (kind < 0.45) {
    // "Woooo!": up, held, then falling away.
    double d = rng.Range(1.0, 2.3);
    course = {{0.0, pitch * 0.8, 0.0, kOo},
              {0.07, pitch, gain, kOo},
              {0.3, pitch * rng.Range(1.25, 1.45), gain, kOo},
              {d * 0.6, pitch * 1.3, gain * 0.8, kOh},
              {d, pitch * 0.8, 0.0, kOh}};
  } else if (kind < 0.75) {
    // "Yeah!" or "Hey!", sometimes twice.
    double d = rng.Range(0.35, 0.6);
    course = {{0.0, pitch * 1.05, 0.0, kEe},
              {0.05, pitch * 1.15, gain, kEe},
              {0.14, pitch * 1.3, gain, kEh},
              {d * 0.7, pitch * 1.1, gain * 0.9, kAh},
              {d, pitch * 0.85, 0.0, kAh}};
    if (rng.Uniform() < 0.5) {
      double g = d + rng.Range(0.1, 0.25);
      course.push_back({g, pitch, 0.0, kEe});
      course.push_back({g + 0.05, pitch * 1.2, gain, kEh});
      course.push_back({g + d * 0.8, pitch * 1.05, gain * 0.8, kAh});
      course.push_back({g + d * 1.1, pitch * 0.8, 0.0, kAh});
    }
  } else {
    // A long "Aaah" or "Ohhh".
    double d = rng.Range(1.4, 2.8);
    Vowel v = rng.Uniform() < 0.5 ? kAh : kOh;
    course = {{0.0, pitch, 0.0, v},
              {0.1, pitch * 1.1, gain, v},
              {d * 0.5, pitch * 1.15, gain * 0.9, MixVowels(v, kEr, 0.3)},
              {d, pitch * 0.9, 0.0, v}};
  }
  VoiceStyle style;
  style.formantScale = scale;
  style.vibratoHz = rng.Range(4.5, 6.5);
  style.vibratoDepth = rng.Range(0.008, 0.02);
  style.tilt = 0.75;  // shouted: bright
  style.breath = 3.0;
  style.rough = 0.1;
  AddVoice(out, rate, static_cast<int>(start * rate), course, style, rng);
}

// A two-finger whistle: a near-pure tone swooping up and down.
void AddWhistle(Samples& out, int rate, double start, double length, double gain, Random& rng) {
  double base = rng.Range(2100, 2600);
  double phase = 0;
  int first = static_cast<int>(start * rate);
  int n = static_cast<int>(length * rate);
  for (int i = 0; i < n; ++i) {
    double u = static_cast<double>(i) / n;
    double f = base * (1.0 + 0.22 * std::sin(M_PI * u) - 0.12 * u) *
               (1.0 + 0.004 * std::sin(kTwoPi * 7.0 * i / rate));
    phase += kTwoPi * f / rate;
    double env = std::sin(M_PI * std::min(1.0, u * 1.15)) * std::min(1.0, u * 20.0);
    double v = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.05 * rng.Noise();
    AddAt(out, first + i, static_cast<float>(gain * env * v));
  }
}

double Smooth(double x) {
  x = std::max(0.0, std::min(1.0, x));
  return x * x * (3 - 2 * x);
}
}  // namespace

Samples MakeApplause(int rate, int count, bool big) {
  Random rng(big ? 404 : 303);
  Samples s(static_cast<std::size_t>(count), 0.0f);
  double length = static_cast<double>(count) / rate;
  int clappers = big ? 70 : 32;
  for (int i = 0; i < clappers; ++i) {
    // Everyone joins within the first few tenths; the first at once.
    double start = std::min(0.4, -0.09 * std::log(1.0 - rng.Uniform() * 0.98));
    // Most keep going to near the end, a few stop early.
    double stop = length * (1.0 - 0.55 * std::pow(rng.Uniform(), 2.2)) - rng.Range(0.1, 0.45);
    Clapper c = RandomClapper(rng, start, stop);
    // The nearest clapper starts at once.
    if (i == 0) {
      c.start = 0.004;
      c.gain = 1.0;
    }
    AddClapper(s, rate, c, rng);
  }
  double bedGain = big ? 0.16 : 0.09;
  AddCrowdBed(
      s, rate, bedGain,
      [length](double t) { return Smooth(t / 0.25) * Smooth((length - t) / (length * 0.5)); }, rng);
  if (big) {
    for (int i = 0; i < 5; ++i) AddShout(s, rate, rng.Range(0.05, 1.4), rng.Range(0.05, 0.13), rng);
    AddWhistle(s, rate, rng.Range(0.3, 0.8), 0.75, 0.1, rng);
  }
  AddRoom(s, rate, 0.9, 0.45, false);
  FadeOut(s, rate / 4);
  NormaliseRms(s, rate, -15.0, -1.1);
  return s;
}

Samples MakeBigCheer(int rate, int count) {
  Random rng(505);
  Samples s(static_cast<std::size_t>(count), 0.0f);
  double length = static_cast<double>(count) / rate;
  // The voices: most break out at once, a few join later or shout again.
  for (int i = 0; i < 34; ++i) {
    double start = i < 24 ? rng.Range(0.0, 0.35) : rng.Range(0.4, 2.2);
    AddShout(s, rate, start, DbToGain(rng.Range(-14.0, 0.0)) * 0.2, rng);
  }
  for (int i = 0; i < 3; ++i)
    AddWhistle(s, rate, rng.Range(0.2, 1.8), rng.Range(0.6, 0.9), 0.08, rng);
  for (int i = 0; i < 45; ++i) {
    double start = rng.Range(0.25, 0.8);
    double stop = length * (1.0 - 0.4 * std::pow(rng.Uniform(), 2.0)) - rng.Range(0.1, 0.4);
    Clapper c = RandomClapper(rng, start, stop);
    c.gain *= 0.8;
    AddClapper(s, rate, c, rng);
  }
  // The roar of the whole crowd: noise through a drifting open vowel.
  {
    Biquad f1 = Biquad::BandPass(rate, 650, 2.0);
    Biquad f2 = Biquad::BandPass(rate, 1150, 2.5);
    Biquad f3 = Biquad::BandPass(rate, 2500, 3.0);
    Biquad low = Biquad::LowPass(rate, 3500, 0.7);
    for (int i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / rate;
      if (i % 64 == 0) {
        double drift = std::sin(kTwoPi * 0.4 * t) * 0.08;
        f1.Retune(Biquad::BandPass(rate, 650 * (1 + drift), 2.0));
        f2.Retune(Biquad::BandPass(rate, 1150 * (1 - drift), 2.5));
      }
      double env = Smooth(t / 0.3) * Smooth((length - t) / (length * 0.55));
      float n = low.Process(static_cast<float>(rng.Noise()));
      double v = f1.Process(n) + 0.7 * f2.Process(n) + 0.35 * f3.Process(n);
      s[static_cast<std::size_t>(i)] += static_cast<float>(0.55 * env * v);
    }
  }
  AddRoom(s, rate, 1.1, 0.4, false);
  FadeOut(s, rate * 3 / 10);
  NormaliseRms(s, rate, -15.0, -1.1);
  return s;
}

Samples MakePubMurmur(int rate, int count) {
  Random rng(606);
  // Rendered with a second of lead-in (for the room to fill) and a second
  // after the end, which is then crossfaded into the start.
  const int lead = rate;
  const int fade = rate;
  const int total = lead + count + fade;
  const double seconds = static_cast<double>(total) / rate;
  Samples talk(static_cast<std::size_t>(total), 0.0f);
  using namespace vowels;
  const Vowel palette[] = {
      kAh, kEh, kEe, kOh, kOo, kEr, MixVowels(kAh, kEh, 0.5), MixVowels(kOh, kAh, 0.5)};
  // Tables of talkers, each talking in phrases of syllables with pauses.
  for (int talker = 0; talker < 18; ++talker) {
    bool woman = rng.Uniform() < 0.45;
    double base = woman ? rng.Range(175, 240) : rng.Range(95, 140);
    VoiceStyle style;
    style.formantScale = woman ? 1.17 : 1.0;
    style.vibratoDepth = 0.006;
    style.tilt = 1.1;  // relaxed talk: soft
    style.breath = 1.5;
    style.rough = 0.03;
    double gain = DbToGain(rng.Range(-16.0, -3.0));
    double t = rng.Range(0.0, 2.0);
    while (t < seconds) {
      std::vector<VoicePoint> course;
      double phrase = rng.Range(0.8, 3.2);
      bool laugh = rng.Uniform() < 0.06;
      double u = 0;
      Vowel last = palette[rng.Int(0, 7)];
      course.push_back({0.0, base, 0.0, last});
      if (laugh) {
        // "Ha ha ha ha": quick pulses on a falling pitch.
        int pulses = rng.Int(4, 7);
        for (int p = 0; p < pulses; ++p) {
          double f = base * (1.6 - 0.08 * p);
          course.push_back({u + 0.03, f, gain * 1.3, kAh});
          course.push_back({u + 0.11, f * 0.95, gain * 1.1, kAh});
          course.push_back({u + 0.17, f * 0.9, 0.0, kAh});
          u += 0.19;
        }
      } else {
        while (u < phrase) {
          // One syllable: a consonant gap, the vowel, a dip into the next.
          double syl = rng.Range(0.11, 0.26);
          double decline = 1.15 - 0.25 * (u / phrase);
          double accent = 1.0 + 0.1 * rng.Gauss();
          Vowel v = palette[rng.Int(0, 7)];
          double f = base * decline * accent;
          course.push_back({u + 0.03, f, gain * rng.Range(0.6, 1.0), MixVowels(last, v, 0.7)});
          course.push_back({u + syl * 0.75, f * 0.97, gain * rng.Range(0.5, 0.9), v});
          course.push_back({u + syl, f * 0.95, gain * 0.08, v});
          last = v;
          u += syl;
        }
      }
      course.push_back({u + 0.05, base * 0.85, 0.0, last});
      AddVoice(talk, rate, static_cast<int>(t * rate), course, style, rng);
      t += u + rng.Range(0.3, 2.4);
    }
  }
  // Distance: the room swallows the higher formants.
  {
    Biquad low = Biquad::LowPass(rate, 1900, 0.6);
    for (float& v : talk) v = low.Process(v);
  }
  Samples s = talk;
  // Glasses clinking and set down now and then; sometimes two glasses
  // touching in a toast.
  double t = rng.Range(0.5, 2.0);
  while (t < seconds) {
    int clinks = rng.Uniform() < 0.3 ? 2 : 1;
    for (int k = 0; k < clinks; ++k) {
      double base = rng.Range(1500, 2100);
      const double ratio[] = {1.0, 1.47, 1.81};
      double gain = DbToGain(rng.Range(-22.0, -13.0));
      int first = static_cast<int>((t + k * rng.Range(0.06, 0.12)) * rate);
      double phase[3];
      for (double& p : phase) p = rng.Range(0, kTwoPi);
      double tau = rng.Range(0.12, 0.3);
      for (int i = 0; i < static_cast<int>(tau * 6 * rate); ++i) {
        double u = static_cast<double>(i) / rate;
        double v = 0;
        for (int h = 0; h < 3; ++h) {
          double f = base * ratio[h];
          if (f > rate * 0.45) continue;
          v += std::exp(-u / (tau / (1 + h))) * std::sin(phase[h] + kTwoPi * f * u) / (1 + h * 0.6);
        }
        v *= 1.0 - std::exp(-u / 0.0004);
        AddAt(s, first + i, static_cast<float>(gain * v));
      }
    }
    t += rng.Range(1.2, 4.5);
  }
  // Room tone: a low rumble of feet, chairs and the street outside.
  {
    Biquad low = Biquad::LowPass(rate, 350, 0.7);
    double g = DbToGain(-36.0) / 0.1;
    for (float& v : s)
      v += static_cast<float>(g * low.Process(static_cast<float>(rng.Noise())) * 0.1);
  }
  AddRoom(s, rate, 1.1, 0.55, false);
  // Crossfade the second after the end into the first second, equal power
  // for unrelated signals: the last sample then runs on into the first.
  Samples out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    out[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(lead + i)];
  for (int i = 0; i < fade; ++i) {
    double a = 0.5 * M_PI * i / fade;
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(s[static_cast<std::size_t>(lead + i)] * std::sin(a) +
                           s[static_cast<std::size_t>(lead + count + i)] * std::cos(a));
  }
  NormaliseRms(out, rate, -20.0, -1.1);
  return out;
}

}  // namespace resgen
