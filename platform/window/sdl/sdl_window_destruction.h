// Destroying an SDL window that another thread's wake-up may still name.
// While the video thread waits for events, a thread that pushes one wakes
// it through the video driver; on X11 SDL sends an event, over a connection
// of its own, to the newest of the thread's windows (a message box while
// one is up). SDL forgets neither that window nor a wake-up being sent to
// it when the window goes.
#pragma once

#include <SDL2/SDL_video.h>

namespace platform::sdl {

// Destroys the window once no wake-up is being sent to it. The X errors of
// a wake-up that reaches the server after the window went are expected.
// On the video thread.
void DestroySdlWindow(SDL_Window* window);

}  // namespace platform::sdl
