/*
 * Opens one SDL audio device per mixer and plays the mixer through it. Attach starts the audio
 * subsystem, opens a stereo 32-bit float device at 44100 Hz and files the device under the mixer's
 * address. The device's callback renders the mixer while holding the mixer's own lock. Detach
 * closes that device and stops the subsystem once. PeriodMs answers the length of one device
 * buffer, taken from the device opened last.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <map>
#include <mutex>

namespace platform::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrames = 1024;

class SdlAudio : public AudioBackend {
 public:
  bool Attach(SoundMixer& mixer) override {
    // Only the audio subsystem: the window layer initialises video itself.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      // A device that fails to open undoes this call's subsystem start, so every init kept is
      // matched by the quit in Detach.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    {
      std::lock_guard guard(mutex_);
      devices_[&mixer] = device;
      // Worked from what the device granted: 1024 frames at 44100 Hz give 1024 * 1000 / 44100 = 23
      // ms, the integer division dropping the fraction.
      period_ms_ = static_cast<DWORD>(have.samples * 1000 / have.freq);
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  void Detach(SoundMixer& mixer) override {
    SDL_AudioDeviceID device = 0;
    {
      std::lock_guard guard(mutex_);
      auto it = devices_.find(&mixer);
      if (it == devices_.end()) {
        // A mixer never attached returns here, before closing or quitting anything.
        return;
      }
      device = it->second;
      devices_.erase(it);
    }
    SDL_CloseAudioDevice(device);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Sync(SoundMixer&) override {}

  DWORD PeriodMs() override {
    std::lock_guard guard(mutex_);
    return period_ms_;
  }

 private:
  // No format changes are allowed at open, so SDL converts from the rate
  // asked for when the device runs at another.
  static void Callback(void* userdata, Uint8* stream, int bytes) {
    auto& mixer = *static_cast<SoundMixer*>(userdata);
    std::lock_guard guard(mixer.Mutex());
    // Bytes become stereo frames at 8 bytes each, so 8192 bytes are 1024 frames.
    mixer.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), kDeviceRate);
  }

  std::mutex mutex_;
  std::map<SoundMixer*, SDL_AudioDeviceID> devices_;
  // What PeriodMs answers before any Attach: 1024 * 1000 / 44100 = 23.
  DWORD period_ms_ = kDeviceFrames * 1000 / kDeviceRate;
};

}  // namespace

AudioBackend& Audio() {
  static SdlAudio audio;
  return audio;
}

}  // namespace platform::sdl
