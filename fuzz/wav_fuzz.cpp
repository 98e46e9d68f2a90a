// WAV loading on arbitrary bytes: the reader, then the resampling that
// loading a sound applies to what it read, to the mixer's rates, looping
// and not. Loading gives a clip or null, nothing else.
#include <cstddef>
#include <cstdint>

#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  darts::WavPcm pcm;
  if (!darts::ReadWav(data, size, &pcm)) return 0;
  // The resampled length grows with the ratio of the rates, which the file
  // sets: at a rate of a few hertz a small file asks for gigabytes. Such a
  // length (beyond 2^24 samples, six minutes at 48 kHz) is a question of
  // memory, left out here so that the run tests the reading.
  for (int rate : {22050, 44100, 48000}) {
    if (double(pcm.samples.size()) * rate / pcm.rate > double(1 << 24)) continue;
    for (bool loop : {false, true}) {
      const auto out = darts::ResampleClip(pcm.samples, pcm.rate, rate, loop);
      if (pcm.samples.empty() != out.empty() && !pcm.samples.empty()) __builtin_trap();
    }
  }
  return 0;
}
