// What an SDL event tells the window layer.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "platform/window/video_backend.h"

namespace platform::sdl {

// The desktop event that an SDL event stands for; none for the events the
// window layer has no use for (among them the back end's own wake-ups).
// Runs on the video thread: a wheel event reads the pointer's position.
std::optional<NativeEvent> TranslateEvent(const SDL_Event& event);

}  // namespace platform::sdl
