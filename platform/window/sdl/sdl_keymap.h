// The Windows names of a key that SDL reports: its virtual-key code and its
// set-1 scan code.
#pragma once

#include <SDL2/SDL_scancode.h>

#include "platform/windef.h"

namespace platform::sdl {

struct WindowsKey {
  UINT virtual_key = 0;  // 0: a key the system never knew
  UINT scan_code = 0;
  bool extended = false;
};

WindowsKey KeyOf(SDL_Scancode scancode);

}  // namespace platform::sdl
