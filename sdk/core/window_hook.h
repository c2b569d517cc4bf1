// A handler of window messages. The window, the application, the input
// devices, the display and the sound devices each put one in the hook list
// of the application's window.
#pragma once

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class IWindowHook {
 public:
  // Non-zero claims the message: it is the result, and no later hook and no
  // default procedure sees it.
  virtual LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
  virtual ~IWindowHook() = default;
};

}  // namespace tamskGameSDK3rd
