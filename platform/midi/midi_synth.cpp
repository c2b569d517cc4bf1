/*
 * Chooses the synthesizer for an audio back end. A back end that is not audible gets a null
 * synthesizer that ignores every message. Any other gets FluidSynth with the first soundfont from
 * a fixed list of paths that loads.
 */
#include "platform/midi/midi_synth.h"

#include <unistd.h>

namespace platform {

namespace {

class NullMidiSynth : public MidiSynth {
 public:
  void Send(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void Reset() override {}
  void Render(float*, int, float) override {}
};

}  // namespace

std::unique_ptr<MidiSynth> MakeNullMidiSynth() { return std::make_unique<NullMidiSynth>(); }

const std::vector<std::string>& SoundFontCandidates() {
  static const std::vector<std::string> candidates = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
  };
  return candidates;
}

bool MidiSynthAvailable(AudioBackend& backend) {
  if (!backend.Audible()) {
    // A silent back end needs no soundfont, as it gets the null synthesizer.
    return true;
  }
  for (const std::string& soundfont : SoundFontCandidates()) {
    // Only checks that the file is readable, so MakeMidiSynth can still fail if the soundfont does
    // not load.
    if (access(soundfont.c_str(), R_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::unique_ptr<MidiSynth> MakeMidiSynth(AudioBackend& backend, int rate) {
  if (!backend.Audible()) {
    return MakeNullMidiSynth();
  }
  for (const std::string& soundfont : SoundFontCandidates()) {
    if (auto synth = MakeFluidMidiSynth(soundfont, rate)) {
      return synth;
    }
  }
  // Reached when no candidate soundfont makes a synthesizer.
  return nullptr;
}

}  // namespace platform
