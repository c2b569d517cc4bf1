/*
 * Tests the thread message queue: posting and peeking through window and range filters, the quit
 * message's place, and GetMessage woken by another thread. It also covers cross-thread and mutual
 * SendMessage, when WM_PAINT is generated, characters posted by TranslateMessage, and dialog and
 * accelerator calls that take nothing. Tests create windows with the fixture's Make and install
 * per-test answers through claim_. PumpingThread supplies a second thread that owns a window and
 * keeps dispatching its messages.
 */
#include <atomic>
#include <future>
#include <thread>

#include "platform/clock.h"
#include "platform/virtual_keys.h"
#include "tests/platform/window/window_fixture.h"

namespace platform::window_testing {
namespace {

using MessageQueueTest = WindowFixture;
using ::testing::ElementsAre;

// Removes every matching message and returns their ids in queue order; as used here, a null filter
// and the range 0, 0 match every message.
std::vector<UINT> Drain(HWND filter = nullptr, UINT low = 0, UINT high = 0) {
  std::vector<UINT> ids;
  MSG msg;
  while (PeekMessageA(&msg, filter, low, high, PM_REMOVE)) ids.push_back(msg.message);
  return ids;
}

TEST_F(MessageQueueTest, PeekFindsPostedMessagesInOrderThroughItsFilters) {
  HWND a = Make(WS_POPUP);
  HWND b = Make(WS_POPUP);
  const DWORD posted_at = timeGetTime();
  PostMessageA(a, WM_USER + 1, 7, 8);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_USER + 3, 0, 0);
  // Posted with no window, so it is a thread message; the range filter below still finds it.
  PostMessageA(nullptr, WM_USER + 4, 0, 0);

  MSG msg;
  // PM_NOREMOVE returns the first posted message but leaves it queued, which the last Drain
  // confirms.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, 8);
  // Stamped by the same clock that the game reads with timeGetTime.
  EXPECT_GE(msg.time, posted_at);
  EXPECT_LE(msg.time, timeGetTime());
  EXPECT_THAT(Drain(b), ElementsAre(WM_USER + 2));
  // The range is inclusive at both ends: WM_USER + 3 and WM_USER + 4 both match.
  EXPECT_THAT(Drain(nullptr, WM_USER + 3, WM_USER + 4), ElementsAre(WM_USER + 3, WM_USER + 4));
  EXPECT_THAT(Drain(), ElementsAre(WM_USER + 1)) << "PM_NOREMOVE left it queued";
  // A handle that names no window makes the post fail.
  EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x7), WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND window = Make(WS_POPUP);
  // Quit is posted first yet read after WM_USER: it must wait until the posted messages are gone.
  PostQuitMessage(3);
  PostMessageA(window, WM_USER, 0, 0);
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "quit is taken once";
  // An unknown window filter makes GetMessageA return -1, the error result, rather than 0.
  EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(0x7), 0, 0), -1) << "no such window";
}

TEST_F(MessageQueueTest, GetMessageWaitsForAPostFromAnotherThread) {
  HWND window = Make(WS_POPUP);
  // The 20 ms sleep lets the main thread block in GetMessageA first, so the post has to wake it.
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessageA(window, WM_USER + 9, 0, 0);
  });
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER + 9);
  poster.join();
}

// A thread that owns one window and dispatches its messages until stopped.
class PumpingThread {
 public:
  // The window is created on the new thread so that thread owns it; the constructor blocks on the
  // promise until the handle exists, so Window() is valid at once.
  PumpingThread() {
    thread_ = std::thread([this] {
      made_.set_value(CreateWindowExA(0, WindowFixture::kClassName, "", WS_POPUP, 0, 0, 8, 8,
                                      nullptr, nullptr, nullptr, nullptr));
      MSG msg;
      // Polls with yield rather than blocking, so stop_ is seen promptly and Stop can join.
      while (!stop_) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        std::this_thread::yield();
      }
    });
    window_ = made_.get_future().get();
  }
  ~PumpingThread() { Stop(); }

  HWND Window() const { return window_; }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::promise<HWND> made_;
  std::atomic<bool> stop_{false};
  HWND window_ = nullptr;
  std::thread thread_;
};

TEST_F(MessageQueueTest, SendMessageAcrossThreadsWaitsForTheOwnersAnswer) {
  claim_ = [](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) return static_cast<LRESULT>(wparam * 2);
    return std::nullopt;
  };
  PumpingThread owner;
  // 21 is doubled by the claim on the owner's thread; the caller blocks until that thread
  // dispatches the send.
  EXPECT_EQ(SendMessageA(owner.Window(), WM_USER, 21, 0), 42);
  owner.Stop();
  // After Stop the owning thread is gone, and the test expects its window to have ended too, so
  // the send answers 0.
  EXPECT_EQ(SendMessageA(owner.Window(), WM_USER, 21, 0), 0) << "the window ended with its thread";
}

TEST_F(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  HWND mine = Make(WS_POPUP);
  claim_ = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The other thread's window answers by asking this thread's window.
    if (message == WM_USER + 1) return SendMessageA(mine, WM_USER + 2, 0, 0) + 1;
    if (message == WM_USER + 2) return 10;
    return std::nullopt;
  };
  PumpingThread other;
  EXPECT_EQ(SendMessageA(other.Window(), WM_USER + 1, 0, 0), 11);
}

TEST_F(MessageQueueTest, PaintIsAskedForOnceAfterShowingUntilInvalidatedAgain) {
  HWND window = Make(WS_POPUP);
  // Make(WS_POPUP) has no WS_VISIBLE, so no WM_PAINT is queued yet.
  EXPECT_THAT(Drain(), ElementsAre()) << "hidden windows need no painting";
  ShowWindow(window, SW_SHOW);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  Pump();  // the default procedure validates
  EXPECT_THAT(Drain(), ElementsAre());

  InvalidateRect(window, nullptr, FALSE);
  claim_ = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_PAINT) return 0;  // claims it without validating
    return std::nullopt;
  };
  // Dispatches the one pending WM_PAINT; none may come back, although the window stays invalid.
  Pump();
  EXPECT_THAT(Drain(), ElementsAre()) << "a procedure that never validates cannot loop the queue";
}

TEST_F(MessageQueueTest, TranslateMessagePostsCharactersOfTypingKeys) {
  HWND window = Make(WS_POPUP);
  // lParam carries repeat count 1 and scan code 0x1E in bits 16 to 23; the expected character is
  // lower-case 'a'.
  const MSG key{window, WM_KEYDOWN, 'A', 0x001E0001, 0, {}};
  EXPECT_TRUE(TranslateMessage(&key));
  const MSG arrow{window, WM_KEYDOWN, VK_LEFT, 0x014B0001, 0, {}};
  // Answers TRUE for the arrow key-down even though it posts nothing, as the final Drain shows.
  EXPECT_TRUE(TranslateMessage(&arrow));
  const MSG other{window, WM_USER, 'A', 0, 0, {}};
  // Not a key message, so nothing is translated.
  EXPECT_FALSE(TranslateMessage(&other));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('a'));
  EXPECT_THAT(Drain(), ElementsAre()) << "arrows type nothing";
}

TEST_F(MessageQueueTest, DialogsAndAcceleratorsNeverTakeAMessage) {
  HWND window = Make(WS_POPUP);
  // Each call declines: IsDialogMessageA leaves the key for the caller, no accelerator fires, and
  // no dialog is created.
  MSG msg{window, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_FALSE(IsDialogMessageA(window, &msg));
  EXPECT_EQ(TranslateAcceleratorA(window, nullptr, &msg), 0);
  EXPECT_EQ(CreateDialogParamA(nullptr, "DIALOG", nullptr, nullptr, 0), nullptr);
}

}  // namespace
}  // namespace platform::window_testing
