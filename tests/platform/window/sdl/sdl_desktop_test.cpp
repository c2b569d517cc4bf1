// The SDL back end behind the window layer, on SDL's dummy video driver: a
// desktop without a display, whose window surfaces can be read back.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "platform/window/message_box_loop.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_system.h"

namespace platform::sdl {
namespace {

using ::testing::ElementsAre;

class SdlDesktopTest : public testing::Test {
 protected:
  static constexpr const char* kClassName = "KvSdlTestWindow";

  // Before the first window: the window layer then picks the SDL back end,
  // and SDL its dummy drivers, whatever the environment says.
  static void SetUpTestSuite() {
    setenv("KV_PLATFORM", "sdl", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &Procedure;
    window_class.lpszClassName = kClassName;
    RegisterClassExA(&window_class);
  }

  void TearDown() override {
    for (HWND window : made_) DestroyWindow(window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    seen_.clear();
  }

  HWND Make(int x, int y, int width, int height) {
    HWND window = CreateWindowExA(0, kClassName, "sdl", WS_POPUP | WS_VISIBLE, x, y, width,
                                  height, nullptr, nullptr, nullptr, nullptr);
    if (window) made_.push_back(window);
    return window;
  }

  static SDL_Window* SdlWindowOf(HWND window) {
    return SDL_GetWindowFromID(detail::NativeIdOf(window));
  }

  // Dispatches what is queued, including what SDL reported meanwhile.
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  static std::vector<std::pair<WPARAM, LPARAM>> SizeMessages() {
    std::vector<std::pair<WPARAM, LPARAM>> sizes;
    for (const MSG& msg : seen_) {
      if (msg.message == WM_SIZE) sizes.emplace_back(msg.wParam, msg.lParam);
    }
    return sizes;
  }

  static LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    seen_.push_back(MSG{window, message, wparam, lparam, 0, {}});
    return DefWindowProcA(window, message, wparam, lparam);
  }

  static inline std::vector<MSG> seen_;
  std::vector<HWND> made_;
};

// 0x00RRGGBB of the window surface's pixel.
Uint32 SurfacePixel(SDL_Surface* surface, int x, int y) {
  Uint32 pixel = 0;
  std::memcpy(&pixel,
              static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

TEST_F(SdlDesktopTest, PresentedFramesReachTheWindowSurfaceConvertedAndClipped) {
  HWND window = Make(0, 0, 32, 16);
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(SdlWindowOf(window));
  ASSERT_NE(surface, nullptr);

  // 4 x 2 pixels of pure red, green, blue and white, in two layouts.
  const Uint32 xrgb[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                          0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const Uint16 rgb565[8] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFFF};
  // Only the high bits that a layout carries are compared: SDL widens
  // narrow channels in its own way.
  const struct {
    FrameView frame;
    int x;
    int y;
    Uint32 bits;
  } cases[] = {
      {{xrgb, 16, 4, 2, FramePixelFormat::kXrgb8888}, 3, 5, 0xFFFFFF},
      {{rgb565, 8, 4, 2, FramePixelFormat::kRgb565}, 20, 9, 0xF8FCF8},
      {{xrgb, 16, 4, 2, FramePixelFormat::kXrgb8888}, 30, 15, 0xFFFFFF},  // mostly outside
  };
  const Uint32 expected[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (const auto& c : cases) {
    ASSERT_TRUE(PresentWindowFrame(window, c.frame, c.x, c.y));
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 4; ++column) {
        if (c.x + column >= 32 || c.y + row >= 16) continue;
        EXPECT_EQ(SurfacePixel(surface, c.x + column, c.y + row) & c.bits, expected[column] & c.bits)
            << c.x << "," << c.y << " pixel " << column << "," << row;
      }
    }
  }
  EXPECT_EQ(SurfacePixel(surface, 2, 5), 0u) << "nothing drawn beside the frame";
}

TEST_F(SdlDesktopTest, KeysReportedBySdlArriveAsKeyMessages) {
  HWND window = Make(0, 0, 64, 48);
  ASSERT_NE(window, nullptr);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(SdlWindowOf(window));
  key.key.keysym.scancode = SDL_SCANCODE_A;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  MSG msg{};
  const DWORD start = timeGetTime();
  while (timeGetTime() - start < 2000) {
    if (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) break;
  }
  ASSERT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.wParam, WPARAM{'A'});
  EXPECT_EQ((msg.lParam >> 16) & 0xFF, 0x1E) << "the set-1 scan code";
}

// A thread waiting for messages waits in SDL's event queue; a message posted
// from another thread ends that wait at once instead of at its time limit.
TEST_F(SdlDesktopTest, APostFromAnotherThreadEndsTheWaitForEvents) {
  HWND window = Make(0, 0, 64, 48);
  ASSERT_NE(window, nullptr);
  Pump();
  DWORD posted_at = 0;
  std::thread poster([&] {
    Sleep(100);  // so that the main thread waits first
    posted_at = timeGetTime();
    PostMessageA(window, WM_USER + 5, 0, 0);
  });
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 5) {
  }
  const DWORD received_at = timeGetTime();
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
  EXPECT_LT(received_at - posted_at, 1000u) << "woken, not timed out";
}

// The same path as on the headless desktop: the back end reports the state
// with its rectangle (here the dummy display's), the window takes it.
TEST_F(SdlDesktopTest, MaximiseAndRestoreTakeTheReportedRectangles) {
  HWND window = Make(10, 20, 200, 100);
  ASSERT_NE(window, nullptr);
  Pump();
  seen_.clear();
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  ShowWindow(window, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window));
  RECT rect{};
  ASSERT_TRUE(GetClientRect(window, &rect));
  EXPECT_EQ(rect, (RECT{0, 0, usable.w, usable.h}));
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_MAXIMIZED, MAKELPARAM(usable.w, usable.h)}));

  seen_.clear();
  ShowWindow(window, SW_RESTORE);
  Pump();
  EXPECT_FALSE(IsZoomed(window));
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect, (RECT{10, 20, 210, 120}));
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_RESTORED, MAKELPARAM(200, 100)}));
}

// SDL echoes the size it was given; the window hears of its new size once.
TEST_F(SdlDesktopTest, ResizingSendsOneSizeMessageDespiteTheEcho) {
  HWND window = Make(0, 0, 64, 48);
  ASSERT_NE(window, nullptr);
  Pump();
  seen_.clear();
  ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER));
  Pump();
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_RESTORED, MAKELPARAM(100, 80)}));
  int width = 0, height = 0;
  SDL_GetWindowSize(SdlWindowOf(window), &width, &height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 80);
}

// The pointer over a window is where that window's motion events put it, on
// the desktop and in client coordinates, until it leaves the window; SDL's
// desktop-wide query (here the dummy driver's, which answers 0, 0) is only
// asked then.
TEST_F(SdlDesktopTest, ThePointerOverAWindowIsWhereItsMotionEventsPutIt) {
  HWND window = Make(100, 50, 200, 100);
  ASSERT_NE(window, nullptr);
  Pump();
  const Uint32 id = SDL_GetWindowID(SdlWindowOf(window));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  motion.motion.x = 10;
  motion.motion.y = 20;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  Pump();
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, 110);
  EXPECT_EQ(cursor.y, 70);
  ASSERT_TRUE(ScreenToClient(window, &cursor));
  EXPECT_EQ(cursor.x, 10);
  EXPECT_EQ(cursor.y, 20);

  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.windowID = id;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  ASSERT_EQ(SDL_PushEvent(&leave), 1);
  Pump();
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, 0);
  EXPECT_EQ(cursor.y, 0);
}

// A drag moves the window through SDL, which announces no move for a
// position it was given: the window must learn it from the drag itself, or
// client coordinates keep the old origin.
TEST_F(SdlDesktopTest, ADragByTheCaptionLeavesTheWindowWhereSdlHasIt) {
  HWND window = Make(10, 20, 200, 100);
  ASSERT_NE(window, nullptr);
  Pump();
  // As the drag's loop does while the button is held; on the dummy driver
  // no button is, so the drag itself ends at once.
  SDL_SetWindowPosition(SdlWindowOf(window), 70, 90);
  SendMessageA(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), 0);
  Pump();
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect, (RECT{70, 90, 270, 190}));
}

// While a box is up the keyboard is the box's, whichever window SDL reports
// the keys for: the box's owner (a window manager whose focus follows the
// pointer gives it the focus), or none (the focus left to the window under
// the pointer, which SDL does not follow).
TEST_F(SdlDesktopTest, KeysWhileABoxIsUpAnswerItWhicheverWindowTheyAreReportedFor) {
  HWND window = Make(0, 0, 64, 48);
  ASSERT_NE(window, nullptr);
  Pump();
  const struct {
    const char* reported_for;
    Uint32 id;
    std::vector<SDL_Scancode> keys;
    int answer;
  } cases[] = {
      {"the owner", SDL_GetWindowID(SdlWindowOf(window)), {SDL_SCANCODE_RETURN}, IDYES},
      {"no window", 0, {SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}, IDNO},
  };
  for (const auto& c : cases) {
    // Queued before the box is up: its loop is the first to read them.
    for (const SDL_Scancode code : c.keys) {
      for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.windowID = c.id;
        key.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
      }
    }
    // Keys lost would leave the box waiting: after a generous bound every
    // box answers its escape choice (Cancel) instead, for good.
    std::atomic<bool> answered{false};
    std::thread watchdog([&] {
      const DWORD start = timeGetTime();
      while (!answered && timeGetTime() - start < 30000) Sleep(10);
      if (!answered) detail::EndMessageBoxes();
    });
    const int answer = MessageBoxA(window, "text", "caption", MB_YESNOCANCEL);
    answered = true;
    watchdog.join();
    EXPECT_EQ(answer, c.answer) << "keys reported for " << c.reported_for;
  }
}

}  // namespace
}  // namespace platform::sdl
