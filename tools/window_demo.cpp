// Opens the game's 1024 x 768 borderless window, draws a moving picture at
// a fixed frame rate and exits with 0 when the window is closed.
//   window_demo [--frames N] [--round]
// --frames ends the run after N frames (closing the window as a user would);
// --round gives the window the round-rectangle shape of the game's dialogs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gdi32.h"
#include "platform/user32.h"
#include "platform/window_frame.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFramesPerSecond = 30;

LRESULT DemoProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wparam, lparam);
}

void Draw(std::vector<std::uint32_t>& pixels, int frame) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t red = (x + frame * 4) & 0xFF;
      const std::uint32_t green = (y + frame * 2) & 0xFF;
      const bool stripe = ((x + y + frame * 8) / 64) % 2 == 0;
      pixels[y * kWidth + x] = (red << 16) | (green << 8) | (stripe ? 0x60 : 0xC0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  long frame_limit = -1;
  bool round = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frame_limit = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--round") == 0) {
      round = true;
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--round]\n", argv[0]);
      return 2;
    }
  }

  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = DemoProcedure;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.lpszClassName = "KvWindowDemo";
  if (!RegisterClassExA(&window_class)) return 1;
  HWND window = CreateWindowExA(0, "KvWindowDemo", "ウィンドウ デモ", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr,
                                nullptr, nullptr);
  if (!window) return 1;
  if (round) SetWindowRgn(window, CreateRoundRectRgn(120, 120, 904, 648, 64, 64), FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(window);

  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  const auto period = std::chrono::microseconds(1000000 / kFramesPerSecond);
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0;; ++frame) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        std::printf("closed after %ld frames\n", frame);
        return static_cast<int>(msg.wParam);
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (frame == frame_limit) PostMessageA(window, WM_CLOSE, 0, 0);
    Draw(pixels, static_cast<int>(frame));
    platform::PresentWindowFrame(window, {pixels.data(), kWidth * 4, kWidth, kHeight,
                                platform::FramePixelFormat::kXrgb8888});
    next += period;
    std::this_thread::sleep_until(next);
  }
}
