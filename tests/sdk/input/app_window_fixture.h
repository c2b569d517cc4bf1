// A headless window of this thread's application, so that input objects
// find their window through the application registry; plus helpers to give
// and take the focus and to deliver what the desktop sends.
#pragma once

#include <gtest/gtest.h>

#include "tests/platform/headless_backends.h"
#include "platform/user32.h"
#include "sdk/core/app_base.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/window.h"

namespace tamskGameSDK3rd::testing {

class WindowApp : public IAppBase {
 public:
  explicit WindowApp(CWindow* window) : window_(window) {}
  bool IsThreadValid() override { return true; }
  void Close() override {}
  IWindow* GetWindow() override { return window_; }
  HWND GetHWnd() override { return window_->GetHWnd(); }
  HWND GetDialogWindow() override { return nullptr; }
  void SetDialogWindow(HWND) override {}
  int StartThread() override { return 0; }
  void RequestClose() override {}
  CIntervalCallbackList* GetIntervalCallbacks() override { return nullptr; }
  bool IsMainApp() override { return false; }
  void SetMainApp(bool) override {}
  CThread* GetThread() override { return nullptr; }

 private:
  CWindow* window_;
};

class AppWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = &platform::headless::Activate();
    desktop_->Reset();
    desktop_->SetScreenSize(1920, 1080);
    window_.SetFullScreen(false);
    WindowOption option;
    option.class_name = "KvInputTest";
    option.width = 320;
    option.height = 240;
    option.style = WS_POPUP;
    ASSERT_EQ(window_.Create(option, nullptr), 0);
    CAppManager::GetInstance()->Add(&app_);
    SetFocus(false);
  }

  void TearDown() override {
    SetFocus(false);  // also lets every key go
    CAppManager::GetInstance()->RemoveApp(&app_);
    window_.SetFullScreen(false);
    DestroyWindow(window_.GetHWnd());
    Pump();
  }

  HWND hwnd() { return window_.GetHWnd(); }

  // The screen position of the client area's origin.
  POINT Origin() {
    POINT origin{0, 0};
    ClientToScreen(hwnd(), &origin);
    return origin;
  }

  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  void SetFocus(bool gained) {
    platform::NativeEvent event;
    event.kind = gained ? platform::NativeEvent::Kind::kFocusGained
                        : platform::NativeEvent::Kind::kFocusLost;
    desktop_->Inject(hwnd(), event);
    Pump();
  }

  platform::headless::HeadlessVideo* desktop_ = nullptr;
  CWindow window_;
  WindowApp app_{&window_};
};

}  // namespace tamskGameSDK3rd::testing
