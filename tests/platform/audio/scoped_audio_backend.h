// Installs an audio back end for one scope and returns to the default choice
// when the scope ends, also when a failed assertion leaves the test early.
#pragma once

#include "platform/audio/audio_backend.h"

namespace platform {

class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(AudioBackend* backend) { UseAudioBackend(backend); }
  ~ScopedAudioBackend() { ResetAudioBackend(); }
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;
};

}  // namespace platform
