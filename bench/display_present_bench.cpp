// Presenting the 1024 x 768 back surface in a window through DirectDraw, as
// the display does every frame: the whole frame with one copy, and 20 small
// (32 x 32) dirty rectangles with one copy each. The back end in use is the
// one the window layer picks, so run it twice:
//   KV_PLATFORM=headless display_present_bench
//   SDL_VIDEODRIVER=dummy display_present_bench
// items_per_second counts presented pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com.h"
#include "platform/ddraw.h"
#include "platform/user32.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A visible 1024 x 768 window with a windowed DirectDraw primary clipped to
// it and a filled back surface.
class Presentation {
 public:
  Presentation() {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &DefWindowProcA;
    window_class.lpszClassName = "KvPresentBench";
    RegisterClassExA(&window_class);
    window_ = CreateWindowExA(0, "KvPresentBench", "present", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
    CoInitialize(nullptr);
    void* object = nullptr;
    CoCreateInstance(CLSID_DirectDraw, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectDraw, &object);
    draw_ = static_cast<IDirectDraw*>(object);
    draw_->Initialize(DDCREATE_EMULATIONONLY);
    draw_->SetCooperativeLevel(window_, DDSCL_NORMAL);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    draw_->CreateSurface(&desc, &primary_, nullptr);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = kWidth;
    desc.dwHeight = kHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    draw_->CreateSurface(&desc, &back_, nullptr);
    IDirectDrawClipper* clipper = nullptr;
    draw_->CreateClipper(0, &clipper, nullptr);
    clipper->SetHWnd(0, window_);
    primary_->SetClipper(clipper);
    clipper->Release();
    back_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    auto* pixels = static_cast<std::uint8_t*>(desc.lpSurface);
    for (int i = 0; i < desc.lPitch * kHeight; ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    back_->Unlock(nullptr);
  }
  ~Presentation() {
    back_->Release();
    primary_->Release();
    draw_->Release();
    DestroyWindow(window_);
    CoUninitialize();
  }

  // Presents `rect` of the back surface at the same place of the client area.
  void Present(RECT rect) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    RECT on_screen{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                   rect.bottom + origin.y};
    primary_->Blt(&on_screen, back_, &rect, DDBLT_WAIT, nullptr);
  }

 private:
  HWND window_ = nullptr;
  IDirectDraw* draw_ = nullptr;
  IDirectDrawSurface* primary_ = nullptr;
  IDirectDrawSurface* back_ = nullptr;
};

const char* BackEndLabel() {
  const char* platform = std::getenv("KV_PLATFORM");
  if (platform != nullptr && std::string_view(platform) == "headless") return "headless";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr ? driver : "sdl";
}

void FullFrame(benchmark::State& state) {
  Presentation presentation;
  for (auto _ : state) presentation.Present(RECT{0, 0, kWidth, kHeight});
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetLabel(BackEndLabel());
}
BENCHMARK(FullFrame)->Unit(benchmark::kMicrosecond);

void TwentyDirtyRectangles(benchmark::State& state) {
  Presentation presentation;
  constexpr int kSide = 32;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const int x = (i * 197) % (kWidth - kSide);
      const int y = (i * 131) % (kHeight - kSide);
      presentation.Present(RECT{x, y, x + kSide, y + kSide});
    }
  }
  state.SetItemsProcessed(state.iterations() * 20 * kSide * kSide);
  state.SetLabel(BackEndLabel());
}
BENCHMARK(TwentyDirtyRectangles)->Unit(benchmark::kMicrosecond);

}  // namespace
