// What a desktop back end provides to the window layer: native windows, their
// events, a presented frame, the cursor and message boxes. The window layer
// (user32) keeps every Windows behaviour itself and asks the back end only
// for what the desktop shows. Two back ends exist: SDL2 (window/sdl/) and
// headless (window/headless/), chosen at first use by Video().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/windef.h"

namespace platform {

// A back end's own name for a window; 0 means none.
using NativeWindowId = std::uint32_t;

struct NativeWindowDesc {
  std::string caption;  // UTF-8
  RECT bounds;          // screen coordinates
  bool framed;          // the window has a caption, so the desktop may frame it
};

enum class CursorShape { kArrow, kHand, kWait };

// Pixel layouts a frame may be presented in, named from the high bit down.
enum class FramePixelFormat { kXrgb8888, kXbgr8888, kRgb565, kRgb555 };

constexpr int BytesPerPixel(FramePixelFormat format) {
  return format == FramePixelFormat::kXrgb8888 || format == FramePixelFormat::kXbgr8888 ? 4 : 2;
}

struct FrameView {
  const void* pixels;
  int pitch;  // bytes from one row to the next
  int width;
  int height;
  FramePixelFormat format;
};

// One thing the desktop reports about a window. Positions are in the
// window's client coordinates. A back end also reports the state changes it
// was asked for (minimise, maximise, restore), so that the window layer
// updates its windows from one path whatever the desktop.
struct NativeEvent {
  enum class Kind {
    kClose,
    kMoved,      // x, y: the new screen position
    kResized,    // x, y: the new size
    kMinimized,
    kMaximized,  // bounds: the maximised rectangle, when the desktop knows it
    kRestored,   // bounds: the restored rectangle, when the desktop knows it
    kFocusGained,
    kFocusLost,
    kExposed,
    kKeyDown,
    kKeyUp,
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kWheel,
  };
  enum class Button { kLeft, kRight, kMiddle };

  Kind kind = Kind::kExposed;
  NativeWindowId window = 0;
  int x = 0;
  int y = 0;
  Button button = Button::kLeft;
  RECT bounds{};              // screen coordinates; empty when not reported
  int wheel_steps = 0;        // positive: away from the user
  UINT virtual_key = 0;       // VK_ code
  UINT scan_code = 0;         // set-1 scan code without the extended prefix
  bool extended = false;      // the key sends the extended (0xE0) prefix
  bool repeat = false;        // auto-repeat of a key already down
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;

  virtual SIZE ScreenSize() = 0;

  // Window calls come from the thread that created the window.
  virtual NativeWindowId CreateNativeWindow(const NativeWindowDesc& desc) = 0;
  virtual void DestroyNativeWindow(NativeWindowId window) = 0;
  virtual void SetVisible(NativeWindowId window, bool visible) = 0;
  virtual void SetBounds(NativeWindowId window, const RECT& bounds) = 0;
  virtual void SetCaption(NativeWindowId window, const std::string& caption) = 0;
  virtual void SetFramed(NativeWindowId window, bool framed) = 0;
  // Report the new state (kMinimized, kMaximized, kRestored) as an event
  // through detail::QueueNativeEvent. Called without the window layer's lock.
  virtual void Minimize(NativeWindowId window) = 0;
  virtual void Maximize(NativeWindowId window) = 0;
  virtual void Restore(NativeWindowId window) = 0;
  virtual void Focus(NativeWindowId window) = 0;
  // The visible part of the window in window coordinates; null: all of it.
  virtual void SetShape(NativeWindowId window, const Region* shape) = 0;
  // Lets the user drag the window while the left button stays down.
  virtual void DragWithMouse(NativeWindowId window) = 0;
  // Draws the frame with its top-left corner at (x, y) of the client area.
  virtual void Present(NativeWindowId window, const FrameView& frame, int x, int y) = 0;

  // Collects what happened to the calling thread's windows since last time.
  virtual void PollEvents(std::vector<NativeEvent>& events) = 0;
  // Whether the calling thread's desktop events arrive in the back end's own
  // queue. A thread with nothing to read then waits in WaitForEvents, and a
  // message that arrives for it ends the wait with WakeEventWait.
  virtual bool HasEventQueue() = 0;
  // Waits until the back end has an event for the calling thread or
  // WakeEventWait was called (since the previous wait).
  virtual void WaitForEvents() = 0;
  // Ends the calling thread's wait in WaitForEvents; from any thread.
  virtual void WakeEventWait() = 0;

  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual POINT CursorPosition() = 0;  // screen coordinates
  virtual void MoveCursor(POINT screen_position) = 0;
  // Whether the keyboard's Caps Lock is toggled on.
  virtual bool CapsLockToggled() = 0;

  // Whether a web page asked to open goes to the desktop's browser; a back
  // end without a desktop records it instead (see RecordedShellOpens).
  virtual bool OpensPagesInBrowser() = 0;

  // Texts are UTF-8; the result is the chosen IDOK/IDCANCEL/... value.
  virtual int ShowMessageBox(NativeWindowId owner, const std::string& text,
                             const std::string& caption, UINT type) = 0;

  // The calling thread ends; its windows are already destroyed.
  virtual void ThreadExiting() {}
};

// The back end in use, chosen at first use: headless when KV_PLATFORM is
// "headless" or no display can be opened, SDL2 otherwise.
VideoBackend& Video();

// Makes `backend` the one in use unless another was chosen already; true
// when `backend` is in use afterwards.
bool UseVideoBackend(VideoBackend& backend);

// Says that the game needs a display and none could be opened, and ends the
// process at once with exit code 1: the game never runs on unseen.
[[noreturn]] void EndForWantOfDisplay();

}  // namespace platform
