// Opens the game's 1024 x 768 borderless window through the SDK's
// application frame, draws a moving picture at 30 frames per second and
// exits with 0 when the window is closed.
//   window_demo [--frames N] [--round]
// --frames closes the window after N frames, as a user would; --round gives
// the window the round-rectangle shape of the game's dialogs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi32.h"
#include "platform/window/window_frame.h"
#include "sdk/core/app_frame.h"
#include "sdk/core/frame_timer.h"
#include "tools/frame_window_app.h"

namespace {

using namespace tamskGameSDK3rd;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Settings {
  long frame_limit = -1;
  bool round = false;
};

class DemoFrame : public CAppFrame {
 public:
  explicit DemoFrame(const Settings& settings) : settings_(settings) {}

  void Main() override {
    SetMainApp(true);
    CFrameTimer timer;
    timer.SetFPS(30);
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (long frame = 0; IsThreadValid(); ++frame) {
      if (frame == settings_.frame_limit) PostMessageA(GetApp()->GetHWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      if (!timer.IsSkip()) {
        Draw(pixels, static_cast<int>(frame));
        platform::PresentWindowFrame(GetApp()->GetHWnd(),
                                     {pixels.data(), kWidth * 4, kWidth, kHeight,
                                      platform::FramePixelFormat::kXrgb8888});
      }
      timer.WaitFrame();
      frames_ = frame + 1;
    }
    std::printf("closed after %ld frames, %u frames per second\n", frames_, timer.GetRealFPS());
  }

 private:
  static void Draw(std::vector<std::uint32_t>& pixels, int frame) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t red = (x + frame * 4) & 0xFF;
        const std::uint32_t green = (y + frame * 2) & 0xFF;
        const bool stripe = ((x + y + frame * 8) / 64) % 2 == 0;
        pixels[y * kWidth + x] = (red << 16) | (green << 8) | (stripe ? 0x60 : 0xC0);
      }
    }
  }

  Settings settings_;
  long frames_ = 0;
};

void DescribeWindow(WindowOption& option, const Settings& settings) {
  option.caption = "ウィンドウ デモ";
  option.class_name = "KVWINDOWDEMO";
  option.width = kWidth;
  option.height = kHeight;
  option.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  if (settings.round) option.SetRegion(CreateRoundRectRgn(120, 120, 904, 648, 64, 64));
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      settings.frame_limit = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--round") == 0) {
      settings.round = true;
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--round]\n", argv[0]);
      return 2;
    }
  }
  tools::RunFrameWindow<DemoFrame>(settings, DescribeWindow);
  return 0;
}
