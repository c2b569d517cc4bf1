/*
 * Runs CWindow on a headless desktop with a 1920 by 1080 screen. Create registers the class, then
 * makes, centres, shows and focuses the window. Messages then go through the window's hook list to
 * the default procedure. The tests cover a failed create and how the window keeps track of being
 * minimised, the cursor counter, full screen and its region. They also check that DialogProcedure
 * finds its CWindow only from WM_INITDIALOG.
 */
#include "sdk/core/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi32.h"
#include "tests/platform/headless_backends.h"
#include "sdk/core/error_log.h"
#include "sdk/core/ime_state_holder.h"
#include "tests/sdk/core/error_log_capture.h"

namespace tamskGameSDK3rd {
namespace {

// Claims, by answering 1, only its one message; for every other message it answers 0, so the next
// hook or the default procedure handles it.
class ClaimingHook : public IWindowHook {
 public:
  explicit ClaimingHook(UINT claimed) : claimed_(claimed) {}
  LRESULT OnMessage(HWND, UINT message, WPARAM, LPARAM) override {
    return message == claimed_ ? 1 : 0;
  }

 private:
  UINT claimed_;
};

// The system's cursor display counter, read without changing it.
int CursorCounter() {
  ::ShowCursor(TRUE);
  // ShowCursor answers the new counter, so lowering it again gives the value the counter had
  // before the raise.
  return ::ShowCursor(FALSE);
}

class WindowTest : public ::testing::Test {
 protected:
  // The shared headless desktop is reset for each test, so screen size and window state don't
  // carry over from one test to the next.
  void SetUp() override {
    desktop_ = &platform::headless::Activate();
    desktop_->Reset();
    desktop_->SetScreenSize(1920, 1080);
    window_.SetFullScreen(false);
    option_.class_name = "KvWindowTest";
    option_.width = 300;
    option_.height = 200;
    option_.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  }
  void TearDown() override {
    window_.SetFullScreen(false);
    // The window may already be gone, destroyed by a test, and after WM_NCDESTROY GetHWnd is null.
    if (window_.GetHWnd()) DestroyWindow(window_.GetHWnd());
  }

  RECT Bounds() {
    RECT bounds{};
    GetWindowRect(window_.GetHWnd(), &bounds);
    return bounds;
  }

  platform::headless::HeadlessVideo* desktop_ = nullptr;
  WindowOption option_;
  CWindow window_;
};

TEST_F(WindowTest, CreateRegistersTheClassAndShowsTheWindowCentred) {
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  const HWND hwnd = window_.GetHWnd();
  // Centred: left is (1920 - 300) / 2 = 810 and top is (1080 - 200) / 2 = 440, so right is 1110
  // and bottom 640.
  EXPECT_EQ(Bounds(), (RECT{810, 440, 1110, 640}));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetFocus(), hwnd);
  // The window's user data holds the address of its CWindow.
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&window_));
  WNDCLASSEXA info{};
  ASSERT_TRUE(GetClassInfoExA(nullptr, "KvWindowTest", &info));
  EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(info.hbrBackground, GetStockObject(BLACK_BRUSH));

  CWindow second;
  ASSERT_EQ(second.Create(option_, nullptr), 0) << "a registered class is used again";
  DestroyWindow(second.GetHWnd());
}

TEST_F(WindowTest, WidthZeroNeverShowsTheWindow) {
  option_.width = 0;
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  EXPECT_FALSE(IsWindowVisible(window_.GetHWnd()));
}

TEST_F(WindowTest, FailuresAreLoggedWithTheirTexts) {
  testing::ErrorLogCapture log;
  option_.class_name = "";  // no class can have an empty name
  EXPECT_EQ(window_.Create(option_, nullptr), 1);
  EXPECT_EQ(window_.GetHWnd(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  // Exactly one line, naming RegisterClassEx as the step of Create that failed.
  EXPECT_EQ(log.lines()[0], "CWindow::CreateでRegisterClassEx失敗");
}

TEST_F(WindowTest, UnclaimedMessagesReachTheDefaultProcedure) {
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  const HWND hwnd = window_.GetHWnd();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd)) << "default processing destroyed it";
  EXPECT_EQ(window_.GetHWnd(), nullptr) << "the own hook saw WM_NCDESTROY";
}

TEST_F(WindowTest, OwnHookFollowsMinimisingEvenWhenALaterHookClaimsIt) {
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  ClaimingHook claims_size(WM_SIZE);
  window_.GetHookList()->Add(&claims_size);
  // Minimising sends WM_SIZE; the own hook still records it even though claims_size answers it.
  ShowWindow(window_.GetHWnd(), SW_MINIMIZE);
  EXPECT_TRUE(window_.IsMinimized());
  // Activation with wParam TRUE clears the minimised state.
  SendMessageA(window_.GetHWnd(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_FALSE(window_.IsMinimized());
  window_.GetHookList()->Remove(&claims_size);
}

TEST_F(WindowTest, CursorCounterMovesOncePerChange) {
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  const int before = CursorCounter();
  window_.ShowCursor(false);
  // The second hide changes nothing, so the counter drops by one.
  window_.ShowCursor(false);
  EXPECT_EQ(CursorCounter(), before - 1);
  EXPECT_FALSE(window_.IsCursorShown());

  window_.ShowCursor(true);
  // Hiding lowers the counter and the following ShowCursor(true) leaves it down: the counter stays
  // at before - 1.
  window_.SetCursorHidden(true);
  window_.ShowCursor(true);
  EXPECT_FALSE(window_.IsCursorShown()) << "hidden stays hidden";
  EXPECT_EQ(CursorCounter(), before - 1);
  // Ending the hiding brings the counter back, since the last request was to show the cursor.
  window_.SetCursorHidden(false);
  EXPECT_EQ(CursorCounter(), before);
}

TEST_F(WindowTest, FullScreenIgnoresMoveAndResizeUntilWindowedAgain) {
  window_.SetFullScreen(true);
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  EXPECT_EQ(Bounds(), (RECT{0, 0, 1920, 1080}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_.GetHWnd(), GWL_STYLE)),
            WS_POPUP | WS_VISIBLE);
  // In full screen Move and Resize answer 0 but leave the window covering the screen.
  EXPECT_EQ(window_.Move(10, 10), 0);
  EXPECT_EQ(window_.Resize(400, 300), 0);
  EXPECT_EQ(Bounds(), (RECT{0, 0, 1920, 1080}));

  window_.SetFullScreen(false);
  window_.ApplyDisplayMode();
  // Size 400 by 300 centred: (1920 - 400) / 2 = 760, (1080 - 300) / 2 = 390, right 1160, bottom
  // 690.
  EXPECT_EQ(Bounds(), (RECT{760, 390, 1160, 690})) << "centred at the size Resize stored";
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_.GetHWnd(), GWL_STYLE)),
            option_.style | WS_VISIBLE);
  EXPECT_EQ(IMEStateHolder::GetInstance()->GetState(), IMEStateHolder::kEnabled);
  // Back in windowed mode Move takes effect.
  EXPECT_EQ(window_.Move(5, 6), 0);
  EXPECT_EQ(Bounds().left, 5);
}

TEST_F(WindowTest, RegionOfTheOptionShapesTheWindow) {
  // A region from 0,0 to 0,0 covers nothing.
  option_.SetRegion(CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  const auto view = desktop_->View(window_.GetHWnd());
  ASSERT_TRUE(view && view->shape);
  EXPECT_TRUE(view->shape->IsEmpty()) << "the empty region hides the whole window";
  HRGN round = CreateRoundRectRgn(120, 120, 904, 648, 64, 64);
  EXPECT_NE(window_.SetWindowRgn(round), 0);
  // The point 500,400 lies inside 120..904 by 120..648 and away from the rounded corners.
  EXPECT_TRUE(desktop_->View(window_.GetHWnd())->shape->Contains(500, 400));
}

TEST_F(WindowTest, DialogProcedureTakesTheWindowOnlyFromInitDialog) {
  ASSERT_EQ(window_.Create(option_, nullptr), 0);
  ClaimingHook claims_init(WM_INITDIALOG);
  window_.GetHookList()->Add(&claims_init);
  HWND bare = CreateWindowExA(0, "KvWindowTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                              nullptr, nullptr);
  // WM_SETFONT (0x30) arrives before WM_INITDIALOG with a flag in lParam.
  EXPECT_EQ(CWindow::DialogProcedure(bare, 0x0030, 0, 1), 0);
  // The lParam of WM_INITDIALOG names window_, whose hook claims_init answers 1.
  EXPECT_EQ(CWindow::DialogProcedure(bare, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&window_)),
            1);
  window_.GetHookList()->Remove(&claims_init);
  DestroyWindow(bare);
}

}  // namespace
}  // namespace tamskGameSDK3rd
