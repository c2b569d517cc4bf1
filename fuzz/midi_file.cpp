// The Standard MIDI file parser on arbitrary bytes, and a sequencer playing
// whatever it accepts, through every pass of a repeat.
#include <cstdint>

#include "platform/midi/midi_file.h"
#include "platform/midi/midi_sequencer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto song = platform::ParseStandardMidiFile(data, size);
  if (song == nullptr) return 0;
  platform::MidiSequencer sequencer(platform::MakeNullMidiSynth());
  sequencer.Start(song, song->length_micros / 2, 1);
  sequencer.Advance(song->length_micros / 1000 * 2 + 10);
  return 0;
}
