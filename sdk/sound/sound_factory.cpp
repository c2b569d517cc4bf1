#include "sdk/sound/sound_factory.h"

#include <algorithm>
#include <atomic>

#include "platform/dsound.h"
#include "sdk/core/function_callback.h"
#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/sound/wave_sound_proxy.h"

namespace tamskGameSDK3rd {

namespace {

std::atomic<int> direct_sound_usable{-1};  // -1: not asked yet

// The control block of a listed sound: deletes the sound, then tells the
// factory (when it still exists), then lets go of the devices.
class SoundDeleter : public counted_ptr_deleter {
 public:
  SoundDeleter(ISound* sound, counted_ptr<function_callback> callback, std::shared_ptr<bool> alive,
               std::shared_ptr<CSoundFactory::Devices> devices)
      : sound_(sound), callback_(std::move(callback)), alive_(std::move(alive)), devices_(std::move(devices)) {}

  void DestroyObject() override {
    delete sound_;
    if (*alive_) {
      callback_->Run();
    }
  }

 private:
  ISound* sound_;
  counted_ptr<function_callback> callback_;
  std::shared_ptr<bool> alive_;
  std::shared_ptr<CSoundFactory::Devices> devices_;
};

}  // namespace

bool IsDirectSoundUsable() {
  int usable = direct_sound_usable.load();
  if (usable < 0) {
    platform::IDirectSound* device = nullptr;
    usable = 0;
    if (platform::DirectSoundCreate(nullptr, &device, nullptr) == platform::DS_OK) {
      usable = device->Initialize(nullptr) == platform::DS_OK ? 1 : 0;
      device->Release();
    }
    direct_sound_usable.store(usable);
  }
  return usable == 1;
}

bool IsDirectMusicUsable() {
  return false;
}

bool IsMIDIOutUsable() {
  return false;
}

void ResetSoundDeviceTests() {
  direct_sound_usable.store(-1);
}

CSoundFactory::CSoundFactory()
    : devices_(std::make_shared<Devices>()),
      settings_(new CSoundStreamConfig, true),
      alive_(std::make_shared<bool>(true)) {}

CSoundFactory::~CSoundFactory() {
  *alive_ = false;
  sounds_.clear();
}

counted_ptr<ISound> CSoundFactory::CreateWave(bool streamed) {
  return CreateByType(streamed ? SOUND_CREATE_WAVE_STREAM : SOUND_CREATE_WAVE_STATIC);
}

counted_ptr<ISound> CSoundFactory::CreateByFileName(const std::string& name) {
  std::string extension = GetPathExtension(name);
  ToLowerShiftJIS(extension);
  counted_ptr<ISound> sound = extension == "mid" ? CreateMIDI() : CreateWave();
  if (sound->Open(name) != 0) {
    sound = counted_ptr<ISound>(new CNullSound, true);
  }
  return sound;
}

counted_ptr<ISound> CSoundFactory::CreateMIDI() {
  counted_ptr<ISound> sound = CreateByType(static_cast<uint32_t>(first_midi_kind_));
  if (sound->GetType() == SOUND_NULL) {
    sound = CreateByType(static_cast<uint32_t>(fallback_midi_kind_));
  }
  return sound;
}

counted_ptr<ISound> CSoundFactory::CreateByType(uint32_t kind) {
  const counted_ptr<ISound> fall_back(new CNullSound, true);
  switch (kind) {
    case SOUND_CREATE_NULL:
      return Listed(new CNullSound, &CSoundFactory::OnNullReleased);
    case SOUND_CREATE_WAVE:
    case SOUND_CREATE_WAVE_STATIC:
    case SOUND_CREATE_WAVE_STREAM: {
      if (!IsDirectSoundUsable()) {
        return fall_back;
      }
      AcquireWaveOutput();
      CWaveOutputDirectSound* output = GetWaveOutput();
      output->SetSettings(GetSettings());
      auto* proxy = new CWaveSoundProxy(output);
      proxy->SetStreamMode(kind == SOUND_CREATE_WAVE ? stream_default_ : kind == SOUND_CREATE_WAVE_STREAM);
      return Listed(proxy, &CSoundFactory::OnWaveReleased);
    }
    default:
      // The MIDI kinds: no MIDI device is usable in this system.
      return fall_back;
  }
}

counted_ptr<ISound> CSoundFactory::Listed(ISound* sound, void (CSoundFactory::*on_release)(ISound*)) {
  counted_ptr<function_callback> callback(
      new function_callback_member_arg<CSoundFactory, void, ISound*>(this, on_release, sound), true);
  counted_ptr<ISound> held;
  held.Reset(sound, true, 1, false, new SoundDeleter(sound, callback, alive_, devices_));
  sounds_.push_back(sound);
  return held;
}

bool CSoundFactory::Unlist(ISound* sound) {
  const auto it = std::find(sounds_.begin(), sounds_.end(), sound);
  if (it == sounds_.end()) {
    return false;
  }
  sounds_.erase(it);
  return true;
}

void CSoundFactory::OnNullReleased(ISound* sound) {
  Unlist(sound);
}

void CSoundFactory::OnWaveReleased(ISound* sound) {
  if (Unlist(sound)) {
    ReleaseWaveOutput();
  }
}

void CSoundFactory::AcquireDirectSound() {
  CDeviceHolder<CDirectSound>& holder = devices_->direct_sound;
  if (holder.users++ == 0) {
    holder.object = new CDirectSound;
  }
}

void CSoundFactory::ReleaseDirectSound() {
  CDeviceHolder<CDirectSound>& holder = devices_->direct_sound;
  if (--holder.users == 0) {
    delete holder.object;
    holder.object = nullptr;
  }
}

void CSoundFactory::AcquireWaveOutput() {
  AcquireDirectSound();
  CDeviceHolder<CWaveOutputDirectSound>& holder = devices_->wave_output;
  if (holder.users++ == 0) {
    holder.object = new CWaveOutputDirectSound(GetDirectSound());
  }
}

void CSoundFactory::ReleaseWaveOutput() {
  CDeviceHolder<CWaveOutputDirectSound>& holder = devices_->wave_output;
  if (--holder.users == 0) {
    delete holder.object;
    holder.object = nullptr;
  }
  ReleaseDirectSound();
}

void CSoundFactory::SetSettings(const counted_ptr<CSoundStreamConfig>& settings) {
  if (settings.ElementAt(0) != settings_.ElementAt(0)) {
    settings_ = settings;
  }
}

}  // namespace tamskGameSDK3rd
