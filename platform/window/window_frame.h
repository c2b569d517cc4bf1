// Shows a picture in a window: how a display layer puts its composed frame
// on the screen.
#pragma once

#include "platform/window/video_backend.h"
#include "platform/windef.h"

namespace platform {

// Draws `frame` with its top-left corner at client point (x, y) of the
// window; parts outside the client area are cut off. False when the window
// does not exist or the frame is malformed. Call it on the window's thread.
bool PresentWindowFrame(HWND window, const FrameView& frame, int x = 0, int y = 0);

}  // namespace platform
