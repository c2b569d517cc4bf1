// Switching a window's input-method editor. The desktop back ends have no
// per-window IME to switch, so the calls are recorded and answered as a
// window whose IME starts enabled would answer them.
#pragma once

#include <vector>

#include "platform/windef.h"

// Enables or disables the IME of the window; the previous state.
BOOL WINNLSEnableIME(HWND window, BOOL enable);

namespace platform {

struct ImeSwitch {
  HWND window;
  BOOL enable;
};

// Every WINNLSEnableIME call so far, oldest first.
std::vector<ImeSwitch> RecordedImeSwitches();
void ForgetImeSwitches();

}  // namespace platform
