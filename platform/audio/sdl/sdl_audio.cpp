#include "platform/audio/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/sdl/sdl_subsystem.h"

namespace platform::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrames = 1024;

// One SDL audio device, open while any mixer is attached, whose callback
// sums every attached mixer: the wave sounds of each DirectSound device and
// the MIDI output of the music interfaces come out of the same output.
class SdlAudio : public AudioBackend {
 public:
  bool Attach(SoundMixer& mixer) override {
    std::lock_guard guard(mutex_);
    if (device_ == 0 && !Open()) {
      return false;
    }
    SDL_LockAudioDevice(device_);
    mixers_.push_back(&mixer);
    SDL_UnlockAudioDevice(device_);
    return true;
  }

  void Detach(SoundMixer& mixer) override {
    std::lock_guard guard(mutex_);
    if (device_ == 0) {
      return;
    }
    SDL_LockAudioDevice(device_);
    std::erase(mixers_, &mixer);
    const bool last = mixers_.empty();
    SDL_UnlockAudioDevice(device_);
    if (last) {
      SDL_CloseAudioDevice(device_);  // waits for a running callback
      device_ = 0;
      QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  void Sync(SoundMixer&) override {}

  // Read under a mixer's lock, so it takes no lock of its own.
  DWORD PeriodMs() override { return period_ms_.load(); }

 private:
  // Under mutex_.
  bool Open() {
    // Only the audio subsystem: the window layer initialises video itself.
    if (!InitSubSystem(SDL_INIT_AUDIO)) {
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    period_ms_.store(static_cast<DWORD>(have.samples * 1000 / have.freq));
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // Runs with SDL's device lock held, so the mixer list stands still. No
  // format changes are allowed at open, so SDL converts from the rate asked
  // for when the device runs at another.
  static void Callback(void* userdata, Uint8* stream, int bytes) {
    auto& self = *static_cast<SdlAudio*>(userdata);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    auto* out = reinterpret_cast<float*>(stream);
    std::fill(out, out + 2 * frames, 0.0f);
    self.scratch_.resize(2 * static_cast<std::size_t>(frames));
    for (SoundMixer* mixer : self.mixers_) {
      {
        std::lock_guard guard(mixer->Mutex());
        mixer->Render(self.scratch_.data(), frames, kDeviceRate);
      }
      for (int i = 0; i < 2 * frames; ++i) {
        out[i] += self.scratch_[i];
      }
    }
    for (int i = 0; i < 2 * frames; ++i) {
      out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
  }

  std::mutex mutex_;  // opening and closing the device
  SDL_AudioDeviceID device_ = 0;
  std::vector<SoundMixer*> mixers_;  // changed under SDL's device lock
  std::vector<float> scratch_;       // the callback's
  std::atomic<DWORD> period_ms_{kDeviceFrames * 1000 / kDeviceRate};
};

}  // namespace

AudioBackend& Audio() {
  static SdlAudio audio;
  return audio;
}

}  // namespace platform::sdl
