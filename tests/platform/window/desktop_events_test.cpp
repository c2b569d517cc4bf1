// What the desktop reports becomes the messages a window expects.
#include "platform/input/keyboard_state.h"
#include "platform/virtual_keys.h"
#include "platform/window/window_frame.h"
#include "tests/platform/window/window_fixture.h"

namespace platform::window_testing {
namespace {

using DesktopEventsTest = WindowFixture;
using Kind = NativeEvent::Kind;
using ::testing::ElementsAre;

// Builds an event of one kind at (x, y) and leaves its other fields at their defaults, for tests
// that set them.
NativeEvent Event(Kind kind, int x = 0, int y = 0) {
  NativeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

TEST_F(DesktopEventsTest, ClosingTheWindowAsksThroughTheSystemCommand) {
  HWND window = Make();
  // Forget drops the messages from creating the window, so only those of the close are compared.
  Forget();
  // The close reaches the window first as WM_SYSCOMMAND. WM_CLOSE, WM_DESTROY and WM_NCDESTROY
  // follow from it, and the handle becomes invalid.
  desktop_->Inject(window, Event(Kind::kClose));
  Pump();
  EXPECT_THAT(SeenIds(window), ElementsAre(WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY));
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(DesktopEventsTest, MinimisingAndRestoringBecomeSizeMessagesOnce) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Forget();
  desktop_->Inject(window, Event(Kind::kMinimized));
  // The repeated minimise changes nothing and adds no message. Restoring reports the client size,
  // 640 in the low word and 480 in the high.
  desktop_->Inject(window, Event(Kind::kMinimized));
  desktop_->Inject(window, Event(Kind::kRestored));
  Pump();
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_MINIMIZED, LPARAM{0}},
                                          std::pair{SIZE_RESTORED, MAKELPARAM(640, 480)}));
  EXPECT_FALSE(IsIconic(window));
}

// A desktop that maximises a window (its title bar's button) reports the
// rectangle with the state: the window takes it with one size message, and
// the desktop's echo of the same size adds none.
TEST_F(DesktopEventsTest, AMaximisedStateBringsItsRectangleAndEchoesAddNothing) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Forget();
  NativeEvent maximized = Event(Kind::kMaximized);
  // The rectangle comes with the state, so the window resizes once. The later 1280 x 720 resize
  // matches it and sends no second WM_SIZE.
  maximized.bounds = RECT{0, 0, 1280, 720};
  desktop_->Inject(window, maximized);
  desktop_->Inject(window, Event(Kind::kResized, 1280, 720));
  Pump();
  EXPECT_TRUE(IsZoomed(window));
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client, (RECT{0, 0, 1280, 720}));
  EXPECT_THAT(SizeMessages(), ElementsAre(std::pair{SIZE_MAXIMIZED, MAKELPARAM(1280, 720)}));
}

TEST_F(DesktopEventsTest, ActivationIsReportedPerChangeAndReleasesKeysOnLoss) {
  HWND window = Make();
  desktop_->Inject(window, Event(Kind::kFocusGained));
  // The repeated focus gain adds no WM_ACTIVATEAPP, so exactly one TRUE and one FALSE are seen.
  desktop_->Inject(window, Event(Kind::kFocusGained));
  desktop_->InjectKey(window, 'A', 0x1E, false, true);
  Pump();
  EXPECT_TRUE(IsScanKeyDown(0x1E));
  // Losing focus releases the held key, so it is not left down when the window can no longer see
  // its release.
  desktop_->Inject(window, Event(Kind::kFocusLost));
  Pump();
  std::vector<WPARAM> activations;
  for (const Seen& seen : SeenMessages()) {
    if (seen.message == WM_ACTIVATEAPP) activations.push_back(seen.wparam);
  }
  EXPECT_THAT(activations, ElementsAre(WPARAM{TRUE}, WPARAM{FALSE}));
  EXPECT_FALSE(IsScanKeyDown(0x1E));
}

TEST_F(DesktopEventsTest, KeysArriveWithTheirScanCodesAndTransitionBits) {
  HWND window = Make();
  struct Case {
    UINT vk, scan;
    bool extended, down;
    UINT message;
    LPARAM lparam;
  };
  // The lParam holds the repeat count 1 in bits 0-15, the scan code in bits 16-23, the extended
  // flag at bit 24, Alt held at bit 29, the previous state at bit 30 and the transition at bit 31.
  // For example, keypad Enter released is 0xC0000000 + 0x01000000 + 0x001C0000 + 1 = 0xC11C0001.
  const Case cases[] = {
      {'Z', 0x2C, false, true, WM_KEYDOWN, 0x002C0001},
      {'Z', 0x2C, false, true, WM_KEYDOWN, 0x402C0001},  // held: previous state set
      {'Z', 0x2C, false, false, WM_KEYUP, static_cast<LPARAM>(0xC02C0001u)},
      {VK_RETURN, 0x1C, true, true, WM_KEYDOWN, 0x011C0001},  // keypad Enter
      {VK_RETURN, 0x1C, true, false, WM_KEYUP, static_cast<LPARAM>(0xC11C0001u)},
      {VK_MENU, 0x38, true, true, WM_SYSKEYDOWN, 0x21380001},  // right Alt
      {VK_F1, 0x3B, false, true, WM_SYSKEYDOWN, 0x203B0001},   // with Alt held
      {VK_F1, 0x3B, false, false, WM_SYSKEYUP, static_cast<LPARAM>(0xE03B0001u)},
      {VK_MENU, 0x38, true, false, WM_SYSKEYUP, static_cast<LPARAM>(0xC1380001u)},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty record. PeekMessageA takes the posted key message straight
    // from the queue, without dispatching it.
    Forget();
    desktop_->InjectKey(window, c.vk, c.scan, c.extended, c.down);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, c.message) << "vk " << c.vk;
    EXPECT_EQ(msg.wParam, c.vk);
    EXPECT_EQ(msg.lParam, c.lparam) << std::hex << "vk " << c.vk;
  }
  // Every key the table presses is released by its end, so the keyboard state reads all zero.
  BYTE keys[256];
  ReadKeyboardState(keys);
  for (BYTE key : keys) EXPECT_EQ(key, 0);
}

TEST_F(DesktopEventsTest, KeyboardStateUsesTheExtendedBitInItsIndex) {
  HWND window = Make();
  desktop_->InjectKey(window, VK_MENU, 0x38, true, true);
  desktop_->InjectKey(window, VK_RETURN, 0x1C, true, true);
  Pump();
  BYTE keys[256];
  ReadKeyboardState(keys);
  // The index is the scan code plus 0x80 for an extended key. Right Alt, 0x38, lands at 0xB8 and
  // keypad Enter, 0x1C, at 0x9C, so the plain entries stay empty.
  EXPECT_EQ(keys[0xB8], 0x80);
  EXPECT_EQ(keys[0x9C], 0x80);
  EXPECT_EQ(keys[0x38], 0);
  EXPECT_EQ(keys[0x1C], 0);
  // Releasing both keys leaves the keyboard state empty again.
  desktop_->InjectKey(window, VK_MENU, 0x38, true, false);
  desktop_->InjectKey(window, VK_RETURN, 0x1C, true, false);
  Pump();
}

TEST_F(DesktopEventsTest, AltF4ClosesThroughDefaultProcessingUnlessClaimed) {
  HWND kept = Make();
  // Returning a value claims the message, so every key message is answered with 1 and default
  // processing never acts on Alt+F4.
  claim_ = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return 1;
    return std::nullopt;
  };
  desktop_->InjectKey(kept, VK_MENU, 0x38, false, true);
  desktop_->InjectKey(kept, VK_F4, 0x3E, false, true);
  Pump();
  EXPECT_TRUE(IsWindow(kept)) << "a hook that consumes keys keeps the window";

  claim_ = nullptr;
  HWND closed = Make();
  // Alt is still held from the first window, so this F4 arrives as Alt+F4. With nothing claiming
  // it, it closes the window.
  desktop_->InjectKey(closed, VK_F4, 0x3E, false, true);
  Pump();
  EXPECT_FALSE(IsWindow(closed));
  // Both keys are released so that no key stays down afterwards.
  desktop_->InjectKey(kept, VK_F4, 0x3E, false, false);
  desktop_->InjectKey(kept, VK_MENU, 0x38, false, false);
  Pump();
}

TEST_F(DesktopEventsTest, MouseMessagesCarryButtonsAndClientPositions) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 50, 320, 240);
  Forget();
  desktop_->InjectMouse(window, Kind::kMouseMove, 30, 20);
  desktop_->InjectMouse(window, Kind::kButtonDown, 31, 21, NativeEvent::Button::kLeft);
  desktop_->InjectMouse(window, Kind::kButtonDown, 32, 22, NativeEvent::Button::kRight);
  desktop_->InjectMouse(window, Kind::kButtonUp, 33, 23, NativeEvent::Button::kLeft);
  Pump();
  struct Expected {
    UINT message;
    WPARAM flags;
    int x, y;
  };
  std::vector<Seen> mouse;
  for (const Seen& seen : SeenMessages()) {
    if (seen.message >= WM_MOUSEFIRST && seen.message <= WM_MOUSELAST) mouse.push_back(seen);
  }
  // The flags show the buttons held after each event. The right press while left is down gives
  // both, and the left release leaves only the right.
  const Expected expected[] = {
      {WM_MOUSEMOVE, 0, 30, 20},
      {WM_LBUTTONDOWN, MK_LBUTTON, 31, 21},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 32, 22},
      {WM_LBUTTONUP, MK_RBUTTON, 33, 23},
  };
  ASSERT_EQ(mouse.size(), std::size(expected));
  for (std::size_t i = 0; i < mouse.size(); ++i) {
    EXPECT_EQ(mouse[i].message, expected[i].message);
    EXPECT_EQ(mouse[i].wparam, expected[i].flags);
    EXPECT_EQ(mouse[i].lparam, MAKELPARAM(expected[i].x, expected[i].y));
  }
  // Each mouse message is preceded by WM_SETCURSOR, whose default
  // processing shows the class cursor.
  ASSERT_TRUE(Last(WM_SETCURSOR));
  // Its lParam carries HTCLIENT in the low word and the mouse message that caused it in the high
  // word.
  EXPECT_EQ(Last(WM_SETCURSOR)->lparam, MAKELPARAM(HTCLIENT, WM_LBUTTONUP));
  EXPECT_EQ(desktop_->Cursor(), CursorShape::kHand);

  POINT cursor{};
  GetCursorPos(&cursor);
  // The cursor sits at the client position plus the window origin: 100 + 33 = 133 and 50 + 23 =
  // 73.
  EXPECT_EQ(cursor.x, 133);
  EXPECT_EQ(cursor.y, 73);
  ScreenToClient(window, &cursor);
  EXPECT_EQ(cursor.x, 33);
  // The right button is released so that no button stays down after the test.
  desktop_->InjectMouse(window, Kind::kButtonUp, 33, 23, NativeEvent::Button::kRight);
  Pump();
}

TEST_F(DesktopEventsTest, WheelStepsBecomeMultiplesOfTheWheelDelta) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 50, 320, 240);
  NativeEvent wheel = Event(Kind::kWheel, 10, 10);
  wheel.wheel_steps = -2;
  desktop_->Inject(window, wheel);
  Pump();
  ASSERT_TRUE(Last(WM_MOUSEWHEEL));
  // Two steps down give -2 x 120 = -240 in the high word of wParam.
  EXPECT_EQ(static_cast<short>(HIWORD(Last(WM_MOUSEWHEEL)->wparam)), -2 * WHEEL_DELTA);
  // The position is offset by the window origin, so (10, 10) becomes (110, 60).
  EXPECT_EQ(Last(WM_MOUSEWHEEL)->lparam, MAKELPARAM(110, 60)) << "screen coordinates";
}

TEST_F(DesktopEventsTest, CursorShowsWhileTheDisplayCountIsNotNegative) {
  // The display count starts at 0 and each call moves it by one; the cursor shows only while the
  // count is 0 or more.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(desktop_->CursorVisible());
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(desktop_->CursorVisible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(desktop_->CursorVisible());

  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  // SetCursor returns the cursor it replaces, so the arrow set just before comes back.
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_FALSE(desktop_->CursorVisible()) << "a null cursor hides it";
  SetCursor(arrow);
  EXPECT_TRUE(desktop_->CursorVisible());
  EXPECT_EQ(desktop_->Cursor(), CursorShape::kArrow);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST_F(DesktopEventsTest, MessageBoxesShowUtf8TextsAndAnswerWithTheirDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  // With no answer queued, each box returns its default button. MB_DEFBUTTON3 on a two-button box
  // is out of range and falls back to the first button.
  const Case cases[] = {
      {MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SYSTEMMODAL, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // out of range: the first button
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
  };
  for (const Case& c : cases) {
    // The texts are recorded as UTF-8, which the checks below compare against.
    EXPECT_EQ(MessageBoxA(nullptr, "消去しました。", "成績消去", c.type), c.answer)
        << "type " << c.type;
  }
  // A queued answer replaces the default for the next box only.
  desktop_->AnswerNextMessageBox(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "t", nullptr, MB_YESNO), IDNO);
  const auto boxes = desktop_->MessageBoxes();
  ASSERT_EQ(boxes.size(), std::size(cases) + 1);
  EXPECT_EQ(boxes[0].text, reinterpret_cast<const char*>(u8"消去しました。"));
  EXPECT_EQ(boxes[0].caption, reinterpret_cast<const char*>(u8"成績消去"));
  // A box given a null caption is recorded with "Error".
  EXPECT_EQ(boxes.back().caption, "Error");
}

TEST_F(DesktopEventsTest, AMessageBoxClosedWithoutAChoiceAnswersItsEscapeChoice) {
  struct Case {
    UINT type;
    int answer;
  };
  // The default button never decides: a Yes/No question that is closed
  // says No even when Yes is its default.
  const Case cases[] = {
      {MB_OK | MB_ICONWARNING, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNO | MB_DEFBUTTON1, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDABORT},
  };
  for (const Case& c : cases) {
    // A box closed without a choice answers its escape choice: Cancel where the box has one,
    // otherwise No, OK or Abort.
    desktop_->CloseNextMessageBox();
    EXPECT_EQ(MessageBoxA(nullptr, "消去しますか？", "成績消去", c.type), c.answer) << "type " << c.type;
  }
  // Answers queued after a close still go to the boxes after it, in order.
  desktop_->CloseNextMessageBox();
  // The close and the answer are queued in order, so the first box below is closed and the second
  // takes Yes.
  desktop_->AnswerNextMessageBox(IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDYES);
}

TEST_F(DesktopEventsTest, PresentedFramesAreConvertedAndClippedToTheClientArea) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 4, 3);
  // 2 x 2 RGB565: red, green / blue, white, drawn at (3, 2): one pixel shows.
  const std::uint16_t rgb565[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  // The frame gives pixels, pitch in bytes, width, height and format; two 2-byte pixels make a
  // 4-byte row. The top-left source pixel lands at (3, 2), the client's last column and row, and
  // the rest falls outside.
  ASSERT_TRUE(PresentWindowFrame(window, {rgb565, 4, 2, 2, FramePixelFormat::kRgb565}, 3, 2));
  auto view = desktop_->View(window);
  // PixelAt gives 0xRRGGBB, so full red 0xF800 becomes 0xFF0000, and the untouched corner stays 0.
  EXPECT_EQ(view->PixelAt(3, 2), 0xFF0000u);
  EXPECT_EQ(view->PixelAt(0, 0), 0u);

  const std::uint32_t xbgr[] = {0x00332211, 0x00665544};
  ASSERT_TRUE(PresentWindowFrame(window, {xbgr, 8, 2, 1, FramePixelFormat::kXbgr8888}));
  view = desktop_->View(window);
  // In XBGR8888 the low byte is red, so 0x00332211 becomes red 0x11, green 0x22 and blue 0x33,
  // which is 0x112233.
  EXPECT_EQ(view->PixelAt(0, 0), 0x112233u);
  EXPECT_EQ(view->PixelAt(1, 0), 0x445566u);
  // Each successful present is counted, two so far.
  EXPECT_EQ(view->presents, 2);

  // Two 4-byte pixels need a pitch of at least 8, so a pitch of 4 is refused.
  EXPECT_FALSE(PresentWindowFrame(window, {xbgr, 4, 2, 1, FramePixelFormat::kXrgb8888}))
      << "pitch shorter than a row";
  // A null window is refused as well.
  EXPECT_FALSE(PresentWindowFrame(nullptr, {xbgr, 8, 2, 1, FramePixelFormat::kXrgb8888}));
}

}  // namespace
}  // namespace platform::window_testing
