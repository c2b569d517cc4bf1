// The application's one top-level window: class registration, creation from
// a WindowOption, full-screen and windowed presentation, size, position,
// shape and cursor. The window never handles a message itself: every message
// goes through its hook list, whose first hook is the window's own.
#pragma once

#include <atomic>

#include "platform/user32.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/window_hook.h"
#include "sdk/core/window_hook_list.h"
#include "sdk/core/window_option.h"

namespace tamskGameSDK3rd {

class IWindow {
 public:
  virtual int Create(const WindowOption& option, HWND parent) = 0;
  virtual HWND GetHWnd() = 0;
  virtual int Move(int x, int y) = 0;
  virtual int SetWindowRgn(HRGN region) = 0;
  virtual void ApplyDisplayMode() = 0;
  virtual int Resize(int width, int height) = 0;
  virtual void SetSize(int width, int height) = 0;
  virtual void SetCursorHidden(bool hidden) = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual bool IsCursorShown() = 0;
  virtual WindowOption* GetOption() = 0;
  virtual bool IsMinimized() = 0;
  virtual CWindowHookList* GetHookList() = 0;
  virtual void ClearHooks() = 0;
  virtual void MarkDirty(int ignored) = 0;
  virtual void SetFullScreen(bool full_screen) = 0;
  virtual bool IsDialog() = 0;
  virtual ~IWindow() = default;
};

class CWindow : public IWindowHook, public IWindow {
 public:
  CWindow() = default;
  // Takes the window's own hook out of the list. The system window is left
  // to end with the thread that made it, and its region with it.
  ~CWindow() override;
  CWindow(const CWindow&) = delete;
  CWindow& operator=(const CWindow&) = delete;

  // The window's own hook: follows WM_SIZE and activation for IsMinimized,
  // hides the window on WM_DESTROY and forgets its handle on WM_NCDESTROY.
  // Claims nothing.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // 0 with a window, 1 when the class or the window could not be made.
  int Create(const WindowOption& option, HWND parent) override;
  HWND GetHWnd() override { return window_; }
  // Windowed only; 1 only when the system refuses.
  int Move(int x, int y) override;
  // The window takes the region over.
  int SetWindowRgn(HRGN region) override;
  // Brings the window in line with the process-wide full-screen flag.
  void ApplyDisplayMode() override;
  // Stores the client size; windowed, resizes the window to it.
  int Resize(int width, int height) override;
  // Stores the client size for the next ApplyDisplayMode only.
  void SetSize(int width, int height) override;
  void SetCursorHidden(bool hidden) override;
  // Moves the system's cursor counter by one per change, never more.
  void ShowCursor(bool show) override;
  bool IsCursorShown() override { return cursor_shown_; }
  WindowOption* GetOption() override { return &option_; }
  bool IsMinimized() override { return minimized_; }
  CWindowHookList* GetHookList() override { return &hooks_; }
  void ClearHooks() override { hooks_.Clear(); }
  void MarkDirty(int) override { dirty_ = true; }
  void SetFullScreen(bool full_screen) override { full_screen_process_ = full_screen; }
  bool IsDialog() override;

  // The process-wide full-screen flag.
  static bool IsFullScreenProcess() { return full_screen_process_; }

  // The procedures the system calls for the window class and for dialogs.
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static INT_PTR DialogProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // The outer size of a window whose client area is width x height.
  SIZE OuterSize(int width, int height);

  int background_ = 1;  // the class background is the black stock brush
  HWND window_ = nullptr;
  bool full_screen_ = false;  // the process-wide flag as of the last Create or ApplyDisplayMode
  WindowOption option_;
  CWindowHookList hooks_;
  bool cursor_shown_ = true;
  bool cursor_hidden_ = false;
  bool has_menu_ = false;
  bool dirty_ = false;
  WNDPROC previous_procedure_ = nullptr;
  bool minimized_ = false;

  static inline std::atomic<bool> full_screen_process_{false};
};

}  // namespace tamskGameSDK3rd
