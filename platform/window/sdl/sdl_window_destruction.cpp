#include "platform/window/sdl/sdl_window_destruction.h"

#include <SDL2/SDL_events.h>

#include "platform/window/sdl/x11_session.h"

namespace platform::sdl {

void DestroySdlWindow(SDL_Window* window) {
  ExpectX11ErrorsAbout(window);
  // SDL sends a wake-up under the lock that pushing an event takes, so
  // pushing one waits for a wake-up being sent now, which has read the
  // window, to be on its way before the window is freed. The video thread
  // is not waiting, so no later wake-up names a window. The event itself
  // is no window's and is dropped as the events are read.
  static const Uint32 fence_type = SDL_RegisterEvents(1);
  if (fence_type != static_cast<Uint32>(-1)) {
    SDL_Event fence{};
    fence.type = fence_type;
    SDL_PushEvent(&fence);
  }
  SDL_DestroyWindow(window);
}

}  // namespace platform::sdl
