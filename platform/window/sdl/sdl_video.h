// The SDL2 back end: real windows on the desktop.
#pragma once

#include <memory>

#include "platform/window/video_backend.h"

namespace platform::sdl {

// Null when SDL cannot open the display.
std::unique_ptr<VideoBackend> OpenVideo();

}  // namespace platform::sdl
