// While a message box waits, the thread's messages go on; the program's end
// leaves no box waiting.
#include <cstdlib>
#include <thread>

#include "platform/clock.h"
#include "platform/window/message_box_loop.h"
#include "tests/platform/window/window_fixture.h"

namespace platform::window_testing {
namespace {

using MessageBoxLoopTest = WindowFixture;
using ::testing::ElementsAre;

constexpr UINT kAnswerNow = WM_USER + 1;

TEST_F(MessageBoxLoopTest, TheThreadsMessagesAreDispatchedUntilTheBoxIsAnswered) {
  HWND window = Make();
  Pump();
  Forget();
  // A message already queued and one that another thread posts while the
  // loop waits both reach the window; the second answers the box.
  PostMessageA(window, WM_USER, 0, 0);
  std::thread poster([window] {
    Sleep(20);
    PostMessageA(window, kAnswerNow, 0, 0);
  });
  const bool answered = detail::RunMessageBoxLoop([&] { return Last(kAnswerNow).has_value(); });
  poster.join();
  EXPECT_TRUE(answered);
  EXPECT_THAT(SeenIds(window), ElementsAre(WM_USER, kAnswerNow));
}

TEST_F(MessageBoxLoopTest, QuitEndsTheLoopAndStaysForTheThreadsOwnLoop) {
  PostQuitMessage(7);
  EXPECT_FALSE(detail::RunMessageBoxLoop([] { return false; }));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageBoxLoopTest, TheProgramsEndEndsAWaitingBoxAndAnswersLaterOnesAtOnce) {
  // The end cannot be taken back, so it comes in a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread ender([] {
          Sleep(20);
          detail::EndMessageBoxes();
        });
        const bool answered = detail::RunMessageBoxLoop([] { return false; });
        ender.join();
        // Later boxes answer their escape choice without being shown.
        const bool later_escaped = MessageBoxA(nullptr, "t", "c", MB_YESNO) == IDNO &&
                                   MessageBoxA(nullptr, "t", "c", MB_OKCANCEL) == IDCANCEL &&
                                   desktop_->MessageBoxes().empty();
        std::_Exit(!answered && later_escaped ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::window_testing
