/*
 * Gives the MIDI mapper just enough to be opened and closed. An open handle is a heap
 * MidiOutDevice that owns a MidiOutput playing in a DirectSound device of its own. Opening
 * therefore tells whether MIDI can be sounded at all.
 */
#include "platform/midi_out.h"

#include <memory>

#include "platform/midi/midi_output.h"

struct MidiOutDevice {
  std::unique_ptr<platform::MidiOutput> output;
};

MMRESULT midiOutOpen(HMIDIOUT* device, UINT device_id, DWORD_PTR, DWORD_PTR, DWORD flags) {
  if (device == nullptr) return MMSYSERR_INVALPARAM;
  *device = nullptr;
  if (device_id != MIDI_MAPPER && device_id != 0) return MMSYSERR_BADDEVICEID;
  if (flags != CALLBACK_NULL) return MMSYSERR_INVALFLAG;
  std::unique_ptr<platform::MidiOutput> output = platform::MidiOutput::Open(nullptr);
  if (output == nullptr) return MMSYSERR_NODRIVER;
  *device = new MidiOutDevice{std::move(output)};
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutClose(HMIDIOUT device) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  // Destroying the device destroys its MidiOutput and so its own DirectSound device.
  delete device;
  return MMSYSERR_NOERROR;
}
