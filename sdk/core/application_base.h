// CAppBase: an application that is at once a window-message hook, the
// application interface the SDK holds (IAppBase) and a CThread whose body
// creates the window, runs the application's main routine and tears
// everything down in a fixed order.
#pragma once

#include <atomic>

#include "sdk/core/app_base.h"
#include "sdk/core/interval_callback_list.h"
#include "sdk/core/thread.h"
#include "sdk/core/window.h"
#include "sdk/core/window_hook.h"
#include "sdk/core/window_option.h"

namespace tamskGameSDK3rd {

// IAppBase and CThread both name an IsThreadValid. These two halves keep
// them apart: the application's (which pumps messages) is PumpAndCheck,
// the thread's stays the plain stop test, and an unqualified call inside
// CAppBase does not compile.
class CAppInterfacePart : public IAppBase {
 public:
  bool IsThreadValid() final { return PumpAndCheck(); }

 protected:
  virtual bool PumpAndCheck() = 0;
};

class CAppThreadPart : public CThread {
 public:
  bool IsThreadValid() final { return CThread::IsThreadValid(); }
};

class CAppBase : public IWindowHook, public CAppInterfacePart, public CAppThreadPart {
 public:
  CAppBase();
  // Stops the thread while the application is still whole.
  ~CAppBase() override;

  // The application's hook, after the window's own: WM_DESTROY posts the
  // quit message for the main application; WM_CLOSE stops the thread
  // (unless OnClose keeps it) and is always claimed, so the default
  // procedure never destroys the window.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  // The application's main routine: by default it waits, 20 ms at a time,
  // until the application is asked to stop.
  virtual void MainThread();
  // Non-zero ends the run before the window exists.
  virtual int OnPreCreate() { return 0; }
  // Describes the window; non-zero ends the run without one.
  virtual int GetWindowOption(WindowOption& option);
  // Non-zero ends the run after the window exists.
  virtual int OnInit() { return 0; }
  virtual void OnExit() {}
  // Asked on WM_CLOSE when no close is forced: non-zero keeps running.
  virtual int OnClose() { return 0; }

  // IAppBase
  void Close() override;
  IWindow* GetWindow() override { return &window_; }
  HWND GetHWnd() override { return window_.GetHWnd(); }
  HWND GetDialogWindow() override { return dialog_window_; }
  void SetDialogWindow(HWND dialog) override { dialog_window_ = dialog; }
  // Starts the thread and waits until the main routine runs or the run has
  // ended; 1 when no thread could start.
  int StartThread() override;
  // Forces the close: sends WM_CLOSE to the window and waits for it.
  void RequestClose() override;
  CIntervalCallbackList* GetIntervalCallbacks() override { return &interval_callbacks_; }
  bool IsMainApp() override { return main_app_; }
  void SetMainApp(bool main_app) override { main_app_ = main_app; }
  CThread* GetThread() override { return this; }

  // CThread: the run, and the stop request (which is Close).
  void ThreadProc() override;
  void InvalidateThread() override { Close(); }

  // Handles the thread's messages: all that are queued (peek_all), or one,
  // waiting for it (then 0 for WM_QUIT, -1 after a failed read).
  int PumpMessage(bool peek_all);

 protected:
  // Runs the interval callbacks, pumps the messages and tests the stop
  // request; the frame loop calls it once per frame.
  bool PumpAndCheck() override;

 private:
  void Route(MSG& msg);

  HWND dialog_window_ = nullptr;
  CWindow window_;
  std::atomic<bool> main_running_{false};
  bool pause_while_minimized_ = false;
  bool forced_close_ = false;
  bool message_driven_ = false;
  HACCEL accelerators_ = nullptr;
  CIntervalCallbackList interval_callbacks_;
  std::atomic<bool> main_app_{false};
  std::atomic<int> start_result_{0};
  std::atomic<bool> run_over_{false};  // ThreadProc has returned
};

// Hands the thread object to the thread manager (which then owns it and
// deletes it when the program ends) and starts it: 0 once it runs, -1 when
// it could not start.
int RunAppThread(CThread* thread);

}  // namespace tamskGameSDK3rd
