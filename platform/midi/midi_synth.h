// The synthesizer that sounds a sequencer's MIDI messages: FluidSynth with a
// General MIDI soundfont where one is installed, or a null synthesizer that
// takes every message and makes no sound (a back end without output).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class MidiSynth {
 public:
  virtual ~MidiSynth() = default;
  // One channel message.
  virtual void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
  // Every note stops at once, controllers back to their defaults.
  virtual void Reset() = 0;
  // Adds `frames` frames of interleaved float stereo, scaled by `gain`.
  virtual void Render(float* out, int frames, float gain) = 0;
};

std::unique_ptr<MidiSynth> MakeNullMidiSynth();

// FluidSynth rendering at `rate` with the soundfont; null when the library
// (opened at the first call) or the soundfont does not load, or it cannot be
// made.
std::unique_ptr<MidiSynth> MakeFluidMidiSynth(const std::string& soundfont, int rate);

// The General MIDI soundfonts Debian installs, preferred first.
const std::vector<std::string>& SoundFontCandidates();

// Whether MakeMidiSynth can be expected to succeed, without loading anything.
bool MidiSynthAvailable(AudioBackend& backend);

// The synthesizer for a back end: the null one where nothing is heard, else
// FluidSynth with the first soundfont that loads; null when there is none.
std::unique_ptr<MidiSynth> MakeMidiSynth(AudioBackend& backend, int rate);

}  // namespace platform
