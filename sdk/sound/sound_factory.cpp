/*
 * Probes whether DirectSound, DirectMusic and the MIDI mapper work, caching each answer for the
 * process, and builds sounds of each kind on top of shared, counted devices. Every sound made by
 * Listed is held by a counted_ptr whose SoundDeleter deletes it, then, while the factory lives,
 * calls the factory back to unlist it and drop its device users. Each deleter also keeps the
 * Devices block alive, so devices outlast the factory until the last sound using them goes. Wave
 * output and DirectMusic each take a DirectSound user when acquired and return it after their own
 * release.
 */
#include "sdk/sound/sound_factory.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/com.h"
#include "platform/dmusic.h"
#include "platform/dsound.h"
#include "platform/midi_out.h"
#include "sdk/core/function_callback.h"
#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/sound/midi_output_dm.h"
#include "sdk/sound/midi_output_mci.h"
#include "sdk/sound/wave_sound_proxy.h"

namespace tamskGameSDK3rd {

namespace {

// -1: not asked yet; else the answer.
std::atomic<int> direct_sound_usable{-1};
std::atomic<int> direct_music_usable{-1};
std::atomic<int> midi_out_usable{-1};
// Held while the DirectSound device is tested: one asked while the test runs
// on another thread waits for its answer instead of opening the device too.
std::mutex direct_sound_test_mutex;

// The control block of a listed sound: deletes the sound, then tells the
// factory (when it still exists), then lets go of the devices.
class SoundDeleter : public counted_ptr_deleter {
 public:
  SoundDeleter(ISound* sound, counted_ptr<function_callback> callback, std::shared_ptr<bool> alive,
               std::shared_ptr<CSoundFactory::Devices> devices)
      : sound_(sound), callback_(std::move(callback)), alive_(std::move(alive)), devices_(std::move(devices)) {}

  void DestroyObject() override {
    delete sound_;
    // After the factory's destructor alive_ is false, and the callback, which points at the
    // factory, is skipped.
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

// One more user of the device; the first one makes it.
template <class Device, class Make>
void Acquire(CDeviceHolder<Device>& holder, Make make) {
  // Post-increment: only the step from 0 to 1 builds the device.
  if (holder.users++ == 0) {
    holder.object = make();
  }
}

// One user fewer; the last one deletes the device.
template <class Device>
void Release(CDeviceHolder<Device>& holder) {
  // Pre-decrement: only the step from 1 to 0 deletes it.
  if (--holder.users == 0) {
    delete holder.object;
    holder.object = nullptr;
  }
}

}  // namespace

bool IsDirectSoundUsable() {
  // Fast path without the lock; the value is read again under the lock so only the first thread to
  // get it runs the test.
  int usable = direct_sound_usable.load();
  if (usable < 0) {
    std::lock_guard lock(direct_sound_test_mutex);
    usable = direct_sound_usable.load();
    if (usable < 0) {
      IDirectSound* device = nullptr;
      usable = 0;
      // A device that is created but fails Initialize counts as unusable; it is released either
      // way.
      if (DirectSoundCreate(nullptr, &device, nullptr) == DS_OK) {
        usable = device->Initialize(nullptr) == DS_OK ? 1 : 0;
        device->Release();
      }
      direct_sound_usable.store(usable);
    }
  }
  return usable == 1;
}

bool IsDirectMusicUsable() {
  int usable = direct_music_usable.load();
  if (usable < 0) {
    // COM is initialised around the probe and uninitialised after it.
    CoInitialize(nullptr);
    void* performance = nullptr;
    usable = SUCCEEDED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IDirectMusicPerformance, &performance))
                 ? 1
                 : 0;
    if (performance != nullptr) {
      static_cast<IDirectMusicPerformance*>(performance)->Release();
    }
    CoUninitialize();
    direct_music_usable.store(usable);
  }
  return usable == 1;
}

bool IsMIDIOutUsable() {
  int usable = midi_out_usable.load();
  if (usable < 0) {
    HMIDIOUT mapper = nullptr;
    // The mapper is opened without a callback and closed right away; only whether it opens
    // matters.
    usable = midiOutOpen(&mapper, MIDI_MAPPER, 0, 0, CALLBACK_NULL) ==
                     MMSYSERR_NOERROR
                 ? 1
                 : 0;
    if (mapper != nullptr) {
      midiOutClose(mapper);
    }
    midi_out_usable.store(usable);
  }
  return usable == 1;
}

void ResetSoundDeviceTests() {
  direct_sound_usable.store(-1);
  direct_music_usable.store(-1);
  midi_out_usable.store(-1);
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
  // Example: "BGM.MID" lowers to "mid" and becomes MIDI; "a.midi" becomes a wave.
  ToLowerShiftJIS(extension);
  counted_ptr<ISound> sound = extension == "mid" ? CreateMIDI() : CreateWave();
  if (sound->Open(name) != 0) {
    // Dropping the unopened sound runs its deleter, which unlists it and releases its devices.
    sound = counted_ptr<ISound>(new CNullSound, true);
  }
  return sound;
}

counted_ptr<ISound> CSoundFactory::CreateMIDI() {
  counted_ptr<ISound> sound = CreateByType(static_cast<uint32_t>(first_midi_kind_));
  // With the defaults DirectMusic is tried first and MCI second.
  if (sound->GetType() == SOUND_NULL) {
    sound = CreateByType(static_cast<uint32_t>(fallback_midi_kind_));
  }
  return sound;
}

counted_ptr<ISound> CSoundFactory::CreateByType(uint32_t kind) {
  // Unlisted, so its deletion calls nothing in the factory and holds no device.
  const counted_ptr<ISound> fall_back(new CNullSound, true);
  switch (kind) {
    case SOUND_CREATE_NULL:
      // An asked-for null sound is listed, unlike the fallback.
      return Listed(new CNullSound, &CSoundFactory::OnNullReleased);
    case SOUND_CREATE_WAVE:
    case SOUND_CREATE_WAVE_STATIC:
    case SOUND_CREATE_WAVE_STREAM: {
      if (!IsDirectSoundUsable()) {
        return fall_back;
      }
      // Must come before GetWaveOutput, which is null until the first user; OnWaveReleased gives
      // the user back.
      AcquireWaveOutput();
      CWaveOutputDirectSound* output = GetWaveOutput();
      // Every new wave sound applies the factory's current settings to the shared output.
      output->SetSettings(GetSettings());
      auto* proxy = new CWaveSoundProxy(output);
      // SOUND_CREATE_WAVE follows stream_default_; STATIC gives false and STREAM true.
      proxy->SetStreamMode(kind == SOUND_CREATE_WAVE ? stream_default_ : kind == SOUND_CREATE_WAVE_STREAM);
      return Listed(proxy, &CSoundFactory::OnWaveReleased);
    }
    case SOUND_CREATE_MIDI_MCI:
      if (!IsMIDIOutUsable()) {
        return fall_back;
      }
      // MCI uses no shared device, so its release only unlists it.
      return Listed(new CMIDIOutputMCI, &CSoundFactory::OnNullReleased);
    case SOUND_CREATE_MIDI_DM: {
      if (!IsDirectMusicUsable()) {
        return fall_back;
      }
      AcquireDirectMusic();
      // A device that did not start has no performance or loader to play
      // through: it is as unusable as a missing one.
      if (GetDirectMusic()->GetState() != 0) {
        // Undoes the acquire, including its DirectSound user.
        ReleaseDirectMusic();
        return fall_back;
      }
      return Listed(new CMIDIOutputDM(GetDirectMusic()), &CSoundFactory::OnDirectMusicReleased);
    }
    default:
      return fall_back;
  }
}

counted_ptr<ISound> CSoundFactory::Listed(ISound* sound, void (CSoundFactory::*on_release)(ISound*)) {
  counted_ptr<function_callback> callback(
      new function_callback_member_arg<CSoundFactory, void, ISound*>(this, on_release, sound), true);
  counted_ptr<ISound> held;
  // The SoundDeleter becomes the control block, so the last release runs DestroyObject.
  held.Reset(sound, true, 1, false, new SoundDeleter(sound, callback, alive_, devices_));
  // The list keeps raw pointers only; a release callback removes them.
  sounds_.push_back(sound);
  return held;
}

bool CSoundFactory::Unlist(ISound* sound) {
  const auto it = std::find(sounds_.begin(), sounds_.end(), sound);
  // Not found gives false, so a device user is returned only for a sound that was listed.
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

void CSoundFactory::OnDirectMusicReleased(ISound* sound) {
  if (Unlist(sound)) {
    ReleaseDirectMusic();
  }
}

void CSoundFactory::AcquireDirectSound() {
  Acquire(devices_->direct_sound, [] { return new CDirectSound; });
}

void CSoundFactory::ReleaseDirectSound() { Release(devices_->direct_sound); }

void CSoundFactory::AcquireDirectMusic() {
  AcquireDirectSound();
  // DirectMusic is built on the DirectSound device, which must exist first.
  Acquire(devices_->direct_music, [this] { return new CDirectMusic(GetDirectSound()); });
}

void CSoundFactory::ReleaseDirectMusic() {
  // Reverse of the acquire: DirectMusic goes before the DirectSound user it took.
  Release(devices_->direct_music);
  ReleaseDirectSound();
}

void CSoundFactory::AcquireWaveOutput() {
  AcquireDirectSound();
  Acquire(devices_->wave_output, [this] { return new CWaveOutputDirectSound(GetDirectSound()); });
}

void CSoundFactory::ReleaseWaveOutput() {
  Release(devices_->wave_output);
  ReleaseDirectSound();
}

void CSoundFactory::SetSettings(const counted_ptr<CSoundStreamConfig>& settings) {
  // Compares the held objects, so passing the current settings again changes nothing; a change
  // reaches the wave output at the next wave sound.
  if (settings.ElementAt(0) != settings_.ElementAt(0)) {
    settings_ = settings;
  }
}

}  // namespace tamskGameSDK3rd
