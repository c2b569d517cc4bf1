// Turns what the desktop reports into the window messages a window of the
// system would receive: state changes are sent at once, input is posted.
#include "platform/input/keyboard_state.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "platform/window/window_system.h"

namespace platform::detail {
namespace {

using Kind = NativeEvent::Kind;

// The event's window handle, bounds and style copied out under the lock, so DeliverNativeEvent can
// send messages after Apply has released it; a null window means nothing is delivered.
struct Target {
  HWND window = nullptr;
  RECT bounds{};
  DWORD style = 0;
};

// Compares width and height only, so a move alone never counts as a resize.
bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// Takes the rectangle a state change reports, if it reports one; true when
// the size changed.
bool TakeReportedBounds(WindowRecord& record, const RECT& reported) {
  // An empty or inverted rectangle means the event reported none, and the bounds stay as they
  // were.
  if (reported.right <= reported.left || reported.bottom <= reported.top) return false;
  const bool resized = !SameSize(record.bounds, reported);
  record.bounds = reported;
  if (resized) record.needs_paint = true;
  return resized;
}

// Finds the event's window and applies the state change the event reports.
Target Apply(const NativeEvent& event, WPARAM* size_kind) {
  WindowSystem& system = System();
  // The record and the system-wide fields are read and changed only under the system mutex.
  std::lock_guard lock(system.mutex);
  WindowRecord* record = FindByNativeLocked(event.window);
  // A window unknown to the system or being destroyed gets no messages: the empty Target leaves
  // DeliverNativeEvent with a null window.
  if (!record || record->destroying) return {};
  // The style before the event decides below whether a state change is news, so repeated reports
  // send no second WM_SIZE.
  const DWORD before = record->style;
  *size_kind = ~WPARAM{0};  // no WM_SIZE
  switch (event.kind) {
    case Kind::kMoved:
      // A move keeps the size: bounds {0,0,640,480} moved to (100,50) become {100,50,740,530}.
      record->bounds = RECT{event.x, event.y, event.x + record->bounds.right - record->bounds.left,
                            event.y + record->bounds.bottom - record->bounds.top};
      break;
    case Kind::kResized: {
      // A desktop also echoes sizes it was given: only a change is news.
      const RECT resized{record->bounds.left, record->bounds.top, record->bounds.left + event.x,
                         record->bounds.top + event.y};
      if (SameSize(record->bounds, resized)) break;
      record->bounds = resized;
      record->needs_paint = true;
      *size_kind = (before & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
      break;
    }
    case Kind::kMinimized:
      // Minimised and maximised exclude each other; SIZE_MINIMIZED goes out only when the window
      // was not minimised already.
      record->style = (before | WS_MINIMIZE) & ~WS_MAXIMIZE;
      if (!(before & WS_MINIMIZE)) *size_kind = SIZE_MINIMIZED;
      break;
    case Kind::kMaximized:
      record->style = (before | WS_MAXIMIZE) & ~WS_MINIMIZE;
      // A maximise sends WM_SIZE when the reported rectangle changed the size or the window was
      // not maximised before; a repeated maximise at the same size sends none.
      if (TakeReportedBounds(*record, event.bounds) || !(before & WS_MAXIMIZE)) {
        *size_kind = SIZE_MAXIMIZED;
      }
      break;
    case Kind::kRestored:
      record->style = before & ~(WS_MINIMIZE | WS_MAXIMIZE);
      // A restore always asks for a repaint, even when its size and style stay the same.
      record->needs_paint = true;
      if (TakeReportedBounds(*record, event.bounds) || (before & (WS_MINIMIZE | WS_MAXIMIZE))) {
        *size_kind = SIZE_RESTORED;
      }
      break;
    case Kind::kExposed:
      record->needs_paint = true;
      break;
    case Kind::kFocusGained:
    case Kind::kFocusLost: {
      const bool gained = event.kind == Kind::kFocusGained;
      // A focus report matching the state already held returns an empty Target, so WM_ACTIVATEAPP
      // goes out once per real change.
      if (system.active == gained) return {};
      system.active = gained;
      // With focus gone, button releases may not come back here, so the held-button mask starts
      // from nothing.
      if (!gained) system.mouse_buttons = 0;
      break;
    }
    case Kind::kMouseMove:
    case Kind::kButtonDown:
    case Kind::kButtonUp:
      // The cursor position is kept in screen coordinates: the client point plus the window's
      // top-left corner.
      system.cursor_position = POINT{record->bounds.left + event.x, record->bounds.top + event.y};
      break;
    default:
      break;
  }
  return Target{record->handle, record->bounds, record->style};
}

WPARAM ButtonFlag(NativeEvent::Button button) {
  switch (button) {
    case NativeEvent::Button::kLeft: return MK_LBUTTON;
    case NativeEvent::Button::kRight: return MK_RBUTTON;
    case NativeEvent::Button::kMiddle: return MK_MBUTTON;
  }
  // A button outside the enum adds no flag.
  return 0;
}

UINT ButtonMessage(NativeEvent::Button button, bool down) {
  switch (button) {
    case NativeEvent::Button::kLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case NativeEvent::Button::kRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case NativeEvent::Button::kMiddle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

// The MK_ flags after the event: held buttons plus Shift and Control.
WPARAM MouseFlags(const NativeEvent& event) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  // The mask is updated first, so a press carries its own MK_ flag and a release no longer does.
  if (event.kind == Kind::kButtonDown) system.mouse_buttons |= ButtonFlag(event.button);
  if (event.kind == Kind::kButtonUp) system.mouse_buttons &= ~ButtonFlag(event.button);
  WPARAM flags = system.mouse_buttons;
  // These are the codes DeliverKey records: left and right Shift (0x2A, 0x36), and Control as 0x1D
  // or 0x9D, the right Control key's 0x1D with the 0x80 extended bit.
  if (IsScanKeyDown(0x2A) || IsScanKeyDown(0x36)) flags |= MK_SHIFT;
  if (IsScanKeyDown(0x1D) || IsScanKeyDown(0x9D)) flags |= MK_CONTROL;
  return flags;
}

// 0xB8 is 0x38 with the extended bit, the right Alt key.
bool AltDown() { return IsScanKeyDown(0x38) || IsScanKeyDown(0xB8); }

void DeliverKey(HWND window, const NativeEvent& event) {
  const bool down = event.kind == Kind::kKeyDown;
  // The 0x80 bit keeps an extended key apart from a plain key with the same scan code, as keypad
  // Enter and Return.
  const unsigned code = event.scan_code | (event.extended ? 0x80 : 0);
  // Read before the update, so a press of a key already down is marked as a repeat in bit 30.
  const bool was_down = IsScanKeyDown(code);
  detail::SetScanKeyDown(code, down);
  // Keys pressed with Alt, Alt itself and F10 are system keys.
  const bool system_key = AltDown() || event.virtual_key == VK_MENU || event.virtual_key == VK_F10;
  UINT message;
  if (down) {
    message = system_key ? WM_SYSKEYDOWN : WM_KEYDOWN;
  } else {
    message = system_key ? WM_SYSKEYUP : WM_KEYUP;
  }
  // lParam: repeat count 1, scan code, extended flag, Alt held, previous
  // state, transition.
  LPARAM lparam = 1 | (static_cast<LPARAM>(event.scan_code & 0xFF) << 16);
  if (event.extended) lparam |= LPARAM{1} << 24;
  if (AltDown()) lparam |= LPARAM{1} << 29;
  // Bit 30 is set on every release and on a press of a key already down; a first press of keypad
  // Enter gives 1 | 0x1C << 16 | 1 << 24 = 0x011C0001.
  if (!down || was_down || event.repeat) lparam |= LPARAM{1} << 30;
  if (!down) lparam |= LPARAM{1} << 31;
  PostMessageA(window, message, event.virtual_key, lparam);
}

}  // namespace

void DeliverNativeEvent(const NativeEvent& event) {
  // All bits set marks no WM_SIZE; Apply overwrites it only for a real size or state change.
  WPARAM size_kind = ~WPARAM{0};
  const Target target = Apply(event, &size_kind);
  const HWND window = target.window;
  if (!window) return;
  if (size_kind != ~WPARAM{0}) {
    // A minimised window reports a zero size; otherwise the width goes in the low word and the
    // height in the high one.
    const LPARAM size = size_kind == SIZE_MINIMIZED
                            ? 0
                            : MAKELPARAM(target.bounds.right - target.bounds.left,
                                         target.bounds.bottom - target.bounds.top);
    // SendMessageA returns only once the window has handled the new size, ahead of any input
    // posted after it.
    SendMessageA(window, WM_SIZE, size_kind, size);
  }
  switch (event.kind) {
    case Kind::kClose:
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case Kind::kFocusGained:
      SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
      break;
    case Kind::kFocusLost:
      // Key state is released before the window hears that it lost activation.
      detail::ReleaseAllKeys();
      SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
      break;
    case Kind::kKeyDown:
    case Kind::kKeyUp:
      DeliverKey(window, event);
      break;
    case Kind::kMouseMove:
    case Kind::kButtonDown:
    case Kind::kButtonUp: {
      const WPARAM flags = MouseFlags(event);
      const UINT message = event.kind == Kind::kMouseMove
                               ? WM_MOUSEMOVE
                               : ButtonMessage(event.button, event.kind == Kind::kButtonDown);
      // WM_SETCURSOR carries HTCLIENT and the mouse message, and is handled before that message is
      // posted.
      SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(HTCLIENT, message));
      PostMessageA(window, message, flags, MAKELPARAM(event.x, event.y));
      break;
    }
    case Kind::kWheel:
      // Unlike the other mouse messages, the wheel's position is in screen coordinates, and its
      // delta is WHEEL_DELTA a step: -2 steps give -2 * WHEEL_DELTA in the high word.
      PostMessageA(window, WM_MOUSEWHEEL,
                   MAKEWPARAM(static_cast<int>(MouseFlags(event)), event.wheel_steps * WHEEL_DELTA),
                   MAKELPARAM(target.bounds.left + event.x, target.bounds.top + event.y));
      break;
    default:
      break;
  }
}

}  // namespace platform::detail
