/*
 * Wraps a static or a streamed wave sound behind one interface. Every call goes through Inner(),
 * and SetStreamMode swaps the inner sound while carrying its state across.
 */
#include "sdk/sound/wave_sound_proxy.h"

#include "sdk/sound/wave_static_sound.h"
#include "sdk/sound/wave_stream_sound.h"

namespace tamskGameSDK3rd {

CWaveSoundProxy::CWaveSoundProxy(CWaveOutputDirectSound* output)
    : inner_(new CWaveStaticSound(output), true), output_(output) {}

int CWaveSoundProxy::Stop() {
  counted_ptr<IWaveSound> inner = Inner();
  // The volume is read before stopping and written back afterwards, so a Stop never leaves the
  // sound at a different volume.
  saved_volume_ = inner->GetVolume();
  const int result = inner->Stop();
  inner->SetVolume(saved_volume_);
  return result;
}

void CWaveSoundProxy::SetStreamMode(bool streamed) {
  if (streamed == stream_mode_) {
    return;
  }
  stream_mode_ = streamed;
  counted_ptr<IWaveSound> old = Inner();
  const std::string name = old->GetFileName();
  const bool loop = old->IsLoop();
  const int32_t volume = old->GetVolume();
  const bool playing = old->IsPlaying();
  old->Close();
  if (streamed) {
    inner_ = counted_ptr<IWaveSound>(new CWaveStreamSound(output_), true);
  } else {
    inner_ = counted_ptr<IWaveSound>(new CWaveStaticSound(output_), true);
  }
  // Drops this reference, so the old sound is destroyed here unless another holder keeps it.
  old = counted_ptr<IWaveSound>();
  counted_ptr<IWaveSound> inner = Inner();
  inner->SetLoop(loop);
  inner->Open(name);
  // The volume before the start, so the first moments are not too loud.
  inner->SetVolume(volume);
  if (playing) {
    inner->Play();
  }
}

}  // namespace tamskGameSDK3rd
