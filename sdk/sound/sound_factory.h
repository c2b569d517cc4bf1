// CSoundFactory: makes every sound of the system. It picks the kind of sound
// from the file name or an explicit request, creates the sound devices when
// the first sound needs them, counts their users and destroys each when the
// last sound that used it goes. When a device cannot be used, the sound is a
// CNullSound, so the game runs on silently.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/direct_music.h"
#include "sdk/sound/direct_sound.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/sound_stream_config.h"
#include "sdk/sound/wave_output.h"

namespace tamskGameSDK3rd {

// Whether a DirectSound device can be made and initialised; asked once per
// process and cached. Safe from any thread: one asking while the test runs
// waits for its answer.
bool IsDirectSoundUsable();
// Whether a DirectMusic performance can be made, and whether the MIDI mapper
// opens (MIDI can be sounded at all); each asked once per process and cached.
bool IsDirectMusicUsable();
bool IsMIDIOutUsable();
// Forgets the cached answers (tests switch audio back ends).
void ResetSoundDeviceTests();

// One device with its user count; deletes the device when it goes,
// whatever the count.
template <class Device>
class CDeviceHolder {
 public:
  CDeviceHolder() = default;
  CDeviceHolder(const CDeviceHolder&) = delete;
  CDeviceHolder& operator=(const CDeviceHolder&) = delete;
  virtual ~CDeviceHolder() { delete object; }

  Device* object = nullptr;
  int32_t users = 0;
};

// Creation kinds of CreateByType.
enum SoundCreationKind {
  SOUND_CREATE_NULL = 0,
  SOUND_CREATE_MIDI_MCI = 1,
  SOUND_CREATE_MIDI_DM = 2,
  SOUND_CREATE_WAVE = 3,         // streamed when the stream default is set
  SOUND_CREATE_WAVE_STATIC = 4,
  SOUND_CREATE_WAVE_STREAM = 5,
};

class ISoundFactory {
 public:
  virtual counted_ptr<ISound> CreateWave(bool streamed) = 0;
  virtual counted_ptr<ISound> CreateByFileName(const std::string& name) = 0;
  virtual counted_ptr<ISound> CreateWave() = 0;
  virtual counted_ptr<ISound> CreateMIDI() = 0;
  virtual std::list<ISound*>& GetSoundList() = 0;
  virtual void AcquireDirectSound() = 0;
  virtual void ReleaseDirectSound() = 0;
  virtual CDirectSound* GetDirectSound() = 0;
  virtual void AcquireDirectMusic() = 0;
  virtual void ReleaseDirectMusic() = 0;
  virtual CDirectMusic* GetDirectMusic() = 0;
  virtual void AcquireWaveOutput() = 0;
  virtual void ReleaseWaveOutput() = 0;
  virtual CWaveOutputDirectSound* GetWaveOutput() = 0;
  virtual void SetMIDITypes(int32_t first, int32_t fallback) = 0;
  virtual counted_ptr<CSoundStreamConfig> GetSettings() = 0;
  virtual void SetSettings(const counted_ptr<CSoundStreamConfig>& settings) = 0;
  virtual void SetStreamDefault(bool streamed) = 0;
  virtual bool GetStreamDefault() = 0;
  virtual ~ISoundFactory() = default;
};

class CSoundFactory : public ISoundFactory {
 public:
  CSoundFactory();
  ~CSoundFactory() override;
  CSoundFactory(const CSoundFactory&) = delete;
  CSoundFactory& operator=(const CSoundFactory&) = delete;

  counted_ptr<ISound> CreateWave(bool streamed) override;
  // Extension "mid" (any case): a MIDI sound; else a wave sound. Opened
  // with the name; a CNullSound when that fails.
  counted_ptr<ISound> CreateByFileName(const std::string& name) override;
  counted_ptr<ISound> CreateWave() override { return CreateByType(SOUND_CREATE_WAVE); }
  counted_ptr<ISound> CreateMIDI() override;
  std::list<ISound*>& GetSoundList() override { return sounds_; }
  void AcquireDirectSound() override;
  void ReleaseDirectSound() override;
  CDirectSound* GetDirectSound() override { return devices_->direct_sound.object; }
  // DirectSound first, then the DirectMusic device on it.
  void AcquireDirectMusic() override;
  void ReleaseDirectMusic() override;
  CDirectMusic* GetDirectMusic() override { return devices_->direct_music.object; }
  void AcquireWaveOutput() override;
  void ReleaseWaveOutput() override;
  CWaveOutputDirectSound* GetWaveOutput() override { return devices_->wave_output.object; }
  void SetMIDITypes(int32_t first, int32_t fallback) override {
    first_midi_kind_ = first;
    fallback_midi_kind_ = fallback;
  }
  counted_ptr<CSoundStreamConfig> GetSettings() override { return settings_; }
  void SetSettings(const counted_ptr<CSoundStreamConfig>& settings) override;
  void SetStreamDefault(bool streamed) override { stream_default_ = streamed; }
  bool GetStreamDefault() override { return stream_default_; }

  // Kinds 0 to 5 (SoundCreationKind); a listed sound, or an unlisted
  // CNullSound when the kind is unknown or its device cannot be used.
  counted_ptr<ISound> CreateByType(uint32_t kind);

  // The devices, shared with every sound made: a sound that outlives the
  // factory keeps them until it goes.
  struct Devices {
    CDeviceHolder<CDirectSound> direct_sound;
    // Both below go before the DirectSound device they use.
    CDeviceHolder<CDirectMusic> direct_music;
    // Declared last, so it goes first: it uses the DirectSound device.
    CDeviceHolder<CWaveOutputDirectSound> wave_output;
  };

 private:
  // Release callbacks: the sound is already deleted.
  void OnNullReleased(ISound* sound);
  void OnWaveReleased(ISound* sound);
  void OnDirectMusicReleased(ISound* sound);
  bool Unlist(ISound* sound);
  counted_ptr<ISound> Listed(ISound* sound, void (CSoundFactory::*on_release)(ISound*));

  std::shared_ptr<Devices> devices_;
  std::list<ISound*> sounds_;
  int32_t first_midi_kind_ = SOUND_CREATE_MIDI_DM;
  int32_t fallback_midi_kind_ = SOUND_CREATE_MIDI_MCI;
  counted_ptr<CSoundStreamConfig> settings_;
  bool stream_default_ = false;
  // Cleared by the destructor; a sound released later skips its callback.
  std::shared_ptr<bool> alive_;
};

}  // namespace tamskGameSDK3rd
