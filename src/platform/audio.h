#pragma once
// Sound clips and channels over one small mixer of our own. The mixer can
// run into a buffer (tests, the headless back end) or feed an audio device.
// Clips are resampled once, at load, to the output rate; voices are summed
// and the sum goes through a look-ahead limiter, so that sounds started
// together never clip while a sound alone plays unchanged. The game thread
// and the device's thread meet at one mutex, held only while voices are
// started, stopped or mixed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services.h"

namespace darts {

class SoundClip;
using tSound = std::shared_ptr<SoundClip>;
class Channel;
using tChannel = std::shared_ptr<Channel>;

// One loaded sound: mono 16-bit samples at the output rate of its load.
class SoundClip {
 public:
  SoundClip(Text url, bool loop, int rate, std::vector<std::int16_t> samples)
      : url_(std::move(url)), loop_(loop), rate_(rate), samples_(std::move(samples)) {}
  const Text& Url() const { return url_; }
  bool Loops() const { return loop_; }
  int Rate() const { return rate_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }

 private:
  Text url_;
  bool loop_;
  int rate_;
  std::vector<std::int16_t> samples_;
};

// A voice of the mixer: plays one clip at a time. Its state belongs to the
// mixer and is only touched under the mixer's lock.
class Channel {
 public:
  explicit Channel(int id) : id_(id) {}
  int Id() const { return id_; }

 private:
  friend class Audio;
  int id_;
  std::shared_ptr<const SoundClip> clip_;
  std::size_t position_ = 0;
  bool inMixer_ = false;  // among the mixer's voices: playing
};

// One recorded sound event (for tests): a clip started on a channel, or a
// channel stopped.
struct SoundEvent {
  enum Kind { kPlay, kStop } kind;
  Text url;                // the clip's URL for kPlay
  int channel = 0;         // channel id
  std::int64_t frame = 0;  // frames presented when it happened
};

// PCM read from a WAV file, 16-bit signed whatever the file's depth.
struct WavPcm {
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads a RIFF WAVE file: PCM (format 1), mono, 8-bit unsigned or 16-bit
// signed little-endian, at 1000 Hz to 1 MHz; other chunks, before or after
// the data, are skipped. False for anything else, truncated or corrupt.
bool ReadWav(const unsigned char* data, std::size_t size, WavPcm* out);

// Linear resampling from one rate to another. A looping clip is treated as
// circular, so that its end runs into its start without a step.
std::vector<std::int16_t> ResampleClip(const std::vector<std::int16_t>& in, int fromRate,
                                       int toRate, bool loop);

// Keeps the mixed sum under kCeiling without clipping: it looks 2 ms ahead
// in the sum and ramps its gain down to what the loudest sample there needs,
// then recovers with a time constant of 120 ms (to the last half step within
// about 1.3 s). Below the ceiling, and once recovered, it passes the sum
// through sample for sample. State of the mixer, used under its lock.
struct Limiter {
  static constexpr int kMaxLook = 128;
  static constexpr int kCeiling = 32393;  // -0.1 dBFS, above a lone clip's peaks
  int look = 0;                           // samples looked ahead
  double release = 0;                     // gain regained per sample, of what is missing
  double gain = 1.0;
  bool resting = true;           // every remembered minimum is 1
  float history[kMaxLook] = {};  // the last `look` minima
  int next = 0;

  void Configure(int rate);
  // Limits the first len of acc into out; acc holds len + look - 1 samples.
  void Apply(const std::int32_t* acc, int span, std::int16_t* out, int len);
};

class Audio {
 public:
  static constexpr int kDefaultRate = 22050;

  explicit Audio(const Files& files);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // flags other than 0 make the clip loop. null for missing or bad data.
  tSound LoadSoundClip(const Text& url, int flags);
  // Plays from the start on a new channel (channel null) or on the given
  // one, stopping what it played. Returns the channel used. A null sound
  // plays nothing and gives back the channel as it was.
  tChannel PlaySoundClip(const tSound& sound, const tChannel& channel);
  tChannel ReserveChannel();
  // Stops the channel and releases it.
  void StopChannelPlayback(const tChannel& channel);

  // ---- mixer side
  // Output rate of the device (or of tests); clips are resampled to it at
  // load time, so set it before loading.
  void SetOutputRate(int rate);
  int OutputRate() const;
  // Mixes frames of mono 16-bit output; safe to call from the audio thread.
  void Mix(std::int16_t* out, int frames);
  int ActiveVoices() const;

  // ---- recording, for tests (on unless a real device turns it off, so the
  // record does not grow for as long as the game runs)
  const std::vector<SoundEvent>& Events() const;
  void SetFrameCounter(const std::int64_t* frames);
  void SetRecording(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace darts
