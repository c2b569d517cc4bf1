// Switching a window's input-method editor. The desktop back ends have no
// per-window IME to switch, so the calls are recorded and answered as a
// window whose IME starts enabled would answer them.
#pragma once

#include <vector>

#include "platform/windef.h"

// Enables or disables the IME of the window; the previous state.
BOOL WINNLSEnableIME(HWND window, BOOL enable);

// A window's input context, for opening and closing its IME. Text input
// stays off on the desktop back ends, so closing changes nothing there; the
// open-status calls are recorded.
struct HIMC__;
using HIMC = HIMC__*;

HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);

namespace platform {

struct ImeSwitch {
  HWND window;
  BOOL enable;
};

// Every WINNLSEnableIME call so far, oldest first.
std::vector<ImeSwitch> RecordedImeSwitches();
void ForgetImeSwitches();

struct ImeOpenStatus {
  HWND window;
  BOOL open;
};

// Every ImmSetOpenStatus call so far, oldest first.
std::vector<ImeOpenStatus> RecordedImeOpenStatus();
void ForgetImeOpenStatus();

}  // namespace platform
