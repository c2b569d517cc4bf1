// The audio callback's MIDI work: one device period (1024 frames at 44100 Hz)
// of a dense piece, 16 channels each striking a note every 32nd note at 120
// beats per minute, looping. The silent synthesizer measures the sequencer
// alone; FluidSynth (when a soundfont is installed) the whole rendering.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/midi/midi_sequencer.h"

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::shared_ptr<const platform::MidiSong> DensePiece() {
  std::vector<std::uint8_t> body;
  for (int step = 0; step < 256; ++step) {
    for (int channel = 0; channel < 16; ++channel) {
      const auto note = static_cast<std::uint8_t>(48 + (step * 7 + channel * 5) % 36);
      body.insert(body.end(), {static_cast<std::uint8_t>(channel == 0 ? 60 : 0), static_cast<std::uint8_t>(0x90 | channel),
                               note, 90});
      body.insert(body.end(), {0, static_cast<std::uint8_t>(0x80 | channel), note, 0});
    }
  }
  body.insert(body.end(), {60, 0xFF, 0x2F, 0});
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k'};
  Put(file, static_cast<std::uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return platform::ParseStandardMidiFile(file.data(), file.size());
}

void BM_SequencePeriod(benchmark::State& state) {
  std::unique_ptr<platform::MidiSynth> synth;
  if (state.range(0) == 0) {
    synth = platform::MakeNullMidiSynth();
  } else {
    for (const std::string& soundfont : platform::SoundFontCandidates()) {
      if ((synth = platform::MakeFluidMidiSynth(soundfont, 44100)) != nullptr) break;
    }
    if (synth == nullptr) {
      state.SkipWithError("no soundfont installed");
      return;
    }
  }
  platform::MidiSequencer sequencer(std::move(synth));
  sequencer.Start(DensePiece(), 0, platform::MidiSequencer::kRepeatForever);
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    sequencer.Render(out.data(), 1024, 44100);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_SequencePeriod)->Arg(0)->Arg(1)->ArgName("fluid");

}  // namespace
