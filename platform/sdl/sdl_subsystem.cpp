#include "platform/sdl/sdl_subsystem.h"

#include <SDL.h>

#include <mutex>

namespace platform::sdl {

namespace {

std::mutex subsystem_mutex;
bool hints_set = false;  // under subsystem_mutex

// Whichever subsystem starts first (the sound device's test may start audio
// before the display is probed), SDL runs with these.
void SetHints() {
  // Ctrl+C ends the program as usual; a click that activates the window also
  // reaches it, as on the system the game was made for.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Frames are drawn in software; the plain window surface needs no OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool InitSubSystem(std::uint32_t flags) {
  std::lock_guard lock(subsystem_mutex);
  if (!hints_set) {
    SetHints();
    hints_set = true;
  }
  return SDL_InitSubSystem(flags) == 0;
}

void QuitSubSystem(std::uint32_t flags) {
  std::lock_guard lock(subsystem_mutex);
  SDL_QuitSubSystem(flags);
}

}  // namespace platform::sdl
