/*
 * Creates the DirectMusic performance on the given DirectSound device, adds the default port, then
 * creates the loader with caching off. The first failing step records its state and ends
 * construction, leaving later objects unmade. The destructor releases the loader, closes down and
 * releases the performance, then the music object.
 */
#include "sdk/sound/direct_music.h"

namespace tamskGameSDK3rd {

CDirectMusic::CDirectMusic(CDirectSound* sound) {
  if (performance_.Create(CLSID_DirectMusicPerformance, IID_IDirectMusicPerformance)) {
    state_ = 1;
    return;
  }
  direct_sound_ = sound != nullptr ? sound->GetDevice() : nullptr;
  if (FAILED(performance_.Get()->Init(&music_, direct_sound_, nullptr))) {
    state_ = 2;
    music_ = nullptr;
    return;
  }
  performance_.Get()->AddPort(nullptr);
  if (loader_.Create(CLSID_DirectMusicLoader, IID_IDirectMusicLoader)) {
    state_ = 3;
    return;
  }
  loader_.Get()->EnableCache(GUID_DirectMusicAllTypes, FALSE);
  loader_.Get()->EnableCache(CLSID_DirectMusicSegment, FALSE);
}

CDirectMusic::~CDirectMusic() {
  loader_.Reset();
  if (performance_.Get() != nullptr) {
    performance_.Get()->CloseDown();
  }
  performance_.Reset();
  // Init handed out a reference to the music object; it is ours to return.
  if (music_ != nullptr) {
    music_->Release();
  }
}

}  // namespace tamskGameSDK3rd
