/*
 * Checks the user32 window layer against the headless desktop. Each test makes windows through the
 * fixture, drives them with API calls, then checks both the recorded messages and the desktop's
 * View of each window. Forget clears the record just before the step under test, so messages from
 * creation are not counted. claim_ lets a test answer a message in place of the default procedure.
 * The expected rectangles follow from the fixture's screen and frameless windows, whose client
 * size equals their window size.
 */
#include <thread>

#include "platform/gdi32.h"
#include "platform/gdi/region.h"
#include "tests/platform/window/window_fixture.h"

namespace platform::window_testing {
namespace {

using WindowTest = WindowFixture;
using ::testing::ElementsAre;

TEST_F(WindowTest, ClassRegistrationRefusesDuplicatesAndBadRecords) {
  WNDCLASSEXA info{};
  // The lookup uses different case from kClassName and still finds the fixture's class, with the
  // cursor that SetUp registered.
  EXPECT_TRUE(GetClassInfoExA(nullptr, "kvtestWINDOW", &info)) << "names ignore case";
  EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, IDC_HAND));

  WNDCLASSEXA again = info;
  again.lpszClassName = "KVTESTWINDOW";
  EXPECT_EQ(RegisterClassExA(&again), 0) << "already registered";

  WNDCLASSEXA bad = info;
  bad.lpszClassName = "KvOtherClass";
  // A zero cbSize and a null procedure are each refused. The final lookup shows that neither
  // attempt left a class behind.
  bad.cbSize = 0;
  EXPECT_EQ(RegisterClassExA(&bad), 0);
  bad.cbSize = sizeof(bad);
  bad.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassExA(&bad), 0);
  EXPECT_FALSE(GetClassInfoExA(nullptr, "KvOtherClass", &info));
}

TEST_F(WindowTest, CreationSendsCreateMessagesThenShowsAVisibleWindow) {
  CREATESTRUCTA create{};
  // The CREATESTRUCTA is copied during WM_CREATE because the test reads it after CreateWindowExA
  // has returned. Returning nullopt lets default processing go on.
  claim_ = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (message == WM_CREATE) create = *reinterpret_cast<const CREATESTRUCTA*>(lparam);
    return std::nullopt;
  };
  // "窓" arrives as Shift_JIS and reaches the desktop as UTF-8.
  HWND window = Make(WS_POPUP | WS_VISIBLE, 10, 20, 300, 200, "窓");
  ASSERT_NE(window, nullptr);
  // Only these two messages reach the procedure before CreateWindowExA returns, even though the
  // window is made visible.
  EXPECT_THAT(SeenIds(window), ElementsAre(WM_NCCREATE, WM_CREATE));
  EXPECT_EQ(create.x, 10);
  EXPECT_EQ(create.cy, 200);
  EXPECT_EQ(static_cast<DWORD>(create.style), WS_POPUP | WS_VISIBLE);
  EXPECT_STREQ(create.lpszClass, kClassName);

  const auto view = desktop_->View(window);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->visible);
  EXPECT_FALSE(view->framed);
  EXPECT_EQ(view->caption, reinterpret_cast<const char*>(u8"窓"));
  // Bounds run from (x, y) to (x + width, y + height): 10 + 300 = 310 and 20 + 200 = 220.
  EXPECT_EQ(view->bounds, (RECT{10, 20, 310, 220}));
  EXPECT_TRUE(IsWindowVisible(window));

  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client, (RECT{0, 0, 300, 200}));
  POINT point{5, 6};
  // With no frame, the client origin is the window origin (10, 20). So (5, 6) becomes (15, 26),
  // and ScreenToClient gives back (5, 6).
  EXPECT_TRUE(ClientToScreen(window, &point));
  EXPECT_EQ(point.x, 15);
  EXPECT_EQ(point.y, 26);
  EXPECT_TRUE(ScreenToClient(window, &point));
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 6);
  // No point to convert is a failure, not a crash.
  EXPECT_FALSE(ClientToScreen(window, nullptr));
  EXPECT_FALSE(ScreenToClient(window, nullptr));
}

TEST_F(WindowTest, CreationFailsWithoutClassOrParentOrWhenRefused) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
  EXPECT_EQ(Make(WS_CHILD), nullptr) << "a child needs a parent";

  claim_ = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Returning -1 from WM_CREATE refuses the window. The record still shows the full teardown
    // after the two create messages.
    if (message == WM_CREATE) return -1;
    return std::nullopt;
  };
  const std::size_t before = SeenMessages().size();
  EXPECT_EQ(Make(), nullptr);
  std::vector<UINT> ids;
  // Only messages recorded after before are collected, so messages from the earlier failed calls
  // are not counted.
  for (std::size_t i = before; i < SeenMessages().size(); ++i) ids.push_back(SeenMessages()[i].message);
  EXPECT_THAT(ids, ElementsAre(WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY));
}

TEST_F(WindowTest, DestroyingSendsDestroyToParentAndChildrenThenForgetsThem) {
  HWND parent = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, "", parent);
  ASSERT_NE(child, nullptr);
  // A child gets no View of its own on the desktop.
  EXPECT_FALSE(desktop_->View(child)) << "children show inside their parent";
  // This is posted to the parent before it is destroyed, so the PeekMessageA below can show that
  // destruction drops it.
  PostMessageA(parent, WM_USER, 0, 0);
  Forget();

  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& seen : SeenMessages()) order.emplace_back(seen.window, seen.message);
  // WM_DESTROY goes to the parent before the child, and WM_NCDESTROY goes to the child before the
  // parent.
  EXPECT_THAT(order, ElementsAre(std::pair{parent, WM_DESTROY}, std::pair{child, WM_DESTROY},
                                 std::pair{child, WM_NCDESTROY}, std::pair{parent, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(desktop_->View(parent));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE))
      << "messages posted to a destroyed window are dropped";
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowTest, OnlyTheCreatingThreadDestroysAWindowAndItsEndDestroysTheRest) {
  HWND mine = Make();
  BOOL destroyed_elsewhere = TRUE;
  HWND theirs = nullptr;
  // A second thread tries to destroy a window it did not create, then makes its own window.
  // Joining ends that thread, which must take its window with it.
  std::thread([&] {
    destroyed_elsewhere = DestroyWindow(mine);
    theirs = CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr,
                             nullptr, nullptr, nullptr);
  }).join();
  EXPECT_FALSE(destroyed_elsewhere);
  EXPECT_TRUE(IsWindow(mine));
  ASSERT_NE(theirs, nullptr);
  EXPECT_FALSE(IsWindow(theirs)) << "the window ended with its thread";
  EXPECT_FALSE(desktop_->View(theirs));
}

TEST_F(WindowTest, DefaultProcedureDestroysOnClose) {
  HWND window = Make();
  // No claim is set yet, so WM_CLOSE reaches DefWindowProcA, which destroys the window.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));

  HWND kept = Make();
  claim_ = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CLOSE) return 1;
    return std::nullopt;
  };
  SendMessageA(kept, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(kept)) << "a procedure that claims WM_CLOSE keeps its window";
}

TEST_F(WindowTest, ShowWindowMinimisesAndRestoresWithSizeMessages) {
  HWND window = Make(WS_POPUP, 0, 0, 640, 480);
  // ShowWindow returns whether the window was visible before the call.
  EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "was hidden";
  EXPECT_TRUE(ShowWindow(window, SW_SHOW)) << "was visible";

  Forget();
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(desktop_->View(window)->minimized);
  ASSERT_TRUE(Last(WM_SIZE));
  EXPECT_EQ(Last(WM_SIZE)->wparam, SIZE_MINIMIZED);

  Forget();
  // A second minimise changes nothing, so Last(WM_SIZE) stays empty after Forget.
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_FALSE(Last(WM_SIZE)) << "no change, no message";

  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  ASSERT_TRUE(Last(WM_SIZE));
  EXPECT_EQ(Last(WM_SIZE)->wparam, SIZE_RESTORED);
  // Restoring reports the original 640 by 480 client size, packed as width in the low word and
  // height in the high word.
  EXPECT_EQ(Last(WM_SIZE)->lparam, MAKELPARAM(640, 480));

  ShowWindow(window, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window));
  // Here the window is maximised; the minimise command goes through the default procedure and
  // leaves it minimised and no longer zoomed.
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(window)) << "default processing of the minimise command";
  EXPECT_FALSE(IsZoomed(window));

  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(desktop_->View(window)->visible);
}

// Maximising goes through the desktop, which reports the new state with the
// screen's rectangle: the window takes it, and restoring gives the old one
// back, each with one size message before ShowWindow returns.
TEST_F(WindowTest, MaximiseTakesTheScreenAndRestoreGivesTheRectangleBack) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 50, 320, 240);
  Forget();
  ShowWindow(window, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window));
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect, (RECT{0, 0, 1920, 1080}));
  ASSERT_TRUE(GetClientRect(window, &rect));
  EXPECT_EQ(rect, (RECT{0, 0, 1920, 1080}));
  // Exactly one WM_SIZE arrives, carrying the screen's size.
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_MAXIMIZED, MAKELPARAM(1920, 1080)}));
  EXPECT_TRUE(desktop_->View(window)->maximized);

  Forget();
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(window));
  ASSERT_TRUE(GetWindowRect(window, &rect));
  // Restoring gives back the rectangle from before maximising: 100 + 320 = 420 and 50 + 240 = 290.
  EXPECT_EQ(rect, (RECT{100, 50, 420, 290}));
  EXPECT_EQ(desktop_->View(window)->bounds, rect);
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_RESTORED, MAKELPARAM(320, 240)}));
}

TEST_F(WindowTest, SetWindowPosKeepsWhatItsFlagsProtect) {
  struct Case {
    UINT flags;
    RECT expected;
    bool size_message;
  };
  // Every call asks for position (30, 40) and size 100 by 50. With SWP_NOSIZE the old 320 by 240
  // is kept, giving 350 and 280. With SWP_NOMOVE the old (100, 50) is kept, giving 200 and 100. A
  // WM_SIZE is expected only when the size changes.
  const Case cases[] = {
      {SWP_NOZORDER, {30, 40, 130, 90}, true},
      {SWP_NOZORDER | SWP_NOSIZE, {30, 40, 350, 280}, false},
      {SWP_NOZORDER | SWP_NOMOVE, {100, 50, 200, 100}, true},
      {SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE, {100, 50, 420, 290}, false},
  };
  for (const Case& c : cases) {
    // A fresh window for each case keeps one case's result from becoming the next case's starting
    // rectangle.
    HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 50, 320, 240);
    Forget();
    ASSERT_TRUE(SetWindowPos(window, nullptr, 30, 40, 100, 50, c.flags));
    RECT bounds{};
    GetWindowRect(window, &bounds);
    EXPECT_EQ(bounds, c.expected) << "flags " << c.flags;
    EXPECT_EQ(desktop_->View(window)->bounds, c.expected);
    EXPECT_EQ(Last(WM_SIZE).has_value(), c.size_message) << "flags " << c.flags;
    DestroyWindow(window);
  }
  // A null window fails.
  EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 0, 0, 0));
}

TEST_F(WindowTest, StylesAndUserDataAreStoredWithoutSideEffects) {
  HWND window = Make(WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
            WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  // The visible bit stays as the system keeps it; the rest is replaced.
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(desktop_->View(window)->visible);

  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_CAPTION | WS_SYSMENU));
  // The frame is checked after setting the menu to the one the window already has.
  SetMenu(window, GetMenu(window));
  EXPECT_TRUE(desktop_->View(window)->framed) << "setting the menu recomputes the frame";

  int object = 0;
  // The first store returns the previous user data, which starts at 0.
  EXPECT_EQ(SetWindowLongPtrA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&object));
  EXPECT_EQ(GetWindowLongPtrA(nullptr, GWL_USERDATA), 0);
}

TEST_F(WindowTest, WindowRegionBelongsToTheWindowOnceSet) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768);
  HRGN round = CreateRoundRectRgn(120, 120, 904, 648, 64, 64);
  // Once SetWindowRgn succeeds, the window owns the handle. Deleting it fails, and so does passing
  // it again below.
  ASSERT_EQ(SetWindowRgn(window, round, TRUE), 1);
  EXPECT_FALSE(DeleteObject(round)) << "the system owns the region now";
  const auto view = desktop_->View(window);
  ASSERT_TRUE(view->shape);
  EXPECT_TRUE(view->shape->Contains(512, 384));
  // (121, 121) lies inside the bounding box but outside the curve of the 64 by 64 rounded corner.
  EXPECT_FALSE(view->shape->Contains(121, 121)) << "corner cut by the ellipse";
  EXPECT_FALSE(view->shape->Contains(50, 50));

  // An empty region and no region differ: the first gives an empty shape, the second gives no
  // shape at all.
  ASSERT_EQ(SetWindowRgn(window, CreateRectRgn(0, 0, 0, 0), TRUE), 1);
  EXPECT_TRUE(desktop_->View(window)->shape->IsEmpty()) << "an empty region hides everything";
  ASSERT_EQ(SetWindowRgn(window, nullptr, TRUE), 1);
  EXPECT_FALSE(desktop_->View(window)->shape) << "no region: the whole window";
  EXPECT_EQ(SetWindowRgn(window, round, TRUE), 0) << "a handle already given away";
}

TEST_F(WindowTest, FocusMovesWithMessages) {
  HWND first = Make();
  HWND second = Make();
  SetFocus(nullptr);
  Forget();
  // SetFocus returns the window that had focus before. The call to SetFocus(nullptr) above makes
  // that null for the first call.
  EXPECT_EQ(SetFocus(first), nullptr);
  EXPECT_EQ(SetFocus(second), first);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_TRUE(desktop_->View(second)->focused);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& seen : SeenMessages()) order.emplace_back(seen.window, seen.message);
  EXPECT_THAT(order, ElementsAre(std::pair{first, WM_SETFOCUS}, std::pair{first, WM_KILLFOCUS},
                                 std::pair{second, WM_SETFOCUS}));
  // Destroying the focused window leaves no focus.
  DestroyWindow(second);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, MetricsAndRectanglesOfFramelessWindows) {
  // The screen changes only for this test; SetUp sets 1920 by 1080 again for the next one.
  desktop_->SetScreenSize(1280, 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  RECT rect{0, 0, 640, 480};
  // With no frames, AdjustWindowRect leaves the rectangle as it is, even for a caption style with
  // a menu.
  EXPECT_TRUE(AdjustWindowRect(&rect, WS_CAPTION | WS_SYSMENU, TRUE));
  EXPECT_EQ(rect, (RECT{0, 0, 640, 480}));

  // CW_USEDEFAULT centres the window on the screen: (1280 - 640) / 2 = 320 and (1024 - 480) / 2 =
  // 272. That makes the right edge 960 and the bottom 752.
  HWND centred = CreateWindowExA(0, kClassName, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                                 480, nullptr, nullptr, nullptr, nullptr);
  RECT bounds{};
  GetWindowRect(centred, &bounds);
  EXPECT_EQ(bounds, (RECT{320, 272, 960, 752}));
  DestroyWindow(centred);
}

}  // namespace
}  // namespace platform::window_testing
