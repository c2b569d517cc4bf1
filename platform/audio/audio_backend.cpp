/*
 * Chooses the audio back end. An override set by UseAudioBackend wins, even when it is null;
 * otherwise KV_PLATFORM is read on every call and picks either no back end or SDL2.
 */
#include "platform/audio/audio_backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/audio/sdl/sdl_audio.h"

namespace platform {

namespace {

std::atomic<bool> chosen{false};
std::atomic<AudioBackend*> chosen_backend{nullptr};

}  // namespace

AudioBackend* Audio() {
  if (chosen.load()) {
    return chosen_backend.load();
  }
  const char* wanted = std::getenv("KV_PLATFORM");
  if (wanted != nullptr && std::strcmp(wanted, "headless") == 0) {
    return nullptr;
  }
  return &sdl::Audio();
}

void UseAudioBackend(AudioBackend* backend) {
  chosen_backend.store(backend);
  // The flag is stored after the pointer, so a reader that sees it set also sees the new back end.
  chosen.store(true);
}

void ResetAudioBackend() {
  chosen.store(false);
  chosen_backend.store(nullptr);
}

}  // namespace platform
