// What an audio back end provides to DirectSound: something that plays a
// mixer's voices. Two back ends exist: SDL2 (audio/sdl/) renders them to
// the audio device; headless (audio/headless/) moves them on by an
// injected clock so that tests see cursors move without a device.
#pragma once

#include "platform/audio/sound_mixer.h"
#include "platform/windef.h"

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts playing the mixer's voices; false when no output can be opened.
  virtual bool Attach(SoundMixer& mixer) = 0;
  virtual void Detach(SoundMixer& mixer) = 0;
  // Brings the mixer's positions up to now; called under the mixer's mutex
  // before cursors are read.
  virtual void Sync(SoundMixer& mixer) = 0;
  // The mixing period: how far the write cursor runs ahead of the play
  // cursor.
  virtual DWORD PeriodMs() = 0;
  // Whether voices added to the mixer keep what they played (tests).
  virtual bool Records() { return false; }
  // Whether the mixer's output is heard (rendered); a back end that only
  // moves positions on needs no real synthesizer.
  virtual bool Audible() { return true; }
};

// The back end in use: one given to UseAudioBackend; else none when
// KV_PLATFORM is "headless" (the headless back end plays no sound unless a
// test installs one); else SDL2. Null means no sound device.
AudioBackend* Audio();

// Makes `backend` (null: none) the back end for devices made from now on;
// devices already made keep theirs, which must outlive them.
void UseAudioBackend(AudioBackend* backend);
// Returns to the choice that Audio() makes by itself.
void ResetAudioBackend();

}  // namespace platform
