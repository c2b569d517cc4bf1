/*
 * Checks CAppInitializer against the process-wide init and exit callback lists. Init runs the init
 * list in the order the callbacks were added, and records the command line, the show command and
 * itself as the current initializer. Exit waits for running threads, then runs the exit list.
 * ScopedCallback adds a callback for one test and takes it off again on destruction, so the shared
 * lists end as they began. call_order records which callbacks ran, one letter each.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "sdk/core/app_initializer.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/init_exit_callbacks.h"
#include "sdk/core/sdk_globals.h"
#include "sdk/core/singleton.h"
#include "tests/sdk/core/thread_test_support.h"

namespace tamskGameSDK3rd {
namespace {

using testing::FunctionThread;

std::string call_order;
int CallA() {
  call_order += 'a';
  return 0;
}
int CallB() {
  call_order += 'b';
  return 0;
}
int CallX() {
  call_order += 'x';
  return 0;
}

// Appends a callback to one of the process's lists for the length of a test.
class ScopedCallback {
 public:
  ScopedCallback(CInitExitCallbacks::CallbackList& list, int (*function)())
      : list_(list), callback_(CreateFunctionCallback(function)) {
    list_.push_back(callback_);
  }
  ~ScopedCallback() {
    // Matches on the held pointer, so only the entry this object added is removed, even when the
    // same function was added elsewhere too.
    list_.remove_if([this](const counted_ptr<function_callback>& entry) { return entry.Get() == callback_.Get(); });
  }

 private:
  CInitExitCallbacks::CallbackList& list_;
  counted_ptr<function_callback> callback_;
};

TEST(AppInitializer, InitAndExitBracketTheProcess) {
  call_order.clear();
  CInitExitCallbacks& lists = *CInitExitCallbacks::GetInstance();
  ScopedCallback a(lists.GetInitList(), &CallA);
  ScopedCallback b(lists.GetInitList(), &CallB);
  ScopedCallback x(lists.GetExitList(), &CallX);

  CAppInitializer initializer;
  // By the time Init returns, the init list has already run, so call_order is checked straight
  // after it.
  initializer.Init(nullptr, nullptr, "-window", 5);
  EXPECT_EQ(call_order, "ab");
  EXPECT_TRUE(IsMultiThread());
  EXPECT_EQ(CAppInitializer::GetInitializer(), &initializer);
  EXPECT_STREQ(initializer.GetCommandLine(), "-window");
  EXPECT_EQ(initializer.GetShowCommand(), 5);
  // The main thread is entered, as no CThread.
  ASSERT_NE(CurrentThreadMap().Find(), nullptr);
  EXPECT_EQ(*CurrentThreadMap().Find(), nullptr);

  // Exit returns only once the running thread has ended.
  std::atomic<bool> ended{false};
  // The thread sleeps 30 ms before it sets ended; Exit waits for it, so ended must already be true
  // when Exit returns.
  FunctionThread thread([&](FunctionThread& self) {
    self.Sleep(30);
    ended = true;
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  initializer.Exit();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(IsMultiThread());
  EXPECT_EQ(call_order, "abx");
}

TEST(AppInitializer, PointerIsForgottenWithItsObject) {
  {
    CAppInitializer initializer;
    initializer.Init(nullptr, nullptr, "", 1);
    initializer.Exit();
    // Exit alone leaves the pointer in place; only the object's destruction at the end of this
    // scope clears it.
    EXPECT_EQ(CAppInitializer::GetInitializer(), &initializer);
  }
  EXPECT_EQ(CAppInitializer::GetInitializer(), nullptr);
}

}  // namespace
}  // namespace tamskGameSDK3rd
