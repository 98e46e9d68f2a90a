// Placeholder bodies; the mixer replaces this file.
#include "platform/audio.h"

namespace darts {
struct Audio::Impl { std::vector<SoundEvent> events; int rate = 44100; };
Audio::Audio(const Files&) : impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;
tSound Audio::LoadSoundClip(const Text&, int) { return nullptr; }
tChannel Audio::PlaySoundClip(const tSound&, const tChannel& c) { return c; }
tChannel Audio::ReserveChannel() { return nullptr; }
void Audio::StopChannelPlayback(const tChannel&) {}
void Audio::SetOutputRate(int rate) { impl_->rate = rate; }
int Audio::OutputRate() const { return impl_->rate; }
void Audio::Mix(std::int16_t* out, int frames) { for (int i = 0; i < frames; ++i) out[i] = 0; }
int Audio::ActiveVoices() const { return 0; }
const std::vector<SoundEvent>& Audio::Events() const { return impl_->events; }
void Audio::SetFrameCounter(const std::int64_t*) {}
}  // namespace darts
