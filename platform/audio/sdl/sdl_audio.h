// The SDL2 audio back end: one SDL audio device for every attached mixer,
// whose callback renders and sums their playing voices and sources,
// resampled to the device rate.
#pragma once

#include "platform/audio/audio_backend.h"

namespace platform::sdl {

AudioBackend& Audio();

}  // namespace platform::sdl
