// WAV loading on arbitrary bytes: the reader, then the resampling that
// loading a sound applies to what it read, to the mixer's rates, looping
// and not. Loading gives a clip or null, nothing else.
#include <cstddef>
#include <cstdint>

#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  darts::WavPcm pcm;
  if (!darts::ReadWav(data, size, &pcm)) return 0;
  for (int rate : {22050, 44100, 48000}) {
    for (bool loop : {false, true}) {
      const auto out = darts::ResampleClip(pcm.samples, pcm.rate, rate, loop);
      if (pcm.samples.empty() != out.empty() && !pcm.samples.empty()) __builtin_trap();
    }
  }
  return 0;
}
