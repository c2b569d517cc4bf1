/*
 * Follows held mouse buttons through SDL events; Request defers a minimise while any is held, and
 * Follow hands back the deferred windows when the last goes up.
 */
#include "platform/window/sdl/minimize_after_release.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

std::vector<NativeWindowId> MinimizeAfterRelease::Follow(const SDL_Event& event) {
  if (event.type == SDL_MOUSEBUTTONDOWN) held_ |= SDL_BUTTON(event.button.button);
  if (event.type != SDL_MOUSEBUTTONUP) return {};
  held_ &= ~SDL_BUTTON(event.button.button);
  if (held_ != 0) return {};
  // The exchange empties the list, so each deferred window is returned once.
  return std::exchange(waiting_, {});
}

bool MinimizeAfterRelease::Request(NativeWindowId window) {
  if (held_ == 0) return true;
  if (std::find(waiting_.begin(), waiting_.end(), window) == waiting_.end()) waiting_.push_back(window);
  return false;
}

void MinimizeAfterRelease::Cancel(NativeWindowId window) { std::erase(waiting_, window); }

}  // namespace platform::sdl
