// Opens a small application window and reads the keyboard through CKeyInput
// once per frame, printing "push 0xNN" (the DirectInput key code) for every
// key whose IsPush holds in that frame.
//   key_probe [--seconds N]     (default 10)
// Prints "acquired" once a frame reads, so that a script knows when to send
// keys. scripts/check_sdl_keys.sh drives it under Xvfb.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/user32.h"
#include "sdk/core/app_base.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/window.h"
#include "sdk/input/key_input.h"

namespace {

using namespace tamskGameSDK3rd;

// The application entry that lets CKeyInput find the probe's window.
class ProbeApp : public IAppBase {
 public:
  explicit ProbeApp(CWindow* window) : window_(window) {}
  bool IsThreadValid() override { return true; }
  void Close() override {}
  IWindow* GetWindow() override { return window_; }
  HWND GetHWnd() override { return window_->GetHWnd(); }
  HWND GetDialogWindow() override { return nullptr; }
  void SetDialogWindow(HWND) override {}
  int StartThread() override { return 0; }
  void RequestClose() override {}
  CIntervalCallbackList* GetIntervalCallbacks() override { return nullptr; }
  bool IsMainApp() override { return true; }
  void SetMainApp(bool) override {}
  CThread* GetThread() override { return nullptr; }

 private:
  CWindow* window_;
};

// False once the window has closed.
bool Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::atoi(argv[2]);

  CWindow window;
  WindowOption option;
  option.caption = "KeyProbe";
  option.class_name = "KvKeyProbe";
  option.width = 200;
  option.height = 100;
  option.style = WS_POPUP;
  if (window.Create(option, nullptr) != 0) return 2;
  ProbeApp app(&window);
  CAppManager::GetInstance()->Add(&app);
  int status = 0;
  {
    CKeyInput keys;
    if (keys.GetState() >= 3) status = 3;
    bool acquired = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (status == 0 && std::chrono::steady_clock::now() < end && Pump()) {
      if (keys.Input() == 0 && !acquired) {
        acquired = true;
        std::printf("acquired\n");
      }
      for (int code = 0; code < CKeyBuffer::kKeyCount; ++code) {
        if (keys.IsPush(code)) std::printf("push 0x%02X\n", code);
      }
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  CAppManager::GetInstance()->RemoveApp(&app);
  DestroyWindow(window.GetHWnd());
  return status;
}
