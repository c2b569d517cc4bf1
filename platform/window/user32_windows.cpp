// Window classes and windows: creation, destruction, placement, styles,
// shape, focus and painting state.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/files/code_page.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resources.h"
#include "platform/user32.h"
#include "platform/window/window_system.h"

using platform::NativeEvent;
using platform::NativeWindowId;
using platform::Video;
using platform::detail::FindLocked;
using platform::detail::System;
using platform::detail::ThreadQueue;
using platform::detail::WindowRecord;
using platform::detail::WindowSystem;

namespace {

// Compares case-insensitively, byte by byte with toupper: "MyClass" matches "MYCLASS". `b` must
// not be null.
bool SameClassName(const std::string& a, LPCSTR b) {
  const std::size_t length = std::strlen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The caller holds system.mutex. An atom, or any IS_INTRESOURCE value, is never looked up, so
// classes are found by name only.
const platform::detail::WindowClass* FindClassLocked(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (const auto& window_class : System().classes) {
    if (SameClassName(window_class.name, name)) return &window_class;
  }
  return nullptr;
}

// WS_CAPTION is made of two style bits, and a window counts as framed only when both are set.
bool IsFramed(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }
// Width goes in the low word and height in the high word, the layout WM_SIZE expects.
LPARAM SizeParam(const RECT& rect) { return MAKELPARAM(Width(rect), Height(rect)); }

// Whether a window is shown on the desktop (children have no native window
// and show inside their parent).
void SetVisibleLocked(WindowRecord& window, bool visible) {
  // Becoming visible marks the window for painting. The back end is told only when visibility
  // actually changes, and only for windows that have a native window.
  const bool was_visible = (window.style & WS_VISIBLE) != 0;
  if (visible) {
    window.style |= WS_VISIBLE;
  } else {
    window.style &= ~WS_VISIBLE;
  }
  if (visible && !was_visible) window.needs_paint = true;
  if (window.native && visible != was_visible) Video().SetVisible(window.native, visible);
}

// A notification that a window changed, sent once the lock is released.
struct Notice {
  // With a null window, Send does nothing, so a Notice that no case filled in is harmless.
  HWND window = nullptr;
  UINT message = WM_NULL;
  WPARAM wparam = 0;
  LPARAM lparam = 0;

  // Called only after the system lock is released, since SendMessageA takes that lock and the
  // procedure may call back into these functions.
  void Send() const {
    if (window) SendMessageA(window, message, wparam, lparam);
  }
};

}  // namespace

// Fails with 0 when cbSize is wrong, the procedure is missing, or the name is missing, an atom or
// empty. It also fails when a class of the same name exists, compared regardless of case.
ATOM RegisterClassExA(const WNDCLASSEXA* window_class) {
  if (!window_class || window_class->cbSize != sizeof(WNDCLASSEXA) ||
      !window_class->lpfnWndProc || !window_class->lpszClassName ||
      IS_INTRESOURCE(window_class->lpszClassName) || !*window_class->lpszClassName) {
    return 0;
  }
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  if (FindClassLocked(window_class->lpszClassName)) return 0;
  platform::detail::WindowClass added{window_class->lpszClassName, *window_class};
  // The registry keeps its own copy of the texts the structure points at.
  system.classes.push_back(std::move(added));
  auto& stored = system.classes.back();
  // The stored structure points at the record's own copy of the name. The menu name is dropped and
  // not kept.
  stored.info.lpszClassName = stored.name.c_str();
  stored.info.lpszMenuName = nullptr;
  // Returns 0xC000 plus the class count, so the first class gives 0xC001. Lookups never accept
  // this atom as a name.
  return static_cast<ATOM>(0xC000 + system.classes.size());
}

// The instance is ignored, since classes are found by name only. A null `window_class` still
// reports whether the class exists.
BOOL GetClassInfoExA(HINSTANCE, LPCSTR class_name, WNDCLASSEXA* window_class) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  const auto* found = FindClassLocked(class_name);
  if (!found) return FALSE;
  if (window_class) *window_class = found->info;
  return TRUE;
}

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  auto queue = platform::detail::CurrentQueue();
  HWND handle = nullptr;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    const auto* window_class = FindClassLocked(class_name);
    if (!window_class) return nullptr;
    // A child needs a parent that exists, and any parent that is named must exist too.
    WindowRecord* parent_record = parent ? FindLocked(parent) : nullptr;
    if ((style & WS_CHILD) && !parent_record) return nullptr;
    if (parent && !parent_record) return nullptr;

    // A default width gives 640 by 480, whatever height was passed.
    if (width == CW_USEDEFAULT) {
      width = 640;
      height = 480;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A default position centres the window: a 640 by 480 window on a 1920 by 1080 screen gets x
    // 640, y 300. A window larger than the screen is placed at 0.
    if (x == CW_USEDEFAULT) {
      const SIZE screen = Video().ScreenSize();
      x = std::max<LONG>(0, (screen.cx - width) / 2);
      y = std::max<LONG>(0, (screen.cy - height) / 2);
    } else if (style & WS_CHILD) {
      x += parent_record->bounds.left;
      y += parent_record->bounds.top;
    }

    auto record = std::make_shared<WindowRecord>();
    // Each new handle is 2 above the previous one.
    system.next_handle += 2;
    record->handle = reinterpret_cast<HWND>(system.next_handle);
    record->procedure = window_class->info.lpfnWndProc;
    record->instance = instance;
    record->class_name = window_class->name;
    record->class_cursor = window_class->info.hCursor;
    record->style = style & ~WS_VISIBLE;  // shown after WM_CREATE, as the system does
    record->ex_style = ex_style;
    record->bounds = RECT{x, y, x + width, y + height};
    record->parent = parent;
    record->menu = (style & WS_CHILD) ? nullptr : menu;
    record->caption = window_name ? window_name : "";
    record->queue = queue;
    // Only top-level windows get a native window. If the back end cannot make one, the call
    // returns null before any record is added.
    if (!(style & WS_CHILD)) {
      record->native = Video().CreateNativeWindow(
          {platform::ShiftJisToUtf8(record->caption), record->bounds, IsFramed(style)});
      if (!record->native) return nullptr;
      // Marks the queue so that GetMessageA waits in the back end, where desktop events can wake
      // it.
      queue->made_windows = true;
    }
    handle = record->handle;
    system.windows.push_back(std::move(record));
  }

  // The procedure is called only after the system lock is released, since it may call back into
  // these functions.
  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                       window_name, class_name, ex_style};
  const auto create_param = reinterpret_cast<LPARAM>(&create);
  // If WM_NCCREATE returns 0 or WM_CREATE returns -1, the window is destroyed and creation fails.
  if (!platform::detail::CallProcedure(handle, WM_NCCREATE, 0, create_param) ||
      platform::detail::CallProcedure(handle, WM_CREATE, 0, create_param) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;  // the procedure destroyed it
  // A window created with WS_VISIBLE is shown only now, after WM_CREATE, through ShowWindow.
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return handle;
}

// Always null: no dialog templates exist.
HWND CreateDialogParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) {
  return nullptr;  // no dialog templates exist (see resources.h)
}

// Only the owning thread can destroy a window. The destroying flag makes a nested call, for
// example one from a WM_DESTROY handler, give FALSE instead of running twice.
BOOL DestroyWindow(HWND window) {
  auto queue = platform::detail::CurrentQueue();
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record || record->destroying || record->queue != queue) return FALSE;
    record->destroying = true;
    SetVisibleLocked(*record, false);
  }
  // Messages go in the order WM_DESTROY, then the child windows are destroyed, then WM_NCDESTROY,
  // then the record is removed. Until removal, IsWindow still reports the window.
  SendMessageA(window, WM_DESTROY, 0, 0);

  std::vector<HWND> children;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    for (const auto& other : system.windows) {
      // Children are collected under the lock and destroyed outside it, because each DestroyWindow
      // takes the lock itself.
      if (other->parent == window && (other->style & WS_CHILD)) children.push_back(other->handle);
    }
  }
  for (HWND child : children) DestroyWindow(child);
  SendMessageA(window, WM_NCDESTROY, 0, 0);

  std::shared_ptr<WindowRecord> removed;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    auto found = std::find_if(system.windows.begin(), system.windows.end(),
                              [&](const auto& record) { return record->handle == window; });
    // The native window is destroyed under the lock. The record is freed when `removed` goes out
    // of scope at the end of the function.
    removed = std::move(*found);
    system.windows.erase(found);
    if (removed->native) Video().DestroyNativeWindow(removed->native);
  }
  std::lock_guard lock(queue->mutex);
  // Focus on the window is cleared, and messages still posted to it are dropped so they are never
  // dispatched to a dead handle.
  if (queue->focus == window) queue->focus = nullptr;
  std::erase_if(queue->posted, [&](const MSG& msg) { return msg.hwnd == window; });
  return TRUE;
}

namespace {

// Reads or changes a window's record under the lock; `missing` when there
// is no such window.
template <typename T, typename Access>
T WithWindow(HWND window, T missing, Access access) {
  // `access` runs under system.mutex, so it must not call anything that takes that lock again.
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  WindowRecord* record = FindLocked(window);
  return record ? access(*record) : missing;
}

}  // namespace

BOOL IsWindow(HWND window) {
  return WithWindow(window, FALSE, [](WindowRecord&) { return TRUE; });
}

BOOL IsWindowVisible(HWND window) {
  return WithWindow(window, FALSE,
                    [](WindowRecord& w) { return (w.style & WS_VISIBLE) ? TRUE : FALSE; });
}

BOOL IsIconic(HWND window) {
  return WithWindow(window, FALSE,
                    [](WindowRecord& w) { return (w.style & WS_MINIMIZE) ? TRUE : FALSE; });
}

BOOL IsZoomed(HWND window) {
  return WithWindow(window, FALSE,
                    [](WindowRecord& w) { return (w.style & WS_MAXIMIZE) ? TRUE : FALSE; });
}

// The caption is kept in the bytes it was given in and converted from Shift-JIS to UTF-8 only for
// the desktop.
BOOL SetWindowTextA(HWND window, LPCSTR text) {
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    w.caption = text ? text : "";
    if (w.native) Video().SetCaption(w.native, platform::ShiftJisToUtf8(w.caption));
    return TRUE;
  });
}

// Returns whether the window was visible before the call. For a native window, the minimize,
// maximize and restore bits are not set here: the desktop's event updates them. A child has no
// desktop, so its style changes here and a WM_SIZE notice is sent.
BOOL ShowWindow(HWND window, int command) {
  Notice notice;
  BOOL was_visible = FALSE;
  // A desktop window changes state on the desktop, which reports the change
  // (and its new rectangle) as an event; the event updates the window.
  std::optional<NativeEvent::Kind> desktop_change;
  NativeWindowId native = 0;
  std::shared_ptr<ThreadQueue> owner;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record) return FALSE;
    was_visible = (record->style & WS_VISIBLE) ? TRUE : FALSE;
    native = record->native;
    owner = record->queue;
    const bool minimized = record->style & WS_MINIMIZE;
    const bool maximized = record->style & WS_MAXIMIZE;
    switch (command) {
      // Hiding sends no notice and makes no desktop call.
      case SW_HIDE:
        SetVisibleLocked(*record, false);
        return was_visible;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
        SetVisibleLocked(*record, true);
        // A window that is already minimized is only shown; nothing else changes.
        if (!minimized) {
          desktop_change = NativeEvent::Kind::kMinimized;
          if (!native) {
            record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            notice = {window, WM_SIZE, SIZE_MINIMIZED, 0};
          }
        }
        break;
      case SW_MAXIMIZE:
        SetVisibleLocked(*record, true);
        if (!maximized) {
          desktop_change = NativeEvent::Kind::kMaximized;
          if (!native) {
            const SIZE screen = Video().ScreenSize();
            record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            // A maximized child reports the screen size in WM_SIZE, but its bounds are left as
            // they were.
            notice = {window, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(screen.cx, screen.cy)};
          }
        }
        break;
      case SW_RESTORE:
      case SW_SHOWNORMAL:
      case SW_SHOWDEFAULT:
        SetVisibleLocked(*record, true);
        if (minimized || maximized) {
          desktop_change = NativeEvent::Kind::kRestored;
          if (!native) {
            record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            record->needs_paint = true;
            notice = {window, WM_SIZE, SIZE_RESTORED, SizeParam(record->bounds)};
          }
        }
        break;
      default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
        SetVisibleLocked(*record, true);
        break;
    }
  }
  if (native) {
    // Back-end calls are made outside the system lock.
    if (desktop_change == NativeEvent::Kind::kMinimized) Video().Minimize(native);
    if (desktop_change == NativeEvent::Kind::kMaximized) Video().Maximize(native);
    if (desktop_change == NativeEvent::Kind::kRestored) Video().Restore(native);
    // On the window's own thread the change arrives before ShowWindow
    // returns, as far as the desktop has reported it.
    if (owner == platform::detail::CurrentQueue()) platform::detail::DeliverDesktopEvents(*owner);
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    // The window may be gone by now. Its frame is set again from the style that the delivered
    // events left.
    if (WindowRecord* record = FindLocked(window)) {
      Video().SetFramed(record->native, IsFramed(record->style));
    }
  }
  notice.Send();
  return was_visible;
}

BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height,
                  UINT flags) {
  Notice notice;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record) return FALSE;
    RECT bounds = record->bounds;
    if (!(flags & SWP_NOMOVE)) {
      // Moving keeps the size: bounds {10,10,110,60} moved to 50,20 become {50,20,150,70}. That
      // counts as moved but not resized, so no WM_SIZE is sent.
      bounds = RECT{x, y, x + Width(bounds), y + Height(bounds)};
    }
    if (!(flags & SWP_NOSIZE)) {
      // Negative sizes are clamped to 0.
      bounds.right = bounds.left + std::max(width, 0);
      bounds.bottom = bounds.top + std::max(height, 0);
    }
    const bool resized =
        Width(bounds) != Width(record->bounds) || Height(bounds) != Height(record->bounds);
    const bool moved = bounds.left != record->bounds.left || bounds.top != record->bounds.top;
    record->bounds = bounds;
    // Only the topmost flag is recorded; no other stacking order is kept.
    if (!(flags & SWP_NOZORDER)) {
      if (insert_after == HWND_TOPMOST) record->ex_style |= WS_EX_TOPMOST;
      if (insert_after == HWND_NOTOPMOST) record->ex_style &= ~WS_EX_TOPMOST;
    }
    if (record->native && (moved || resized)) Video().SetBounds(record->native, bounds);
    if (record->native && (flags & SWP_FRAMECHANGED)) {
      Video().SetFramed(record->native, IsFramed(record->style));
    }
    if (flags & SWP_SHOWWINDOW) SetVisibleLocked(*record, true);
    // When both SWP_SHOWWINDOW and SWP_HIDEWINDOW are given, hiding wins because it is applied
    // last.
    if (flags & SWP_HIDEWINDOW) SetVisibleLocked(*record, false);
    // WM_SIZE is sent only for a real change of size, and never while the window is minimized.
    if (resized && !(record->style & WS_MINIMIZE)) {
      record->needs_paint = true;
      notice = {window, WM_SIZE, SIZE_RESTORED, SizeParam(bounds)};
    }
  }
  notice.Send();
  return TRUE;
}

// Bounds are in screen coordinates, children included.
BOOL GetWindowRect(HWND window, RECT* rect) {
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    if (rect) *rect = w.bounds;
    return TRUE;
  });
}

BOOL GetClientRect(HWND window, RECT* rect) {
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    // The client area is as large as the window itself; no frame is subtracted from it.
    if (rect) *rect = RECT{0, 0, Width(w.bounds), Height(w.bounds)};
    return TRUE;
  });
}

// Shifts the point by the window's top-left corner. The point is left unchanged when the window
// does not exist.
BOOL ClientToScreen(HWND window, POINT* point) {
  if (point == nullptr) return FALSE;
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    point->x += w.bounds.left;
    point->y += w.bounds.top;
    return TRUE;
  });
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (point == nullptr) return FALSE;
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    point->x -= w.bounds.left;
    point->y -= w.bounds.top;
    return TRUE;
  });
}

// Leaves the rectangle unchanged, which matches GetClientRect treating the window and client sizes
// as equal.
BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) { return rect ? TRUE : FALSE; }

// Styles come back as LONG. An unknown index, or a window that does not exist, gives 0.
LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  return WithWindow(window, LONG_PTR{0}, [&](WindowRecord& w) -> LONG_PTR {
    switch (index) {
      case GWL_STYLE: return static_cast<LONG>(w.style);
      case GWL_EXSTYLE: return static_cast<LONG>(w.ex_style);
      case GWLP_USERDATA: return w.user_data;
      default: return 0;
    }
  });
}

// Returns the previous value. An unknown index changes nothing and gives 0.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  return WithWindow(window, LONG_PTR{0}, [&](WindowRecord& w) -> LONG_PTR {
    LONG_PTR previous = 0;
    switch (index) {
      case GWL_STYLE:
        previous = static_cast<LONG>(w.style);
        // The visible bit is cached by the system: only ShowWindow changes it.
        w.style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w.style & WS_VISIBLE);
        break;
      case GWL_EXSTYLE:
        previous = static_cast<LONG>(w.ex_style);
        w.ex_style = static_cast<DWORD>(value);
        break;
      case GWLP_USERDATA:
        previous = w.user_data;
        w.user_data = value;
        break;
      default: break;
    }
    return previous;
  });
}

// GWLP_USERDATA is truncated to LONG here.
LONG GetWindowLongA(HWND window, int index) {
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

HMENU GetMenu(HWND window) {
  return WithWindow(window, HMENU{nullptr}, [](WindowRecord& w) { return w.menu; });
}

BOOL SetMenu(HWND window, HMENU menu) {
  // Setting the menu makes the system recompute the frame from the style.
  return WithWindow(window, FALSE, [&](WindowRecord& w) {
    // Children have no menus, so setting one on a child fails.
    if (w.style & WS_CHILD) return FALSE;
    w.menu = menu;
    if (w.native) Video().SetFramed(w.native, IsFramed(w.style));
    return TRUE;
  });
}

// A null region clears the shape. If the region cannot be taken from its handle, the call gives 0
// and keeps the old shape. A new shape marks the window for painting.
int SetWindowRgn(HWND window, HRGN region, BOOL) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  WindowRecord* record = FindLocked(window);
  if (!record) return 0;
  std::unique_ptr<platform::Region> shape;
  if (region) {
    shape = platform::TakeRegion(region);
    if (!shape) return 0;
  }
  record->region = std::move(shape);
  record->needs_paint = true;
  if (record->native) Video().SetShape(record->native, record->region.get());
  return 1;
}

// Focus is kept per thread, and only a window of the calling thread can take it. A null window
// clears focus. The system lock is taken before the queue lock.
HWND SetFocus(HWND window) {
  auto queue = platform::detail::CurrentQueue();
  HWND previous = nullptr;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = window ? FindLocked(window) : nullptr;
    if (window && (!record || record->queue != queue)) return nullptr;
    std::lock_guard queue_lock(queue->mutex);
    previous = queue->focus;
    // Setting focus to the window that already has it sends no messages.
    if (previous == window) return previous;
    queue->focus = window;
    // The desktop is asked to focus the native window only while it is visible.
    if (record && record->native && (record->style & WS_VISIBLE)) Video().Focus(record->native);
  }
  // WM_KILLFOCUS goes to the previous window only if it still exists; WM_SETFOCUS then goes to the
  // new one.
  if (previous && IsWindow(previous)) {
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  // Each thread has its own focus, so this returns the calling thread's focused window.
  auto queue = platform::detail::CurrentQueue();
  std::lock_guard lock(queue->mutex);
  return queue->focus;
}

// The whole window is invalidated and the rectangle is ignored. The signal wakes the owning
// thread, so a waiting GetMessageA returns a WM_PAINT from TakePaint.
BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  std::shared_ptr<platform::detail::ThreadQueue> owner;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record) return FALSE;
    record->needs_paint = true;
    owner = record->queue;
  }
  std::lock_guard lock(owner->mutex);
  owner->Signal();
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  return WithWindow(window, FALSE, [](WindowRecord& w) {
    w.needs_paint = false;
    return TRUE;
  });
}

// Small icons are reported as 16 pixels. Any other index gives 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return Video().ScreenSize().cx;
    case SM_CYSCREEN: return Video().ScreenSize().cy;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

// No icons or images are loaded; both calls always give null.
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }

void* LoadImageA(HINSTANCE, LPCSTR, UINT, int, int, UINT) { return nullptr; }

