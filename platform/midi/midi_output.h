// A MIDI output: a sequencer with its synthesizer, playing in a DirectSound
// device's mixer. The music interfaces (DirectMusic, MCI, the MIDI mapper)
// each play through one.
#pragma once

#include <memory>
#include <mutex>

#include "platform/dsound.h"
#include "platform/midi/midi_sequencer.h"

namespace platform {

class MidiOutput {
 public:
  // Plays in `device`'s mixer (an initialised device), or in a device of
  // its own when it is null. Null when there is no audio back end, no
  // synthesizer for it, or no output.
  static std::unique_ptr<MidiOutput> Open(IDirectSound* device);
  ~MidiOutput();
  MidiOutput(const MidiOutput&) = delete;
  MidiOutput& operator=(const MidiOutput&) = delete;

  // Held around every use of the sequencer.
  std::unique_lock<std::mutex> Lock() { return link_->Lock(); }
  MidiSequencer& Sequencer() { return *sequencer_; }

 private:
  MidiOutput(IDirectSound* device, std::shared_ptr<MidiSequencer> sequencer, std::unique_ptr<AudioSourceLink> link)
      : device_(device), sequencer_(std::move(sequencer)), link_(std::move(link)) {}

  IDirectSound* device_;  // one reference held
  std::shared_ptr<MidiSequencer> sequencer_;
  std::unique_ptr<AudioSourceLink> link_;
};

}  // namespace platform
