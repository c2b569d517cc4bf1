// Minimising a window while a mouse button is held over it makes the desktop
// deliver the release to some other window. SDL then still takes the button
// for held and drops its next press in the restored window as no change, so
// the player's first click after restoring is lost. A minimise asked for
// while a button is held (the caption's minimise button acts on the press)
// therefore waits until every button is up.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <vector>

#include "platform/window/video_backend.h"

namespace platform::sdl {

class MinimizeAfterRelease {
 public:
  // Follows the mouse buttons through the events SDL reports; answers the
  // windows whose minimise may happen now that the last button is up.
  std::vector<NativeWindowId> Follow(const SDL_Event& event);
  // True when the window may be minimised at once; otherwise it is kept for
  // the release.
  bool Request(NativeWindowId window);
  // A window restored or destroyed meanwhile is no longer minimised.
  void Cancel(NativeWindowId window);

 private:
  Uint32 held_ = 0;  // SDL_BUTTON masks of the buttons down
  std::vector<NativeWindowId> waiting_;
};

}  // namespace platform::sdl
