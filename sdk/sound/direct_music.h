// CDirectMusic: the DirectMusic performance and loader that the sound factory
// shares among all MIDI sounds played through DirectMusic, on the factory's
// DirectSound device, and whether making them worked.
#pragma once

#include <cstdint>

#include "platform/com.h"
#include "platform/dmusic.h"
#include "sdk/sound/direct_sound.h"

namespace tamskGameSDK3rd {

class CDirectMusic {
 public:
  // The states: 0 works, 1 the performance was not created, 2 its Init
  // failed, 3 the loader was not created.
  explicit CDirectMusic(CDirectSound* sound);
  virtual ~CDirectMusic();
  CDirectMusic(const CDirectMusic&) = delete;
  CDirectMusic& operator=(const CDirectMusic&) = delete;

  int GetState() const { return state_; }
  IDirectMusicPerformance* GetPerformance() const { return performance_.Get(); }
  IDirectMusicLoader* GetLoader() const { return loader_.Get(); }

 private:
  IDirectSound* direct_sound_ = nullptr;
  ::CComHolder<IDirectMusicPerformance> performance_;
  IDirectMusic* music_ = nullptr;
  ::CComHolder<IDirectMusicLoader> loader_;
  int state_ = 0;
};

}  // namespace tamskGameSDK3rd
