// The audio callback's work: mixing playing buffers into one device period
// (1024 frames at 44100 Hz, about 23 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/sound_mixer.h"

namespace {

void BM_MixVoices(benchmark::State& state) {
  platform::SoundMixer mixer(false);
  for (int i = 0; i < state.range(0); ++i) {
    auto voice = std::make_shared<platform::MixerVoice>();
    voice->format = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    voice->frequency = 22050;
    // 88200 bytes are one second of this format: 22050 frames of 4 bytes each.
    voice->data = std::make_shared<std::vector<std::uint8_t>>(88200, 0x21);
    voice->playing = true;
    voice->looping = true;
    voice->volume = -300;
    voice->pan = 1000;
    mixer.Add(voice);
  }
  // Two floats for each of the period's 1024 frames.
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024, 44100);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts voice-frames mixed: with 8 voices, each iteration adds 8 × 1024 = 8192.
  state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
