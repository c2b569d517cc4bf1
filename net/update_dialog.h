// The dialog procedure of the update-download dialog (dialog 165: a progress
// bar, control 1020, and a cancel button, 1013). Cancelling tells the player
// and ends the process.
#pragma once

#include "platform/user32.h"

namespace net {

inline constexpr int kUpdateDialogCancelButton = 1013;

INT_PTR UpdateDialogProc(HWND dialog, UINT message, WPARAM first, LPARAM second);

}  // namespace net
