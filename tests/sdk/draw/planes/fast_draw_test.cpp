/*
 * Drives CFastDraw through the display fixture: its thread registration, mode changes under
 * refusing device switches, presenting the back plane, paint coalescing, minimise and
 * reactivation, the cursor, and messages that reach the shutdown callback. The static paint and
 * shutdown callbacks and the cursor are process-wide, so SetUp and TearDown reset them around each
 * test. Tests drain the platform's presentation log before the step they measure, then count what
 * that step added.
 */
#include "sdk/draw/planes/fast_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/draw/planes/display_fixture.h"

namespace tamskGameSDK3rd::testing {
namespace {

using Draw::CFastDraw;
using platform::display::DeviceSwitches;

// Counter bumped by Count, which serves as either the paint or the shutdown callback; each test
// resets it.
int calls = 0;
void Count() { ++calls; }

class FastDraw : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    calls = 0;
    CFastDraw::paintCallback = nullptr;
    CFastDraw::shutdownCallback = nullptr;
    CFastDraw::cursor = nullptr;
  }
  void TearDown() override {
    CFastDraw::paintCallback = nullptr;
    CFastDraw::shutdownCallback = nullptr;
    DisplayFixture::TearDown();
  }

  // Calls OnMessage directly with lParam 0. Display() first makes a shown display if none exists.
  LRESULT Send(UINT message, WPARAM wparam = 0) {
    return Display().OnMessage(hwnd(), message, wparam, 0);
  }
  // The secondary plane has a DirectDraw surface only after a mode has been set up.
  static bool HasBack(CFastDraw& display) {
    return display.GetSecondary()->GetDirectDrawSurface() != nullptr;
  }
  // Takes the log, which empties it, and returns how many presentations it held.
  int Presentations() { return static_cast<int>(platform::display::TakePresentations().size()); }
};

// The plane is dropped before the holder, so it never outlives its display. Resetting the holder
// removes the thread registration.
TEST_F(FastDraw, StartsWithTheWindowSizeAndRegistersForTheThread) {
  counted_ptr<CFastDraw> holder;
  Draw::CreateFastDraw(holder);
  EXPECT_EQ(Draw::GetThreadDisplay(), holder.Get());
  ASSERT_NE(Draw::GetThreadPlaneFactory(), nullptr);
  std::unique_ptr<Draw::CFastPlane> plane(Draw::GetThreadPlaneFactory()->Create());
  bool full = true;
  int w = 0, h = 0, bits = 0;
  holder->GetDisplayMode(&full, &w, &h, &bits);
  EXPECT_FALSE(full);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(bits, 16);
  // Windowed requests keep the window's 320 width and 16 bits, here after asking for 24 and then
  // for 0.
  EXPECT_EQ(holder->SetDisplay(false, 0, 0, 24), 0);
  EXPECT_EQ(holder->SetDisplay(false, 0, 0, 0), 0);
  holder->GetDisplayMode(&full, &w, &h, &bits);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(plane->Create(8, 8, false), 0);  // bound to the display through the factory
  plane.reset();
  holder = counted_ptr<CFastDraw>();
  EXPECT_EQ(Draw::GetThreadDisplay(), nullptr);
}

// `status` is GetDirectDrawStatus right after construction and `answer` is ChangeDisplay's return.
// For example, "no mode" refuses both full screen and windowed, answers 2 and leaves no back
// surface.
TEST_F(FastDraw, ModeChangesFollowWhatTheDeviceAllows) {
  struct Case {
    const char* name;
    DeviceSwitches switches;
    bool tryFullScreen;
    int status, answer;
    bool fullScreen, shown;
  };
  const Case cases[] = {
      {"windowed", {}, false, 0, 0, false, true},
      {"full screen", {}, true, 0, 0, true, true},
      {"full screen refused", {.refuse_full_screen = true}, true, 0, 0, false, true},
      {"no mode", {.refuse_full_screen = true, .refuse_windowed = true}, true, 0, 2, false, false},
      {"default driver", {.refuse_emulation_only = true}, false, 3, 0, false, true},
      {"no driver", {.refuse_emulation_only = true, .refuse_default_driver = true}, false, 4, 1,
       false, false},
      {"no DirectDraw", {.refuse_creation = true}, false, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::display::SetDeviceSwitches(c.switches);
    CFastDraw display;
    EXPECT_EQ(display.GetDirectDrawStatus(), c.status);
    EXPECT_EQ(display.ChangeDisplay(c.tryFullScreen), c.answer);
    EXPECT_EQ(display.IsFullScreen(), c.fullScreen);
    EXPECT_EQ(HasBack(display), c.shown);
    // Resets the window, because the full-screen case leaves it full screen for the next case.
    window_.SetFullScreen(false);
  }
}

// The display has no mode yet. The refused primary reaches the memory exit, which the fixture
// turns into MemoryExit.
TEST_F(FastDraw, ARefusedPrimaryEndsTheGame) {
  CFastDraw& display = Display(false);
  platform::display::SetDeviceSwitches({.refuse_primary = true});
  EXPECT_THROW(display.ChangeDisplay(false), MemoryExit);
}

TEST_F(FastDraw, PresentsTheComposedBackPlaneInTheWindow) {
  Draw::CFastPlane* back = Display().GetSecondary();
  const std::uint32_t colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row. i = 3 covers x 160..319 and y 120..239, so (200,
    // 200) is white.
    const RECT quarter{(i % 2) * 160, (i / 2) * 120, (i % 2) * 160 + 160, (i / 2) * 120 + 120};
    back->SetFillColor(colours[i]);
    back->Clear(&quarter);
  }
  Presentations();
  Display().OnDraw(nullptr, false);
  auto view = desktop_->View(hwnd());
  ASSERT_TRUE(view.has_value());
  ASSERT_EQ(view->frame_width, 320);
  const Draw::CSurfaceInfo* info = back->GetSurfaceInfo();
  for (int y = 0; y < 240; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(info->pixels + y * info->pitch);
    for (int x = 0; x < 320; ++x) ASSERT_EQ(view->PixelAt(x, y), row[x]) << x << "," << y;
  }
  EXPECT_EQ(view->PixelAt(200, 200), 0x00FFFFFFu);

  const RECT dirty{10, 20, 30, 25};
  Display().OnDraw(&dirty, false);
  auto presented = platform::display::TakePresentations();
  // Two entries: the full draw above, which was not drained, and the dirty-rectangle draw, which
  // in a window does not use the fast copy.
  ASSERT_EQ(presented.size(), 2u);
  EXPECT_EQ(presented[1].client_rect.left, 10);
  EXPECT_EQ(presented[1].client_rect.bottom, 25);
  EXPECT_FALSE(presented[1].fast);
}

TEST_F(FastDraw, FullScreenPresentsWithTheFastCopy) {
  CFastDraw& display = Display(false);
  ASSERT_EQ(display.SetDisplay(true, 0, 0, 32), 0);
  ASSERT_TRUE(display.IsFullScreen());
  Presentations();
  display.OnDraw(nullptr, false);
  auto presented = platform::display::TakePresentations();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_TRUE(presented[0].fast);
}

// After a mouse move, the first WM_PAINT presents and calls paintCallback. The second one in a row
// does neither.
TEST_F(FastDraw, ConsecutivePaintsPresentOnce) {
  Display();
  CFastDraw::paintCallback = &Count;
  Send(WM_MOUSEMOVE);
  Presentations();
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(Presentations(), 1);
  EXPECT_EQ(calls, 1);
  Send(WM_MOUSEMOVE);
  Send(WM_PAINT);
  EXPECT_EQ(Presentations(), 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(FastDraw, NothingIsPresentedWhileMinimisedOrRightAfterReactivation) {
  CFastDraw& display = Display();
  Presentations();
  platform::NativeEvent minimised;
  minimised.kind = platform::NativeEvent::Kind::kMinimized;
  desktop_->Inject(hwnd(), minimised);
  Pump();
  display.OnDraw(nullptr, false);
  EXPECT_EQ(Presentations(), 0);
  platform::NativeEvent restored;
  restored.kind = platform::NativeEvent::Kind::kRestored;
  desktop_->Inject(hwnd(), restored);
  Pump();
  // Drains the repaint that restoring the window causes by itself, so only OnDraw's presentation
  // is counted.
  Presentations();  // the window's own repaint
  display.OnDraw(nullptr, false);
  EXPECT_EQ(Presentations(), 1);

  // Another program took the surfaces: the first draw after reactivation
  // rebuilds them instead of presenting, the next one presents.
  platform::display::LoseAllSurfaces();
  EXPECT_EQ(Send(WM_ACTIVATEAPP, 1), 0);
  display.OnDraw(nullptr, false);
  EXPECT_EQ(Presentations(), 0);
  EXPECT_EQ(display.GetPrimary()->GetDirectDrawSurface()->IsLost(), DD_OK);
  display.OnDraw(nullptr, false);
  EXPECT_EQ(Presentations(), 1);
}

// A null cursor sets the arrow on the first WM_SETCURSOR only; later hand cursors stay. A non-null
// cursor is applied.
TEST_F(FastDraw, ANullCursorShowsTheArrowOnce) {
  Display();
  CFastDraw::cursor = nullptr;
  SetCursor(LoadCursorA(nullptr, IDC_HAND));
  EXPECT_EQ(Send(WM_SETCURSOR), 1);
  EXPECT_EQ(desktop_->Cursor(), platform::CursorShape::kArrow);
  SetCursor(LoadCursorA(nullptr, IDC_HAND));
  EXPECT_EQ(Send(WM_SETCURSOR), 1);
  EXPECT_EQ(desktop_->Cursor(), platform::CursorShape::kHand);  // not set again
  CFastDraw::cursor = LoadCursorA(nullptr, IDC_WAIT);
  EXPECT_EQ(Send(WM_SETCURSOR), 1);
  EXPECT_EQ(desktop_->Cursor(), platform::CursorShape::kWait);
}

TEST_F(FastDraw, SessionPowerAndMemoryMessagesCallTheShutdownCallback) {
  Display();
  CFastDraw::shutdownCallback = &Count;
  struct Case {
    UINT message;
    WPARAM wparam;
    LRESULT answer;
    int calls;
  };
  // Worked cases: a power broadcast with wparam 4 calls the callback and 7 does not. The
  // screensave command answers 1 without calling it.
  const Case cases[] = {
      {WM_QUERYENDSESSION, 0, 1, 1}, {WM_USERCHANGED, 0, 1, 1},   {WM_POWERBROADCAST, 4, 0, 1},
      {WM_POWERBROADCAST, 7, 0, 0},  {WM_SYSCOMMAND, SC_SCREENSAVE, 1, 0},
      {WM_SYSCOMMAND, SC_CLOSE, 0, 0}, {WM_PALETTECHANGED, 0, 0, 0},
  };
  for (const Case& c : cases) {
    calls = 0;
    EXPECT_EQ(Send(c.message, c.wparam), c.answer) << c.message;
    EXPECT_EQ(calls, c.calls) << c.message;
  }
  calls = 0;
  // Low memory answers 1, calls the callback and shows exactly one top-most, system-modal message
  // box.
  EXPECT_EQ(Send(WM_COMPACTING), 1);
  EXPECT_EQ(calls, 1);
  auto boxes = desktop_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, reinterpret_cast<const char*>(u8"続行不能"));
  EXPECT_EQ(boxes[0].type, MB_TOPMOST | MB_SYSTEMMODAL);
}

}  // namespace
}  // namespace tamskGameSDK3rd::testing
