#include "platform/midi/midi_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/midi/midi_sequencer.h"
#include "platform/midi_out.h"
#include "tests/platform/audio/scoped_audio_backend.h"
#include "tests/platform/headless_backends.h"
#include "tests/platform/manual_clock.h"
#include "tests/platform/midi/midi_fixtures.h"

namespace platform {
namespace {

// The first installed soundfont, or empty.
std::string InstalledSoundFont() {
  for (const std::string& candidate : SoundFontCandidates()) {
    if (FILE* f = std::fopen(candidate.c_str(), "rb")) {
      std::fclose(f);
      return candidate;
    }
  }
  return {};
}

TEST(MidiSynth, TheSoundFontSoundsTheNotesOfAPiece) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "FluidSynth's OpenMP threads are not visible to the thread sanitizer";
#endif
  const std::string soundfont = InstalledSoundFont();
  if (soundfont.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  std::unique_ptr<MidiSynth> synth = MakeFluidMidiSynth(soundfont, 44100);
  ASSERT_NE(synth, nullptr);
  MidiSequencer sequencer(std::move(synth));
  const midi_fixtures::Bytes piece = midi_fixtures::TwoSecondPiece();
  sequencer.Start(ParseStandardMidiFile(piece.data(), piece.size()), 0, 0);
  auto rms = [](const std::vector<float>& samples) {
    double energy = 0;
    for (float sample : samples) energy += sample * sample;
    return std::sqrt(energy / samples.size());
  };
  std::vector<float> out(2 * 11025, 0.0f);  // the first quarter second
  sequencer.Render(out.data(), 11025, 44100);
  const double playing = rms(out);
  EXPECT_GT(playing, 0.001);

  // The note stops at once; what is left is the reverberation's tail, which
  // has faded a fifth of a second later.
  sequencer.Stop();
  std::fill(out.begin(), out.end(), 0.0f);
  sequencer.Render(out.data(), 11025, 44100);
  EXPECT_LT(rms(std::vector<float>(out.begin() + 2 * 8820, out.end())), playing / 10);
}

TEST(MidiSynth, NoSoundFontNoSynthesizer) {
  EXPECT_EQ(MakeFluidMidiSynth("/nonexistent/none.sf2", 44100), nullptr);
}

// Nothing is heard on the headless back end, so it needs no soundfont; a
// back end whose output does not open has no MIDI output either.
TEST(MidiSynth, TheMapperOpensWhereTheOutputDoes) {
  class NoDevice : public headless::HeadlessAudio {
   public:
    using HeadlessAudio::HeadlessAudio;
    bool Attach(SoundMixer&) override { return false; }
  };
  ManualClock clock;
  headless::HeadlessAudio headless(clock);
  NoDevice broken(clock);
  const struct {
    AudioBackend* backend;
    MMRESULT result;
  } cases[] = {{&headless, MMSYSERR_NOERROR}, {&broken, MMSYSERR_NODRIVER}, {nullptr, MMSYSERR_NODRIVER}};
  for (const auto& c : cases) {
    const ScopedAudioBackend installed(c.backend);
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, MIDI_MAPPER, 0, 0, CALLBACK_NULL), c.result);
    EXPECT_EQ(device != nullptr, c.result == MMSYSERR_NOERROR);
    if (device != nullptr) {
      EXPECT_EQ(midiOutClose(device), MMSYSERR_NOERROR);
    }
  }
}

}  // namespace
}  // namespace platform
