// CWaveSoundProxy: the wave sound the factory hands out. It holds a static
// or a streamed wave sound and forwards every call; switching the mode
// replaces the inner sound and carries over the file, loop flag, volume and
// whether it was playing.
#pragma once

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/wave_output.h"

namespace tamskGameSDK3rd {

class CWaveSoundProxy : public IWaveSound {
 public:
  // The output is not owned and must outlive the sound.
  explicit CWaveSoundProxy(CWaveOutputDirectSound* output);

  void SetStreamMode(bool streamed);
  bool GetStreamMode() const { return stream_mode_; }

  int Open(const std::string& name) override { return Inner()->Open(name); }
  int Close() override { return Inner()->Close(); }
  int Play() override { return Inner()->Play(); }
  int Pause() override { return Inner()->Pause(); }
  int Resume() override { return Inner()->Resume(); }
  // Stops the inner sound and puts its volume back afterwards.
  int Stop() override;
  bool IsPlaying() override { return Inner()->IsPlaying(); }
  int SetLoop(bool loop) override { return Inner()->SetLoop(loop); }
  bool IsLoop() override { return Inner()->IsLoop(); }
  int SetCurrentPos(int32_t milliseconds) override { return Inner()->SetCurrentPos(milliseconds); }
  int32_t GetCurrentPos() override { return Inner()->GetCurrentPos(); }
  int32_t GetLength() override { return Inner()->GetLength(); }
  int SetVolume(int32_t volume) override { return Inner()->SetVolume(volume); }
  int32_t GetVolume() override { return Inner()->GetVolume(); }
  int SetPan(int32_t pan) override { return Inner()->SetPan(pan); }
  int32_t GetPan() override { return Inner()->GetPan(); }
  SoundType GetType() override { return SOUND_WAVE_PROXY; }
  std::string GetFileName() override { return Inner()->GetFileName(); }
  int Restore() override { return Inner()->Restore(); }

 private:
  // A copy, so the inner sound lives for the whole call.
  counted_ptr<IWaveSound> Inner() { return inner_; }

  counted_ptr<IWaveSound> inner_;
  CWaveOutputDirectSound* output_;
  int32_t saved_volume_ = 0;
  bool stream_mode_ = false;
};

}  // namespace tamskGameSDK3rd
