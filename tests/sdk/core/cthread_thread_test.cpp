/*
 * Tests CThread through the FunctionThread helper, whose body is a callable that receives the
 * thread object. Each test starts a run, drives it with InvalidateThread, Interrupt or StopThread,
 * and checks the answers. Sleep answers 1 when a stop request ended it and 0 when its time ran
 * out; Interrupt makes Sleep and Wait throw; StopThread joins from outside and answers 2 from
 * inside. Cross-thread state goes through atomics, and tests poll with Eventually rather than
 * fixed sleeps.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "sdk/core/exceptions.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/sdk_globals.h"
#include "sdk/core/thread_manager.h"
#include "tests/sdk/core/thread_test_support.h"

namespace tamskGameSDK3rd {
namespace {

using testing::Eventually;
using testing::FunctionThread;
using testing::kLongEnough;

// Sleeps until asked to stop; `results` gets what each Sleep answered.
struct SleepUntilStopped {
  // Starts at -1 so the test can tell "Sleep has not returned yet" apart from its answers 0 and 1.
  std::atomic<int> first_result{-1};
  // Set just before Sleep, so the stop request follows the body's start; whether it lands just
  // before or during the sleep, Sleep answers 1.
  std::atomic<bool> sleeping{false};
  void operator()(FunctionThread& self) {
    sleeping = true;
    first_result = self.Sleep(kLongEnough);
  }
};

TEST(CThread, SleepEndsEarlyOnAStopRequest) {
  SleepUntilStopped body;
  // std::ref makes the thread call this very object, so the main thread reads the atomics that the
  // body writes.
  FunctionThread thread(std::ref(body));
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] { return body.sleeping.load(); }));
  EXPECT_TRUE(thread.IsThreadValid());
  // This is the stop request. It ends the sleep with 1 and makes IsThreadValid false.
  thread.InvalidateThread();
  ASSERT_TRUE(Eventually([&] { return body.first_result != -1; }));
  EXPECT_EQ(body.first_result, 1);
  EXPECT_FALSE(thread.IsThreadValid());
  EXPECT_EQ(thread.StopThread(), 0);
}

TEST(CThread, SleepRunsOutItsTimeWithoutARequest) {
  std::atomic<int> results[2] = {-1, -1};
  FunctionThread thread([&](FunctionThread& self) {
    // No request is pending, so the 20 ms run out and Sleep answers 0.
    results[0] = self.Sleep(20);
    // Once stopped, a sleep ends at once although the first stop-woken wait
    // consumed the event's signal.
    self.InvalidateThread();
    self.Sleep(0);
    // Had the consumed signal been what ends a sleep, this call would wait kLongEnough and the
    // poll below would fail.
    results[1] = self.Sleep(kLongEnough);
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  // Only the last result is polled, because results[0] was stored earlier on the same thread.
  ASSERT_TRUE(Eventually([&] { return results[1] != -1; }));
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 1);
  EXPECT_EQ(thread.StopThread(), 0);
}

TEST(CThread, InterruptMakesSleepAndWaitThrow) {
  std::atomic<int> thrown{0};
  std::atomic<bool> ready{false};
  FunctionThread thread([&](FunctionThread& self) {
    // An interrupt made before the call throws before waiting.
    self.Interrupt();
    try {
      self.Sleep(kLongEnough);
    } catch (const OKR::CInterruptedException&) {
      ++thrown;
    }
    ready = true;
    try {
      // Wait is called with the monitor's lock held, the same lock the main thread takes to read
      // the waiter count.
      CScopedLock guard(&self.GetMonitor().GetLock());
      self.Wait(kLongEnough);
    } catch (const OKR::CInterruptedException&) {
      ++thrown;
    }
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] { return ready.load(); }));
  // Polling the waiter count under the lock delays the Interrupt until the body is inside Wait, so
  // the wake of a running wait is tested rather than a pending flag.
  ASSERT_TRUE(Eventually([&] {
    CScopedLock guard(&thread.GetMonitor().GetLock());
    return thread.GetMonitor().GetWaiterCount() == 1;
  }));
  thread.Interrupt();
  ASSERT_TRUE(Eventually([&] { return thrown == 2; }));
  // Each throw consumed its interrupt: the flag set before the first Sleep no longer stopped the
  // Wait from starting, and nothing is left set at the end.
  EXPECT_FALSE(thread.IsInterrupted());
  EXPECT_EQ(thread.StopThread(), 0);
}

// A stop request wakes the thread's wait on its own monitor.
TEST(CThread, StopRequestWakesAWaitOnTheOwnMonitor) {
  std::atomic<int> result{-1};
  FunctionThread thread([&](FunctionThread& self) {
    CScopedLock guard(&self.GetMonitor().GetLock());
    result = self.Wait(kLongEnough);
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] {
    CScopedLock guard(&thread.GetMonitor().GetLock());
    return thread.GetMonitor().GetWaiterCount() == 1;
  }));
  // StopThread sends the stop request and joins; if the request did not wake the wait, this would
  // block for kLongEnough.
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_EQ(result, 0);
}

TEST(CThread, StopThreadFromInsideAndOutside) {
  std::atomic<int> inside{-1};
  // Called on the body's own thread, StopThread cannot join itself and answers 2.
  FunctionThread thread([&](FunctionThread& self) { inside = self.StopThread(); });
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] { return inside != -1; }));
  EXPECT_EQ(inside, 2);
  // The handle stays for the outside caller, which joins.
  EXPECT_NE(thread.GetHandle(), nullptr);
  // The outside call joins, then clears the handle and the thread id.
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_EQ(thread.GetHandle(), nullptr);
  EXPECT_EQ(thread.GetThreadId(), CThread::kNoThread);
  // Nothing left to stop.
  EXPECT_EQ(thread.StopThread(), 0);
}

// The thread's state after its body: invalidated, still "running" (only
// RunInCurrentThread clears that), out of the current-thread map.
TEST(CThread, StateAcrossARun) {
  std::atomic<CThread*> seen{nullptr};
  std::atomic<std::uint32_t> seen_id{0};
  FunctionThread thread([&](FunctionThread& self) {
    // From inside the body, the current-thread map yields the CThread object that runs it.
    seen = CurrentThreadMap().Get();
    seen_id = self.GetThreadId();
  });
  EXPECT_FALSE(thread.IsRunning());
  ASSERT_EQ(thread.CreateThread(), 0);
  EXPECT_TRUE(thread.IsRunning());
  // The end of the body invalidates the thread, so this poll waits for the body to finish.
  ASSERT_TRUE(Eventually([&] { return !thread.IsThreadValid(); }));
  EXPECT_EQ(seen, &thread);
  EXPECT_EQ(seen_id, thread.GetThreadId());
  EXPECT_NE(seen_id, GetCurrentThreadId());
  EXPECT_TRUE(thread.IsRunning());
  EXPECT_EQ(thread.StopThread(), 0);
}

// Starting again while the earlier run still sleeps ends that run first;
// with the state lock held across the join this used to deadlock.
TEST(CThread, CreateThreadEndsAStillRunningEarlierRun) {
  std::atomic<int> runs{0};
  std::atomic<int> stop_woken{0};
  FunctionThread thread([&](FunctionThread& self) {
    ++runs;
    stop_woken += self.Sleep(kLongEnough);
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  // The second start returns only after the first run's sleep was woken with 1, so stop_woken
  // reads 1 at once, without polling.
  ASSERT_EQ(thread.CreateThread(), 0);
  EXPECT_EQ(stop_woken, 1);
  EXPECT_TRUE(thread.IsThreadValid());
  // The stop also wakes the second run: two runs, each woken by a stop request.
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(stop_woken, 2);
}

// A file-scope counter, because CreateFunctionCallback takes a plain function; the test resets it
// first.
int callback_runs = 0;
int CountRun() {
  return ++callback_runs;
}

// A callback runs once in place of the body; the next start runs the body.
TEST(CThread, CallbackRunsOnceInsteadOfTheBody) {
  callback_runs = 0;
  std::atomic<int> body_runs{0};
  FunctionThread thread([&](FunctionThread&) { ++body_runs; });
  const counted_ptr<function_callback> callback = CreateFunctionCallback(&CountRun);
  ASSERT_EQ(thread.CreateThreadWithCallback(callback), 0);
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_EQ(callback_runs, 1);
  EXPECT_EQ(body_runs, 0);
  // The callback was used up by the earlier run, so a plain start runs the body again.
  ASSERT_EQ(thread.CreateThread(), 0);
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_EQ(callback_runs, 1);
  EXPECT_EQ(body_runs, 1);
}

class FailingStarter : public platform::IThreadStarter {
 public:
  // A null HANDLE stands for a failed thread start.
  HANDLE StartThread(unsigned, platform::ThreadEntry, void*, DWORD*) override { return nullptr; }
};

TEST(CThread, StartFailureLeavesTheObjectIdle) {
  FailingStarter starter;
  std::atomic<bool> ran{false};
  FunctionThread thread([&](FunctionThread&) { ran = true; }, starter);
  // A failed start answers -1 and keeps no handle, so StopThread has nothing to join.
  EXPECT_EQ(thread.CreateThread(), -1);
  EXPECT_EQ(thread.GetHandle(), nullptr);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.StopThread(), 0);
  EXPECT_FALSE(ran);
}

TEST(CThread, RunInCurrentThreadListsItselfMeanwhile) {
  std::atomic<std::size_t> listed{0};
  std::atomic<bool> running{false};
  FunctionThread thread([&](FunctionThread& self) {
    listed = CThreadManager::GetInstance()->GetThreadCount();
    running = self.IsRunning();
  });
  const std::size_t before = CThreadManager::GetInstance()->GetThreadCount();
  // The body runs on the calling thread, and RunInCurrentThread lists the object with the manager
  // only while the body runs.
  EXPECT_EQ(thread.RunInCurrentThread(), 0);
  EXPECT_EQ(listed, before + 1);
  EXPECT_TRUE(running);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.GetThreadId(), CThread::kNoThread);
  EXPECT_EQ(CThreadManager::GetInstance()->GetThreadCount(), before);
}

}  // namespace
}  // namespace tamskGameSDK3rd
