// Inside the platform layer only: the message through which a window is
// raised on the thread that owns it.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace platform::detail {

// In the system's own message range and never sent by Windows, so no window
// procedure meets it: DispatchMessageA hands it to RaiseOwnWindow.
inline constexpr UINT kRaiseWindowMessage = 0x03FF;

// The process's top-level windows of the class (compared without
// regard to ASCII case), in creation order.
std::vector<HWND> TopLevelWindowsOfClass(const char* class_name);

// Restores the window and brings it to the front; on the window's thread.
void RaiseOwnWindow(HWND window);

}  // namespace platform::detail
