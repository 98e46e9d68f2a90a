#pragma once
// Sound clips and channels over one small mixer of our own. The mixer can
// run into a buffer (tests, the headless back end) or feed an audio device.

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

// One recorded sound event (for tests): a clip started on a channel, or a
// channel stopped.
struct SoundEvent {
  enum Kind { kPlay, kStop } kind;
  Text url;         // the clip's URL for kPlay
  int channel = 0;  // channel id
  std::int64_t frame = 0;  // frames presented when it happened
};

class Audio {
 public:
  explicit Audio(const Files& files);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // flags other than 0 make the clip loop. null for missing or bad data.
  tSound LoadSoundClip(const Text& url, int flags);
  // Plays from the start on a new channel (channel null) or on the given
  // one, stopping what it played. Returns the channel used.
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

  // ---- recording, for tests
  const std::vector<SoundEvent>& Events() const;
  void SetFrameCounter(const std::int64_t* frames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace darts
