// The SDL2 audio back end: one SDL audio device per mixer, whose callback
// renders the mixer's playing voices, resampled to the device rate.
#pragma once

#include "platform/audio_backend.h"

namespace platform::sdl {

AudioBackend& Audio();

}  // namespace platform::sdl
