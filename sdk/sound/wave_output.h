// The wave output that the sound factory shares among all wave sounds: it
// makes their buffers with the shared settings' flags, can set the primary
// buffer's format, and restores the listed static sounds when the
// application becomes active again.
#pragma once

#include <cstdint>
#include <list>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/window_hook.h"
#include "sdk/sound/direct_sound.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/sound_buffer.h"
#include "sdk/sound/sound_stream_config.h"

namespace tamskGameSDK3rd {

class CWaveOutput {
 public:
  CWaveOutput() : settings_(new CSoundStreamConfig, true) {}
  virtual ~CWaveOutput() = default;
  virtual bool IsValid() = 0;
  virtual counted_ptr<ISoundBuffer> CreateBuffer() = 0;
  virtual counted_ptr<CSoundStreamConfig> GetSettings() { return settings_; }
  virtual void SetSettings(const counted_ptr<CSoundStreamConfig>& settings);
  virtual std::list<ISound*>& GetSoundList() { return sounds_; }
  // Lists only static wave sounds: 0 listed, 1 refused.
  virtual int AddSound(ISound* sound);
  // 0 removed, 1 not listed.
  virtual int RemoveSound(ISound* sound);

 private:
  std::list<ISound*> sounds_;
  counted_ptr<CSoundStreamConfig> settings_;
};

class CWaveOutputDirectSound : public CWaveOutput, public IWindowHook {
 public:
  // The device is the factory's and must outlive this object. The object
  // hooks the window of the constructing thread's application and unhooks it
  // when destroyed (on the same thread).
  explicit CWaveOutputDirectSound(CDirectSound* device);
  ~CWaveOutputDirectSound() override;

  bool IsValid() override { return true; }
  counted_ptr<ISoundBuffer> CreateBuffer() override { return CreateSecondaryBuffer(); }
  // Rate code r (r + 1 times 11025 Hz), width code (8 or 16 bits), stereo:
  // 0 set, 1 the priority level was refused, 2 the format was refused,
  // 3 the device does not work.
  virtual int SetPrimaryFormat(int rate_code, int width_code, bool stereo);
  // A buffer bound to the device, not yet created; a CNullSoundBuffer when
  // the device does not work.
  virtual counted_ptr<ISoundBuffer> CreateSecondaryBuffer();

  // The window message hook: when the application becomes active
  // (WM_ACTIVATEAPP with a non-zero wParam), restores every listed sound.
  // Always 0, so the message goes on to the other hooks.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void RestoreSounds();

  CDirectSound* device_;
  counted_ptr<CPrimarySoundBuffer> primary_;
  int primary_format_ = -1;
};

}  // namespace tamskGameSDK3rd
