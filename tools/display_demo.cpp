// Shows a composed test picture in the game's 1024 x 768 window through the
// display: planes drawn with fills, a colour-keyed copy, a fade and a
// negation are composed on the back plane and presented at 30 frames per
// second, the whole frame once and then 20 small dirty rectangles a frame.
//   display_demo [--frames N] [--dump file.ppm]
// --frames closes the window after N frames; --dump writes the back plane
// as presented last (binary PPM) and prints the client area's screen origin,
// so that a screenshot can be compared with it pixel for pixel.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/user32.h"
#include "sdk/core/app_frame.h"
#include "sdk/core/frame_timer.h"
#include "sdk/draw/planes/fast_draw.h"
#include "tools/frame_window_app.h"

namespace {

using namespace tamskGameSDK3rd;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Settings {
  long frame_limit = -1;
  std::string dump;
};

void Fill(Draw::CPlaneBase& plane, std::uint32_t colour, const RECT& rect) {
  plane.SetFillColor(colour);
  plane.Clear(&rect);
}

// Quadrants, bands of grey, a keyed sprite in four places, a faded and a
// negated strip: every pixel is known and no two neighbouring areas match.
void Compose(Draw::CFastPlane& back, Draw::CFastPlane& sprite) {
  Fill(back, 0x00C03020, RECT{0, 0, 512, 384});
  Fill(back, 0x0020A040, RECT{512, 0, 1024, 384});
  Fill(back, 0x002040C0, RECT{0, 384, 512, 768});
  Fill(back, 0x00E0C020, RECT{512, 384, 1024, 768});
  for (int band = 0; band < 16; ++band) {
    const auto grey = static_cast<std::uint32_t>(band * 17);
    Fill(back, grey << 16 | grey << 8 | grey, RECT{band * 64, 700, band * 64 + 64, 740});
  }
  for (int i = 0; i < 4; ++i) {
    const POINT at{100 + i * 220, 150 + (i % 2) * 300};
    const Draw::BltInfo placement{&at, nullptr, nullptr, nullptr, Draw::BP_LEFT_TOP};
    back.Blt(Draw::BltCommand{Draw::BLT_COLORKEY, sprite.GetSurfaceInfo(), &placement, nullptr});
  }
  const RECT faded{0, 600, 1024, 640};
  back.Fade(128, &faded);
  const RECT strip{0, 640, 1024, 680};
  back.Negate(&strip);
}

class DemoFrame : public CAppFrame {
 public:
  explicit DemoFrame(const Settings& settings) : settings_(settings) {}

  void Main() override {
    SetMainApp(true);
    counted_ptr<Draw::CFastDraw> display;
    Draw::CreateFastDraw(display);
    if (display->SetDisplay(false, kWidth, kHeight, 32) != 0 ||
        display->GetSecondary()->GetDirectDrawSurface() == nullptr) {
      std::fprintf(stderr, "no display mode\n");
      return;
    }
    Draw::CFastPlane& back = *display->GetSecondary();
    Draw::CFastPlane sprite(display.Get());
    sprite.Create(120, 80, false);
    Fill(sprite, 0x00FF00FF, RECT{0, 0, 120, 80});
    Fill(sprite, 0x00FFFFFF, RECT{20, 20, 100, 60});
    sprite.SetColorKey(0x00FF00FF);
    Compose(back, sprite);

    CFrameTimer timer;
    timer.SetFPS(30);
    for (long frame = 0; IsThreadValid(); ++frame) {
      if (frame == settings_.frame_limit) {
        Finish(back);
        PostMessageA(GetApp()->GetHWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      if (!timer.IsSkip()) Present(*display, frame);
      timer.WaitFrame();
    }
  }

 private:
  // The first frames show the whole picture; later ones only a run of
  // small rectangles, which hold the same pixels.
  static void Present(Draw::CFastDraw& display, long frame) {
    if (frame < 3) {
      display.OnDraw(nullptr, false);
      return;
    }
    for (int i = 0; i < 20; ++i) {
      const int x = static_cast<int>((frame * 37 + i * 51) % (kWidth - 32));
      const int y = static_cast<int>((frame * 23 + i * 39) % (kHeight - 32));
      const RECT dirty{x, y, x + 32, y + 32};
      display.OnDraw(&dirty, false);
    }
  }

  void Finish(Draw::CFastPlane& back) {
    if (settings_.dump.empty()) return;
    POINT origin{0, 0};
    ClientToScreen(GetApp()->GetHWnd(), &origin);
    std::printf("client origin %d %d\n", origin.x, origin.y);
    std::fflush(stdout);
    std::FILE* file = std::fopen(settings_.dump.c_str(), "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
    const Draw::CSurfaceInfo* info = back.GetSurfaceInfo();
    for (int y = 0; y < kHeight; ++y) {
      const std::uint8_t* row = info->pixels + y * info->pitch;
      for (int x = 0; x < kWidth; ++x) {
        const std::uint8_t rgb[3] = {row[x * 4 + 2], row[x * 4 + 1], row[x * 4]};
        std::fwrite(rgb, 1, 3, file);
      }
    }
    std::fclose(file);
  }

  Settings settings_;
};

void DescribeWindow(WindowOption& option, const Settings&) {
  option.caption = "表示 デモ";
  option.class_name = "KVDISPLAYDEMO";
  option.width = kWidth;
  option.height = kHeight;
  option.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      settings.frame_limit = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
      settings.dump = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--dump file.ppm]\n", argv[0]);
      return 2;
    }
  }
  tools::RunFrameWindow<DemoFrame>(settings, DescribeWindow);
  return 0;
}
