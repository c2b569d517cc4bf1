/*
 * CAppBase runs an application on its own thread and keeps the application count with the app
 * manager from construction to destruction. StartThread creates the thread and waits until the
 * main routine runs or the run has ended. ThreadProc then calls OnPreCreate, GetWindowOption, the
 * window's Create and OnInit in order, registers the application and its hook with the manager,
 * and runs MainThread. Teardown calls OnExit, destroys the window, unregisters the hook and the
 * application, and stops the thread. A stop request goes through Close; for message-driven
 * applications Close also posts WM_CLOSE to the window.
 */
#include "sdk/core/application_base.h"

#include <thread>

#include "platform/user32.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/locked_counted_ptr.h"
#include "sdk/core/thread_manager.h"

namespace tamskGameSDK3rd {

CAppBase::CAppBase() { CAppManager::GetInstance()->IncrementAppCount(); }

CAppBase::~CAppBase() {
  CThread::StopThread();
  CAppManager::GetInstance()->DecrementAppCount();
}

LRESULT CAppBase::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      if (IsMainApp()) PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      // The qualified call reaches CThread's own stop request, not the Close override, so handling
      // WM_CLOSE posts no second WM_CLOSE.
      if (forced_close_ || OnClose() == 0) CThread::InvalidateThread();
      return 1;
    default:
      return 0;
  }
}

// IsThreadValid here is the interface half's, so each 20 ms turn also runs the interval callbacks
// and pumps messages.
void CAppBase::MainThread() {
  while (CAppInterfacePart::IsThreadValid()) CThread::Sleep(20);
}

int CAppBase::GetWindowOption(WindowOption& option) {
  option.caption = "TEST Application";
  option.class_name = "VOZIVEVIRIREZ";
  option.width = 640;
  option.height = 480;
  // The window is created hidden, because WS_VISIBLE is cleared from the default style.
  option.style = WindowOption::kDefaultStyle & ~WS_VISIBLE;
  return 0;
}

void CAppBase::ThreadProc() {
  // However the run ends, StartThread stops waiting for it.
  struct RunOver {
    std::atomic<bool>& flag;
    ~RunOver() { flag = true; }
  } run_over{run_over_};
  if (OnPreCreate() != 0) return;
  WindowOption option;
  if (GetWindowOption(option) != 0) return;
  if (window_.Create(option, nullptr) != 0) return;
  if (OnInit() != 0) return;
  CAppManager& manager = *CAppManager::GetInstance();
  // Registration happens only after OnInit succeeds, so the early returns above have nothing to
  // unregister.
  manager.Add(this);
  manager.AddHook(this);

  // StartThread's wait ends as soon as this flag is set.
  main_running_ = true;
  MainThread();
  main_running_ = false;
  OnExit();

  // The queued WM_DESTROY is handled here, before the hook and the application are removed from
  // the manager.
  PostMessageA(GetHWnd(), WM_DESTROY, 0, 0);
  PumpMessage(true);
  manager.RemoveHook(this);
  manager.RemoveApp(this);

  if (IsMainApp()) manager.EndMainApp();
  CThread::InvalidateThread();
}

bool CAppBase::PumpAndCheck() {
  interval_callbacks_.Run();
  // When the application is not message driven, every queued message is peeked without blocking;
  // otherwise the call waits for one.
  PumpMessage(!message_driven_);
  if (pause_while_minimized_ && window_.IsMinimized()) {
    while (PumpMessage(false) == 0 && window_.IsMinimized()) {
    }
  }
  return CThread::IsThreadValid();
}

void CAppBase::Route(MSG& msg) {
  // IsWindow guards against a stale dialog handle. With a dialog, the dialog gets the first try
  // and accelerators are skipped.
  const bool has_dialog = dialog_window_ && IsWindow(dialog_window_);
  if (has_dialog && IsDialogMessageA(dialog_window_, &msg)) return;
  if (!has_dialog && TranslateAcceleratorA(GetHWnd(), accelerators_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

int CAppBase::PumpMessage(bool peek_all) {
  MSG msg;
  if (peek_all) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) Route(msg);
    return 0;
  }
  const BOOL result = GetMessageA(&msg, nullptr, 0, 0);
  // GetMessageA gives -1 on failure, and then the message is not routed; 0 means WM_QUIT.
  if (result == -1) {
    Close();
    return -1;
  }
  Route(msg);
  return result;
}

void CAppBase::Close() {
  // The qualified call below avoids recursion, because the InvalidateThread override calls Close.
  if (message_driven_ && IsWindow(GetHWnd())) PostMessageA(GetHWnd(), WM_CLOSE, 0, 0);
  CThread::InvalidateThread();
}

void CAppBase::RequestClose() {
  // This flag makes the WM_CLOSE handler skip OnClose; nothing here clears it again.
  forced_close_ = true;
  SendMessageA(GetHWnd(), WM_CLOSE, 0, 0);
}

int CAppBase::StartThread() {
  // Both values are reset before the thread exists, so the wait below sees only this run's state.
  start_result_ = -1;
  run_over_ = false;
  if (CThread::CreateThread() != 0) return 1;
  // Also stop waiting when the run ends before the main routine begins (a
  // failing OnPreCreate, GetWindowOption, window or OnInit), or this would
  // wait for ever.
  while (!main_running_ && start_result_ < 0 && !run_over_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

int RunAppThread(CThread* thread) {
  locked_counted_ptr<CThread> holder(thread, true);
  CThreadManager::GetInstance()->RegisterMain(holder, locked_counted_ptr<CThread>());
  const int result = holder.Get()->CreateThread();
  // Release drops only this local reference; counted_ptr destroys the object only when its last
  // owning reference goes.
  holder.Release();
  return result;
}

}  // namespace tamskGameSDK3rd
