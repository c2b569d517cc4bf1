/*
 * Builds a single Win32 window or modeless dialog for a CWindow object. It stores the object
 * pointer in the window's user data so the static procedures can route each message to the hook
 * list. Create registers the class once per class name and makes either a full-screen popup or a
 * framed window sized from the client size. Create and ApplyDisplayMode copy the process-wide
 * full-screen flag into full_screen_. SetSize and MarkDirty set dirty_ so the next
 * ApplyDisplayMode applies again.
 */
#include "sdk/core/window.h"

#include "platform/gdi32.h"
#include "platform/resources.h"
#include "sdk/core/app_initializer.h"
#include "sdk/core/error_log.h"
#include "sdk/core/ime_state_holder.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/sdk_globals.h"

namespace tamskGameSDK3rd {
namespace {

HINSTANCE Instance() {
  const CAppInitializer* initializer = CAppInitializer::GetInitializer();
  // Null when no initializer exists, and that null handle is passed on to every resource and
  // window call.
  return initializer ? initializer->GetInstanceHandle() : nullptr;
}

SIZE ScreenSize() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace

CWindow::~CWindow() { hooks_.Remove(this); }

LRESULT CWindow::OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      ::ShowWindow(window, SW_HIDE);
      break;
    case WM_SIZE:
      // Other size codes, such as maximizing, leave the flag unchanged.
      if (wparam == SIZE_RESTORED) minimized_ = false;
      if (wparam == SIZE_MINIMIZED) minimized_ = true;
      break;
    case WM_ACTIVATEAPP:
      // Only activation clears the flag; deactivation does not set it.
      if (wparam) minimized_ = false;
      break;
    case WM_NCDESTROY:
      // With the handle cleared, Move, Resize and ApplyDisplayMode stop at their null check.
      window_ = nullptr;
      break;
    default:
      break;
  }
  return 0;
}

SIZE CWindow::OuterSize(int width, int height) {
  RECT rect{0, 0, width, height};
  const DWORD style = option_.style;
  // A system-menu style counts a menu bar only when the class found a menu resource or the window
  // already has one. Otherwise the system-menu bit is dropped and the rect is adjusted without a
  // menu.
  if (style & WS_SYSMENU) {
    if (has_menu_ || (window_ && GetMenu(window_))) {
      AdjustWindowRect(&rect, style, TRUE);
    } else {
      AdjustWindowRect(&rect, style & ~WS_SYSMENU, FALSE);
    }
  } else {
    AdjustWindowRect(&rect, style, FALSE);
  }
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int CWindow::Create(const WindowOption& option, HWND parent) {
  // Held for the whole of Create, so that two threads never register a class
  // or create windows at once.
  CScopedLock guard(&WindowCreationLock());
  // This snapshot decides the window's mode until the next ApplyDisplayMode.
  full_screen_ = full_screen_process_;
  option_ = option;
  window_ = nullptr;

  const HINSTANCE instance = Instance();
  if (IsDialog()) {
    window_ = CreateDialogParamA(instance, option_.dialog_template, parent, &DialogProcedure,
                                 reinterpret_cast<LPARAM>(this));
  } else {
    const char* class_name = option_.class_name.c_str();
    WNDCLASSEXA existing{};
    if (!GetClassInfoExA(instance, class_name, &existing)) {
      // Set only when this call registers the class, so a later Create with the same class keeps
      // the earlier value.
      has_menu_ = FindResourceA(instance, "IDR_MENU", RT_MENU) != nullptr;
      WNDCLASSEXA window_class{};
      window_class.cbSize = sizeof(window_class);
      window_class.lpfnWndProc = &WindowProcedure;
      window_class.hInstance = instance;
      window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(107));
      window_class.hIconSm = static_cast<HICON>(LoadImageA(
          instance, MAKEINTRESOURCEA(107), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
          GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
      window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
      window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      window_class.lpszMenuName = "IDR_MENU";
      window_class.lpszClassName = class_name;
      // A failed registration returns before any window exists, leaving window_ null.
      if (!RegisterClassExA(&window_class)) {
        CErrorLog::GetInstance().Out(std::string("CWindow::CreateでRegisterClassEx失敗"));
        return 1;
      }
    }
    if (full_screen_) {
      const SIZE screen = ScreenSize();
      // Full screen ignores the option's size and style and makes a visible popup covering the
      // screen from 0,0.
      window_ = CreateWindowExA(0, class_name, option_.caption.c_str(), WS_POPUP | WS_VISIBLE, 0,
                                0, screen.cx, screen.cy, parent, nullptr, instance, nullptr);
    } else {
      const SIZE outer = OuterSize(option_.width, option_.height);
      const DWORD style = option_.style | (parent ? WS_CHILD : 0);
      window_ = CreateWindowExA(0, class_name, option_.caption.c_str(), style, CW_USEDEFAULT,
                                CW_USEDEFAULT, outer.cx, outer.cy, parent, nullptr, instance,
                                nullptr);
      // The window is hidden first and given the region without a redraw, so only the shaped
      // window is shown later.
      if (window_ && option_.GetRegion()) {
        ::ShowWindow(window_, SW_HIDE);
        // From here the region belongs to the system.
        ::SetWindowRgn(window_, option_.TakeRegion(), FALSE);
      }
    }
  }
  if (!window_) {
    CErrorLog::GetInstance().Out(std::string("CWindow::CreateでCreateWindowに失敗。"));
    return 1;
  }
  // From here WindowProcedure finds the object.
  SetWindowLongPtrA(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));

  const int width = option_.width;
  const int height = option_.height;
  // Both branches show the window only when width and height are both nonzero.
  if (full_screen_) {
    if (width && height) ::ShowWindow(window_, SW_SHOW);
  } else {
    if (width && height && option_.centre) {
      const SIZE screen = ScreenSize();
      // Centres by the client size, not the outer size: a 1920x1080 screen and a 640x480 client
      // give 640,300.
      Move((screen.cx - width) >> 1, (screen.cy - height) >> 1);
    }
    if (width && height) ::ShowWindow(window_, SW_SHOW);
  }
  SetFocus(window_);
  // No class here is a system control class, so the window is never
  // subclassed and unclaimed messages go to the default procedure.
  previous_procedure_ = nullptr;
  // The window's own hook is added last, after every early return, so a failed Create adds
  // nothing.
  hooks_.Add(this);
  return 0;
}

int CWindow::Move(int x, int y) {
  // A full-screen window keeps its place, and both skipped cases report success.
  if (!window_ || full_screen_) return 0;
  return SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER) ? 0 : 1;
}

int CWindow::SetWindowRgn(HRGN region) { return ::SetWindowRgn(window_, region, TRUE); }

void CWindow::ApplyDisplayMode() {
  // Nothing changes when the mode already matches and no size change is pending.
  if (full_screen_ == full_screen_process_ && !dirty_) return;
  full_screen_ = full_screen_process_;
  dirty_ = false;
  if (!window_) return;
  if (full_screen_) {
    SetWindowLongA(window_, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    SetMenu(window_, GetMenu(window_));
    ::ShowWindow(window_, SW_SHOW);
    IMEStateHolder::GetInstance()->Disable();
    return;
  }
  const SIZE screen = ScreenSize();
  const SIZE outer = OuterSize(option_.width, option_.height);
  // Positions by the client size, then sizes to the outer size. For example, a 1920x1080 screen
  // and an 800x600 client give position 560,240.
  SetWindowPos(window_, nullptr, (screen.cx - option_.width) / 2, (screen.cy - option_.height) / 2,
               outer.cx, outer.cy, SWP_NOZORDER);
  DWORD style = option_.style;
  // Keeps a minimized or maximized window in that state when the style is replaced.
  if (IsIconic(window_)) {
    style |= WS_MINIMIZE;
  } else if (IsZoomed(window_)) {
    style |= WS_MAXIMIZE;
  }
  SetWindowLongA(window_, GWL_STYLE, static_cast<LONG>(style));
  SetMenu(window_, GetMenu(window_));
  ::ShowWindow(window_, SW_SHOW);
  IMEStateHolder::GetInstance()->Enable();
}

int CWindow::Resize(int width, int height) {
  option_.width = width;
  option_.height = height;
  // The size is stored even when the window does not change, so a later OuterSize or
  // ApplyDisplayMode uses it.
  if (!window_ || full_screen_) return 0;
  if (width && height) ::ShowWindow(window_, SW_SHOW);
  const SIZE outer = OuterSize(width, height);
  return SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER) ? 0
                                                                                              : 1;
}

void CWindow::SetSize(int width, int height) {
  if (option_.width == width && option_.height == height) return;
  option_.width = width;
  option_.height = height;
  dirty_ = true;
}

void CWindow::SetCursorHidden(bool hidden) {
  if (cursor_hidden_ == hidden) return;
  cursor_hidden_ = hidden;
  if (hidden) {
    // Hiding forces the cursor off. Unhiding turns it back on only in a windowed process.
    ShowCursor(false);
  } else if (!full_screen_process_) {
    ShowCursor(true);
  }
}

void CWindow::ShowCursor(bool show) {
  const bool effective = cursor_hidden_ ? false : show;
  // Each ::ShowCursor call moves the system's display counter by one. Calling it only on a change
  // means this object never moves the counter twice the same way in a row.
  if (effective == cursor_shown_) return;
  cursor_shown_ = effective;
  ::ShowCursor(effective ? TRUE : FALSE);
}

bool CWindow::IsDialog() { return option_.dialog_template != nullptr; }

LRESULT CWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<CWindow*>(GetWindowLongPtrA(window, GWL_USERDATA));
  // Messages that arrive before the user data is set, such as WM_NCCREATE and WM_CREATE, get
  // default handling.
  if (!self) return DefWindowProcA(window, message, wparam, lparam);
  return self->hooks_.Dispatch(window, message, wparam, lparam, self->previous_procedure_);
}

INT_PTR CWindow::DialogProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<CWindow*>(GetWindowLongPtrA(window, GWL_USERDATA));
  // Before the user data is set only WM_INITDIALOG carries the window
  // object (as its creation parameter); the lParam of any earlier message,
  // such as WM_SETFONT, is something else.
  if (!self && message == WM_INITDIALOG) self = reinterpret_cast<CWindow*>(lparam);
  // Returning 0 tells the dialog manager the message was not handled.
  if (!self) return 0;
  return self->hooks_.DispatchDialog(window, message, wparam, lparam, self->previous_procedure_);
}

}  // namespace tamskGameSDK3rd
