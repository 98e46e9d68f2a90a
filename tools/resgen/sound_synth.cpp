/*
 * Builds sounds as float sample buffers: makers add voices into a buffer, run noise through the
 * filters, add reverberation, set the level and then write the result. Random numbers, filters and
 * delay lines all carry state from one call to the next, so the order of calls decides the output;
 * an extra random draw changes everything generated after it. AddVoice and AddRoom add to what the
 * buffer already holds, which can raise its peaks, so levelling belongs after them. SaveSound
 * comes last and refuses a buffer that reaches full scale.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common.h"

namespace resgen {

namespace {
constexpr double kTwoPi = 2.0 * M_PI;
}

// The three shifts turn zero into zero, so the state must never be zero. The top 53 bits of the
// product, times 2^-53, fill a double's mantissa exactly and keep the result below 1.
double Random::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  std::uint64_t v = state_ * 2685821657736338717ull;
  return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

double Random::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

// Uniform() stays below 1, so hi is the largest result: for Int(1, 6) a draw of 0.99 gives 1 +
// int(5.94) = 6.
int Random::Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }

// Box-Muller transform, using two uniform draws per value. The floor of 1e-12 keeps log() away
// from zero and so bounds the result to about 7.4 either side.
double Random::Gauss() {
  double u = std::max(1e-12, Uniform());
  double v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(kTwoPi * v);
}

// ---- filters

namespace {
// Shared terms of the filter designs. Holding the frequency to 0.49 of the rate keeps w below pi,
// so alpha stays positive for a positive q even when a caller asks for a frequency past Nyquist.
struct Rbj {
  double w, cw, sw, alpha;
  Rbj(double rate, double freq, double q) {
    w = kTwoPi * std::min(freq, rate * 0.49) / rate;
    cw = std::cos(w);
    sw = std::sin(w);
    alpha = sw / (2.0 * q);
  }
};
}  // namespace

// Dividing by a0 here and in the other designs lets Process() leave that coefficient out. The gain
// is 1 at 0 Hz.
Biquad Biquad::LowPass(double rate, double freq, double q) {
  Rbj p(rate, freq, q);
  Biquad f;
  double a0 = 1 + p.alpha;
  f.b0_ = (1 - p.cw) / 2 / a0;
  f.b1_ = (1 - p.cw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * p.cw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

// Mirror of the low pass: gain 1 at Nyquist and 0 at 0 Hz.
Biquad Biquad::HighPass(double rate, double freq, double q) {
  Rbj p(rate, freq, q);
  Biquad f;
  double a0 = 1 + p.alpha;
  f.b0_ = (1 + p.cw) / 2 / a0;
  f.b1_ = -(1 + p.cw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * p.cw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(double rate, double freq, double q) {
  Rbj p(rate, freq, q);
  Biquad f;
  double a0 = 1 + p.alpha;
  f.b0_ = p.alpha / a0;
  f.b1_ = 0;
  f.b2_ = -p.alpha / a0;
  f.a1_ = -2 * p.cw / a0;
  f.a2_ = (1 - p.alpha) / a0;
  return f;
}

// The gain at the centre is a squared, hence 40 rather than 20 in the exponent: 4 dB gives a =
// 1.259 and a centre gain of 1.585. Far from the centre the gain returns to 1.
Biquad Biquad::Peak(double rate, double freq, double q, double gainDb) {
  Rbj p(rate, freq, q);
  double a = std::pow(10.0, gainDb / 40.0);
  Biquad f;
  double a0 = 1 + p.alpha / a;
  f.b0_ = (1 + p.alpha * a) / a0;
  f.b1_ = -2 * p.cw / a0;
  f.b2_ = (1 - p.alpha * a) / a0;
  f.a1_ = -2 * p.cw / a0;
  f.a2_ = (1 - p.alpha / a) / a0;
  return f;
}

// z1_ and z2_ are left alone on purpose; clearing them in the middle of a sound would make a
// click.
void Biquad::Retune(const Biquad& o) {
  b0_ = o.b0_;
  b1_ = o.b1_;
  b2_ = o.b2_;
  a1_ = o.a1_;
  a2_ = o.a2_;
}

float Biquad::Process(float x) {
  // Transposed direct form II.
  double y = b0_ * x + z1_;
  // z1_ has to be updated first, because it needs z2_ from the previous sample.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

// ---- levels

int SampleCount(int hundredths, int rate) {
  // Adding 50 before the division rounds half up: 3 hundredths at 22050 Hz is 661.5 samples and
  // gives 662. The product is taken in long long so that it can't overflow int.
  return static_cast<int>((static_cast<long long>(hundredths) * rate + 50) / 100);
}

double PeakOf(const Samples& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double RmsOf(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / s.size());
}

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

void Scale(Samples& s, double gain) {
  for (float& v : s) v = static_cast<float>(v * gain);
}

void NormalisePeak(Samples& s, double peakDb) {
  double p = PeakOf(s);
  // Silence has no peak to scale by and is left as it is.
  if (p > 0) Scale(s, DbToGain(peakDb) / p);
}

void LimitPeaks(Samples& s, int rate, double ceilingDb) {
  const double ceiling = DbToGain(ceilingDb);
  const int n = static_cast<int>(s.size());
  const int w = std::max(1, rate * 3 / 1000);  // 3 ms either side
  std::vector<double> need(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double a = std::fabs(s[static_cast<std::size_t>(i)]);
    // Gain that would bring this sample alone down to the ceiling; 1 where it already fits.
    need[static_cast<std::size_t>(i)] = a > ceiling ? ceiling / a : 1.0;
  }
  // The least gain needed within w of each sample...
  std::vector<double> low(static_cast<std::size_t>(n), 1.0);
  for (int i = 0; i < n; ++i) {
    double g = need[static_cast<std::size_t>(i)];
    if (g >= 1.0) continue;
    for (int j = std::max(0, i - w); j <= std::min(n - 1, i + w); ++j) {
      low[static_cast<std::size_t>(j)] = std::min(low[static_cast<std::size_t>(j)], g);
    }
  }
  // ...averaged over w / 2 either side: every value averaged had sample i in
  // its window, so the smooth gain never exceeds what sample i needs.
  const int h = w / 2;
  // Running sum of the window i - h to i + h. It is primed with the first h values, and the loop
  // adds the one at i + h. Near the ends the window is cut short, so count holds how many values
  // are really in it.
  double sum = 0;
  int count = 0;
  std::vector<double> gain(static_cast<std::size_t>(n));
  for (int j = 0; j < std::min(n, h); ++j) sum += low[static_cast<std::size_t>(j)], ++count;
  for (int i = 0; i < n; ++i) {
    int add = i + h, drop = i - h - 1;
    if (add < n) sum += low[static_cast<std::size_t>(add)], ++count;
    if (drop >= 0) sum -= low[static_cast<std::size_t>(drop)], --count;
    gain[static_cast<std::size_t>(i)] = sum / count;
  }
  // Taking the smaller of the two gains keeps rounding in the running sum from letting a peak past
  // the ceiling.
  for (int i = 0; i < n; ++i) {
    s[static_cast<std::size_t>(i)] = static_cast<float>(
        s[static_cast<std::size_t>(i)] *
        std::min(gain[static_cast<std::size_t>(i)], need[static_cast<std::size_t>(i)]));
  }
}

void NormaliseRms(Samples& s, int rate, double rmsDb, double ceilingDb) {
  // The limiter takes a little off the RMS; a second round makes it up.
  for (int round = 0; round < 3; ++round) {
    // Each round ends with the limiter, so the ceiling takes precedence and the final RMS may fall
    // slightly short of the target. Silence returns early, before the division.
    double r = RmsOf(s);
    if (r <= 0) return;
    Scale(s, DbToGain(rmsDb) / r);
    LimitPeaks(s, rate, ceilingDb);
  }
}

// The first sample is multiplied by 0 and the last faded one by (n - 1) / n. A fade longer than
// the sound is cut to its length.
void FadeIn(Samples& s, int n) {
  n = std::min<int>(n, static_cast<int>(s.size()));
  for (int i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / n;
}

void FadeOut(Samples& s, int n) {
  int size = static_cast<int>(s.size());
  n = std::min(n, size);
  for (int i = 0; i < n; ++i) s[size - 1 - i] *= static_cast<float>(i) / n;
}

// ---- room

namespace {
// A delay line fed back through a one-pole low pass, so high frequencies die away sooner than low
// ones. The delay must be at least 1, and the feedback below 1 for the sound to decay.
class Comb {
 public:
  Comb(int delay, double feedback, double damp)
      : line_(static_cast<std::size_t>(delay), 0.0f), feedback_(feedback), damp_(damp) {}
  float Process(float x) {
    float out = line_[pos_];
    low_ = out * (1 - damp_) + low_ * damp_;
    line_[pos_] = static_cast<float>(x + low_ * feedback_);
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  double feedback_, damp_, low_ = 0;
};

// Passes all frequencies at equal strength but smears them in time, which thickens the separate
// comb echoes.
class AllPass {
 public:
  AllPass(int delay, double g) : line_(static_cast<std::size_t>(delay), 0.0f), g_(g) {}
  float Process(float x) {
    float held = line_[pos_];
    float y = static_cast<float>(-g_ * x + held);
    line_[pos_] = static_cast<float>(x + g_ * y);
    pos_ = (pos_ + 1) % line_.size();
    return y;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  double g_;
};
}  // namespace

void AddRoom(Samples& s, int rate, double decaySeconds, double wet, bool looped) {
  const double combMs[] = {29.7, 37.1, 41.1, 43.7, 31.3, 47.9};
  const double allMs[] = {5.0, 1.7};
  std::vector<Comb> combs;
  for (double ms : combMs) {
    int d = std::max(1, static_cast<int>(ms * rate / 1000.0));
    // Feedback that takes the echoes down 60 dB in decaySeconds whatever the comb's delay: 29.7 ms
    // with a decay of 0.7 s gives 10^-0.127, about 0.75 per trip.
    double g = std::pow(10.0, -3.0 * (ms / 1000.0) / decaySeconds);
    combs.emplace_back(d, g, 0.3);
  }
  std::vector<AllPass> alls;
  for (double ms : allMs) alls.emplace_back(std::max(1, static_cast<int>(ms * rate / 1000.0)), 0.7);
  auto step = [&](float x) {
    float sum = 0;
    for (Comb& c : combs) sum += c.Process(x);
    sum /= static_cast<float>(combs.size());
    for (AllPass& a : alls) sum = a.Process(sum);
    return sum;
  };
  if (looped) {
    // One silent pass fills the lines with the loop's own tail.
    for (float v : s) step(v);
  }
  // The dry signal keeps its full level and the wet part is added on top.
  for (float& v : s) v = static_cast<float>(v + wet * step(v));
}

// ---- voices

Vowel MixVowels(const Vowel& a, const Vowel& b, double t) {
  auto m = [t](double x, double y) { return x + (y - x) * t; };
  return {m(a.f1, b.f1), m(a.f2, b.f2), m(a.f3, b.f3), m(a.b1, b.b1), m(a.b2, b.b2), m(a.b3, b.b3)};
}

namespace {
// Magnitude of a second-order resonance at f, 1 at 0 Hz.
double Resonance(double f, double centre, double bandwidth) {
  // At the centre this comes to centre / bandwidth, so a formant at 740 Hz with a 90 Hz bandwidth
  // lifts about 8 times.
  double c2 = centre * centre;
  double d = c2 - f * f;
  return c2 / std::sqrt(d * d + f * f * bandwidth * bandwidth);
}

// Needs a non-empty course sorted by time. Before the first point and after the last, the end
// point's values hold. Two points at the same time make a jump.
VoicePoint At(const std::vector<VoicePoint>& course, double t) {
  if (t <= course.front().t) return course.front();
  for (std::size_t i = 1; i < course.size(); ++i) {
    if (t <= course[i].t) {
      const VoicePoint& a = course[i - 1];
      const VoicePoint& b = course[i];
      double u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
      return {t, a.pitch + (b.pitch - a.pitch) * u, a.loud + (b.loud - a.loud) * u,
              MixVowels(a.vowel, b.vowel, u)};
    }
  }
  return course.back();
}
}  // namespace

void AddVoice(Samples& out, int rate, int start, const std::vector<VoicePoint>& course,
              const VoiceStyle& style, Random& rng) {
  if (course.empty()) return;
  // Harmonic strengths are costly to work out, so they are computed once per 32 samples and
  // interpolated in between.
  const int kBlock = 32;
  const int kMaxHarmonics = 200;
  const double scale = style.formantScale;
  int length = static_cast<int>(course.back().t * rate);
  int size = static_cast<int>(out.size());
  std::vector<double> prev(kMaxHarmonics + 1, 0.0), next(kMaxHarmonics + 1, 0.0);
  double limit = 0.45 * rate;
  // Fills a[k] with the strength of each harmonic at time t. Scaling by the root of the summed
  // squares makes loud alone set the level, whatever the vowel, tilt or pitch.
  auto amplitudes = [&](double t, std::vector<double>& a) {
    VoicePoint p = At(course, t);
    double sum = 0;
    for (int k = 1; k <= kMaxHarmonics; ++k) {
      double f = k * p.pitch;
      double v = 0;
      if (f < limit) {
        v = std::pow(k, -style.tilt);
        v *= Resonance(f, p.vowel.f1 * scale, p.vowel.b1);
        v *= Resonance(f, p.vowel.f2 * scale, p.vowel.b2);
        v *= Resonance(f, p.vowel.f3 * scale, p.vowel.b3);
        v *= Resonance(f, 3500 * scale, 250);
        // Fades harmonics out just below the limit, so that a rising pitch doesn't cut them off
        // abruptly. At 22050 Hz the fade runs from 8820 to 9922.5 Hz.
        v *= std::min(1.0, (limit - f) / (0.05 * rate));
      }
      a[k] = v;
      sum += v * v;
    }
    double norm = sum > 0 ? p.loud / std::sqrt(sum) : 0;
    for (int k = 1; k <= kMaxHarmonics; ++k) a[k] *= norm;
  };
  // Breath: noise through band passes on the first three formants.
  Biquad b1, b2, b3;
  // A q of centre over bandwidth keeps each band's width in Hz the same when formantScale moves
  // its centre.
  auto tuneBreath = [&](const Vowel& v) {
    b1.Retune(Biquad::BandPass(rate, v.f1 * scale, v.f1 * scale / v.b1));
    b2.Retune(Biquad::BandPass(rate, v.f2 * scale, v.f2 * scale / v.b2));
    b3.Retune(Biquad::BandPass(rate, v.f3 * scale, v.f3 * scale / v.b3));
  };
  tuneBreath(course.front().vowel);
  amplitudes(0, prev);
  double phase = 0;
  double jitter = 0;
  double flutter = 1.0;
  // A random starting point keeps voices drawn from the same generator from wavering in step.
  double vibPhase = rng.Range(0, kTwoPi);
  for (int b = 0; b < length; b += kBlock) {
    amplitudes(static_cast<double>(b + kBlock) / rate, next);
    if (style.breath > 0) tuneBreath(At(course, static_cast<double>(b) / rate).vowel);
    for (int i = b; i < std::min(length, b + kBlock); ++i) {
      double t = static_cast<double>(i) / rate;
      double u = static_cast<double>(i - b) / kBlock;
      VoicePoint p = At(course, t);
      // A slowly wandering pitch error: each value keeps 99.5% of the last, and the wander settles
      // at a deviation of about 0.7% of the pitch.
      jitter = jitter * 0.995 + rng.Gauss() * 0.0007;
      double f = p.pitch * (1 + style.vibratoDepth * std::sin(vibPhase) + jitter);
      vibPhase += kTwoPi * style.vibratoHz / rate;
      // Phase is accumulated rather than computed as f * t, so a change of pitch bends the wave
      // without a jump.
      phase += kTwoPi * f / rate;
      if (phase > kTwoPi) {
        phase -= kTwoPi;
        // A new glottal period: its strength varies a little in a rough voice.
        flutter = 1.0 + style.rough * rng.Gauss();
      }
      // sin(k x) by the Chebyshev recurrence.
      double s1 = std::sin(phase), c2 = 2 * std::cos(phase);
      // Starts from sin(0) and sin(x); the first step gives 2 cos(x) sin(x) = sin(2x), and so on,
      // without a sin() call per harmonic.
      double sPrev = 0, sCur = s1, v = 0;
      for (int k = 1; k <= kMaxHarmonics; ++k) {
        double a = prev[k] + (next[k] - prev[k]) * u;
        // A harmonic above the limit that is still fading out within this block has a non-zero
        // strength and is kept; the loop stops at the first silent one up there.
        if (a == 0 && k * f > limit) break;
        v += a * sCur;
        double sNext = c2 * sCur - sPrev;
        sPrev = sCur;
        sCur = sNext;
      }
      v *= flutter;
      if (style.breath > 0) {
        float n = static_cast<float>(rng.Noise() * p.loud * style.breath);
        v += b1.Process(n) + 0.7 * b2.Process(n) + 0.4 * b3.Process(n);
      }
      int at = start + i;
      // Samples falling outside the buffer are dropped, so a voice may start before it or run past
      // its end.
      if (at >= 0 && at < size) out[static_cast<std::size_t>(at)] += static_cast<float>(v);
    }
    // The strengths at this block's end become those at the next one's start, which keeps them
    // continuous across blocks.
    prev.swap(next);
  }
}

// ---- output

void SaveSound(const std::string& relative, int rate, int bits, Samples s, bool extraChunk,
               Random& rng) {
  // The difference of two uniform draws has a triangular spread of one step either way. Peaks are
  // checked after it is added, since it can push a sample up to full scale, and the throw comes
  // before the file is written.
  double step = bits == 8 ? 1.0 / 127.0 : 1.0 / 32767.0;
  for (float& v : s) v = static_cast<float>(v + (rng.Uniform() - rng.Uniform()) * step);
  if (PeakOf(s) >= 1.0) throw std::runtime_error(relative + " would clip");
  WriteWav(relative, rate, bits, s, extraChunk);
}

}  // namespace resgen
