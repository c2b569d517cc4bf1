// Opens a small window and reads the keyboard through the DirectInput device
// once per frame, printing "push 0xNN" (the DirectInput key code) for every
// key that went down since the previous frame.
//   key_probe [--seconds N]     (default 10)
// Prints "acquired" once the device reads, so that a script knows when to
// send keys. scripts/check_sdl_keys.sh drives it under Xvfb.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/com.h"
#include "platform/dinput.h"
#include "platform/user32.h"

namespace {

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wparam, lparam);
}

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

  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &ProbeProcedure;
  window_class.lpszClassName = "KvKeyProbe";
  RegisterClassExA(&window_class);
  HWND window = CreateWindowExA(0, "KvKeyProbe", "KeyProbe", WS_POPUP | WS_VISIBLE, 100, 100, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return 2;
  SetFocus(window);

  CComHolder<IDirectInputA> input;
  IDirectInputDeviceA* device = nullptr;
  if (input.Create(CLSID_DirectInput, IID_IDirectInputA) ||
      FAILED(input.Get()->Initialize(nullptr, DIRECTINPUT_VERSION)) ||
      FAILED(input.Get()->CreateDevice(GUID_SysKeyboard, &device, nullptr)) ||
      FAILED(device->SetDataFormat(&c_dfDIKeyboard)) ||
      FAILED(device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) {
    return 3;
  }

  BYTE previous[256] = {};
  bool acquired = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end && Pump()) {
    if (!acquired && SUCCEEDED(device->Acquire())) {
      acquired = true;
      std::printf("acquired\n");
    }
    BYTE keys[256] = {};
    if (acquired && FAILED(device->GetDeviceState(sizeof keys, keys))) acquired = false;
    for (int code = 0; code < 256; ++code) {
      if ((keys[code] & 0x80) && !(previous[code] & 0x80)) std::printf("push 0x%02X\n", code);
    }
    std::fflush(stdout);
    std::memcpy(previous, keys, sizeof keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  device->Release();
  DestroyWindow(window);
  return 0;
}
