/*
 * Rejects null pixels, a non-positive size or a pitch shorter than one row before presenting; a
 * frame 100 pixels wide in kRgb565 needs a pitch of at least 200.
 */
#include "platform/window/window_frame.h"

#include "platform/window/window_system.h"

namespace platform {

bool PresentWindowFrame(HWND window, const FrameView& frame, int x, int y) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0 ||
      frame.pitch < frame.width * BytesPerPixel(frame.format)) {
    return false;
  }
  if (!IsWindow(window)) return false;
  // A live window without a native counterpart still returns true.
  if (NativeWindowId native = detail::NativeIdOf(window)) Video().Present(native, frame, x, y);
  return true;
}

}  // namespace platform
