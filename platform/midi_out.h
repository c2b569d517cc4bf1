// The MIDI output device as far as it is asked for: opening the MIDI mapper
// tells whether MIDI can be sounded at all.
#pragma once

#include "platform/mci.h"
#include "platform/mmreg.h"

struct MidiOutDevice;
using HMIDIOUT = MidiOutDevice*;

inline constexpr UINT MIDI_MAPPER = 0xFFFFFFFF;
inline constexpr DWORD CALLBACK_NULL = 0;

inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;

// Device MIDI_MAPPER or 0, the one synthesizer, with no callback.
// MMSYSERR_NODRIVER where it cannot sound (no audio output or no soundfont).
MMRESULT midiOutOpen(HMIDIOUT* device, UINT device_id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT midiOutClose(HMIDIOUT device);
