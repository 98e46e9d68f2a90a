#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace darts {

// ---------------------------------------------------------------- WAV

namespace {

// Sample rates a clip may have, in hertz.
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 1000000;

// Each byte is widened before its shift, so a top byte of 128 or more never lands in an int's sign
// bit.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
bool IsTag(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

bool ReadWav(const unsigned char* data, std::size_t size, WavPcm* out) {
  if (data == nullptr || size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE")) {
    return false;
  }
  // The RIFF size bounds the chunks when it is smaller than the block
  // (trailing bytes that are no part of the file); a larger one is only
  // believed as far as the bytes go, and a chunk cut short fails below.
  std::size_t end = size;
  std::uint64_t riffEnd = 8ull + Le32(data + 4);
  if (riffEnd < end) end = static_cast<std::size_t>(riffEnd);

  const unsigned char* fmt = nullptr;
  const unsigned char* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t pos = 12;
  while (end - pos >= 8) {
    const unsigned char* chunk = data + pos;
    std::uint64_t bodySize = Le32(chunk + 4);
    std::size_t body = pos + 8;
    if (bodySize > end - body) return false;  // truncated
    if (IsTag(chunk, "fmt ") && fmt == nullptr) {
      if (bodySize < 16) return false;
      fmt = data + body;
    } else if (IsTag(chunk, "data") && pcm == nullptr) {
      pcm = data + body;
      pcmSize = static_cast<std::size_t>(bodySize);
    }
    // Odd-sized chunks are followed by a pad byte (which a last chunk may lack).
    std::uint64_t next = body + bodySize + (bodySize & 1u);
    if (next >= end) break;
    pos = static_cast<std::size_t>(next);
  }
  if (fmt == nullptr || pcm == nullptr) return false;

  int format = Le16(fmt);
  int channels = Le16(fmt + 2);
  std::uint32_t rate = Le32(fmt + 4);
  int bits = Le16(fmt + 14);
  // Rates below kMinRate are refused: resampling a clip to the output rate
  // grows it by the ratio of the rates, so a few-hertz rate would turn a
  // small file into gigabytes.
  if (format != 1 || channels != 1 || rate < kMinRate || rate > kMaxRate ||
      (bits != 8 && bits != 16)) {
    return false;
  }
  std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
  if (pcmSize % bytesPerSample != 0) return false;

  WavPcm result;
  result.rate = static_cast<int>(rate);
  result.bits = bits;
  std::size_t count = pcmSize / bytesPerSample;
  result.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (bits == 8) {
      result.samples[i] = static_cast<std::int16_t>((pcm[i] - 128) * 256);
    } else {
      result.samples[i] = static_cast<std::int16_t>(Le16(pcm + 2 * i));
    }
  }
  *out = std::move(result);
  return true;
}

std::vector<std::int16_t> ResampleClip(const std::vector<std::int16_t>& in, int fromRate,
                                       int toRate, bool loop) {
  if (in.empty() || fromRate <= 0 || toRate <= 0 || fromRate == toRate) return in;
  const std::size_t n = in.size();
  const double exact = static_cast<double>(n) * toRate / fromRate;
  // At least one sample survives: 1 sample from 44100 to 11025 would otherwise round from 0.25 to
  // none.
  const std::size_t m = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(exact)));
  std::vector<std::int16_t> out(m);
  for (std::size_t j = 0; j < m; ++j) {
    // Spreading the n source samples over exactly m output samples keeps a
    // loop's period whole, so its seam meets without a step.
    double p = static_cast<double>(j) * n / m;
    std::size_t i = static_cast<std::size_t>(p);
    double f = p - static_cast<double>(i);
    double a = in[i];
    // With 4 samples doubled to 8, j = 7 gives p = 3.5: a loop blends in[3] with in[0], a one-shot
    // holds in[3].
    double b = i + 1 < n ? in[i + 1] : (loop ? in[0] : in[n - 1]);
    out[j] = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
  }
  return out;
}

// ---------------------------------------------------------------- mixer

struct Audio::Impl {
  // Reserved up front so that Mix can retire channels without allocating until 64 are waiting.
  explicit Impl(const Files& f) : files(f) {
    voices.reserve(32);
    retired.reserve(64);
  }
  // Held by reference, so it must outlive the Audio.
  const Files& files;
  int rate = kDefaultRate;
  int nextId = 1;
  const std::int64_t* frames = nullptr;
  std::vector<SoundEvent> events;
  bool recording = true;

  // Shared with the audio thread, under the lock.
  mutable std::mutex lock;
  std::vector<tChannel> voices;
  // Channels whose clip ended in the mixer; released on the game thread, so
  // that the audio thread never frees memory.
  std::vector<tChannel> retired;
  Limiter limiter;

  std::int64_t Frame() const { return frames ? *frames : 0; }
  void Record(SoundEvent::Kind kind, const Text& url, int channel) {
    if (recording) events.push_back(SoundEvent{kind, url, channel, Frame()});
  }
};

Audio::Audio(const Files& files) : impl_(std::make_unique<Impl>(files)) {}
Audio::~Audio() = default;

tSound Audio::LoadSoundClip(const Text& url, int flags) {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!impl_->files.FindBlock(url, &data, &size)) return nullptr;
  WavPcm pcm;
  if (!ReadWav(data, size, &pcm)) return nullptr;
  bool loop = flags != 0;
  int rate = impl_->rate;
  return std::make_shared<SoundClip>(url, loop, rate,
                                     ResampleClip(pcm.samples, pcm.rate, rate, loop));
}

tChannel Audio::PlaySoundClip(const tSound& sound, const tChannel& channel) {
  if (!sound) return channel;
  tChannel ch = channel ? channel : std::make_shared<Channel>(impl_->nextId++);
  std::shared_ptr<const SoundClip> previous;
  std::vector<tChannel> retired;
  {
    std::lock_guard<std::mutex> hold(impl_->lock);
    previous = std::move(ch->clip_);
    ch->clip_ = sound;
    ch->position_ = 0;
    if (!ch->inMixer_) {
      impl_->voices.push_back(ch);
      ch->inMixer_ = true;
      // Every voice may end within one mix: room for all of them among the
      // retired is made here, so that the mixer never allocates.
      if (impl_->retired.capacity() < impl_->voices.size()) {
        impl_->retired.reserve(impl_->voices.capacity());
      }
    }
    retired.assign(impl_->retired.begin(), impl_->retired.end());
    impl_->retired.clear();
  }
  impl_->Record(SoundEvent::kPlay, sound->Url(), ch->Id());
  return ch;  // previous and retired are released here, outside the lock
}

tChannel Audio::ReserveChannel() { return std::make_shared<Channel>(impl_->nextId++); }

// The channel keeps its id and can be played again. A stop is recorded even when nothing was
// playing.
void Audio::StopChannelPlayback(const tChannel& channel) {
  if (!channel) return;
  std::shared_ptr<const SoundClip> previous;
  std::vector<tChannel> retired;
  {
    std::lock_guard<std::mutex> hold(impl_->lock);
    previous = std::move(channel->clip_);
    channel->position_ = 0;
    // Must leave the voices together with its clip, because Mix dereferences the clip of every
    // voice unchecked.
    if (channel->inMixer_) {
      auto& v = impl_->voices;
      v.erase(std::remove(v.begin(), v.end(), channel), v.end());
      channel->inMixer_ = false;
    }
    retired.assign(impl_->retired.begin(), impl_->retired.end());
    impl_->retired.clear();
  }
  impl_->Record(SoundEvent::kStop, Text(), channel->Id());
}

// Rates of 0 or less are ignored. Clips already loaded are not resampled again.
void Audio::SetOutputRate(int rate) {
  if (rate > 0) impl_->rate = rate;
}

int Audio::OutputRate() const { return impl_->rate; }

namespace {

// Adds `count` samples of a voice from its position on, without moving it.
void AddVoice(const SoundClip& clip, std::size_t position, std::int32_t* acc, int count) {
  const std::vector<std::int16_t>& s = clip.Samples();
  const std::size_t n = s.size();
  int k = 0;
  while (k < count && n > 0) {
    if (position >= n) {
      if (!clip.Loops()) break;
      position = 0;  // the seam: the start follows the end at once
    }
    std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(count - k), n - position);
    const std::int16_t* src = s.data() + position;
    for (std::size_t t = 0; t < take; ++t) acc[k + t] += src[t];
    position += take;
    k += static_cast<int>(take);
  }
}

}  // namespace

void Audio::Mix(std::int16_t* out, int frames) {
  constexpr int kBlock = 256;
  std::int32_t acc[kBlock + Limiter::kMaxLook];
  std::lock_guard<std::mutex> hold(impl_->lock);
  auto& voices = impl_->voices;
  Limiter& lim = impl_->limiter;
  lim.Configure(impl_->rate);
  for (int done = 0; done < frames; done += kBlock) {
    const int len = std::min(kBlock, frames - done);
    // The block and, beyond it, as far as the limiter looks ahead.
    const int span = len + lim.look - 1;
    std::fill(acc, acc + span, 0);
    for (const tChannel& v : voices) {
      AddVoice(*v->clip_, v->position_, acc, span);
      const std::size_t n = v->clip_->Samples().size();
      v->position_ += static_cast<std::size_t>(len);
      if (v->clip_->Loops()) {
        if (n > 0) v->position_ %= n;
      } else if (v->position_ >= n) {
        v->inMixer_ = false;  // ended
      }
    }
    lim.Apply(acc, span, out + done, len);
    // Voices that ended leave the mixer; their channels stay usable.
    for (std::size_t i = 0; i < voices.size();) {
      if (voices[i]->inMixer_) {
        ++i;
        continue;
      }
      impl_->retired.push_back(std::move(voices[i]));
      voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Limiter::Configure(int rate) {
  int want = std::clamp(rate / 500, 1, kMaxLook);  // 2 ms
  if (want != look) {
    look = want;
    std::fill(std::begin(history), std::end(history), 1.0f);
    next = 0;
  }
  release = 1.0 - std::exp(-1.0 / (0.12 * rate));  // 120 ms
}

void Limiter::Apply(const std::int32_t* acc, int span, std::int16_t* out, int len) {
  const float ceiling = static_cast<float>(kCeiling);
  auto need = [&](int i) {
    const float a = static_cast<float>(std::abs(acc[i]));
    return a > ceiling ? ceiling / a : 1.0f;
  };
  // At rest and with nothing loud ahead, the sum passes unchanged.
  if (gain == 1.0 && resting) {
    bool loud = false;
    for (int i = 0; i < span && !loud; ++i) loud = std::abs(acc[i]) > kCeiling;
    if (!loud) {
      for (int i = 0; i < len; ++i) out[i] = static_cast<std::int16_t>(acc[i]);
      return;
    }
  }
  for (int i = 0; i < len; ++i) {
    // The lowest gain any sample of the next `look` needs, averaged over
    // the last `look` such minima: a ramp that reaches each loud sample's
    // gain by the time it plays, never a step.
    float lowest = 1.0f;
    for (int k = 0; k < look && i + k < span; ++k) lowest = std::min(lowest, need(i + k));
    history[next] = lowest;
    next = (next + 1) % look;
    float sum = 0;
    for (int k = 0; k < look; ++k) sum += history[k];
    const double ramp = sum / static_cast<float>(look);
    // Down along the ramp, back up slowly.
    gain = std::min(ramp, gain + (1.0 - gain) * release);
    if (ramp == 1.0 && 1.0 - gain < 1.0 / 65536) gain = 1.0;  // under half a step
    // A voice started since the last look ahead can need less at once: then
    // the gain drops in one step to what the whole look ahead needs, rather
    // than shaping the wave sample by sample.
    if (need(i) < gain) gain = lowest;
    const double y = std::round(acc[i] * gain);
    out[i] = static_cast<std::int16_t>(std::clamp(y, -1.0 * kCeiling, 1.0 * kCeiling));  // rounding
  }
  resting = true;
  for (int k = 0; k < look; ++k) resting = resting && history[k] == 1.0f;
}

int Audio::ActiveVoices() const {
  std::lock_guard<std::mutex> hold(impl_->lock);
  return static_cast<int>(impl_->voices.size());
}

const std::vector<SoundEvent>& Audio::Events() const { return impl_->events; }

// The pointer is kept and read at each recorded event, so the counter must stay alive; null
// records frame 0.
void Audio::SetFrameCounter(const std::int64_t* frames) { impl_->frames = frames; }

void Audio::SetRecording(bool on) { impl_->recording = on; }

}  // namespace darts
