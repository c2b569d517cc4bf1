#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "sdk/core/exceptions.h"
#include "sdk/core/monitor.h"
#include "sdk/core/scoped_lock.h"
#include "tests/sdk/core/thread_test_support.h"

namespace tamskGameSDK3rd {
namespace {

using testing::Eventually;
using testing::FunctionThread;
using testing::kLongEnough;

std::size_t WaiterCount(CMonitor& monitor) {
  CScopedLock guard(&monitor.GetLock());
  return monitor.GetWaiterCount();
}

TEST(Event, FlagKeepsTheLogicalStateAfterAWait) {
  CEvent event;
  EXPECT_FALSE(event.IsSet());
  EXPECT_EQ(event.Wait(0), 1);
  event.Set();
  EXPECT_EQ(event.Wait(0), 0);
  // The signal is consumed, the flag stays.
  EXPECT_EQ(event.Wait(0), 1);
  EXPECT_TRUE(event.IsSet());
  event.Reset();
  EXPECT_FALSE(event.IsSet());
}

TEST(Monitor, OperationsWithoutTheLockThrow) {
  CMonitor monitor;
  EXPECT_THROW(monitor.Notify(), OKR::CIllegalMonitorStateException);
  EXPECT_THROW(monitor.NotifyAll(), OKR::CIllegalMonitorStateException);
  EXPECT_THROW(monitor.NotifyThread(1), OKR::CIllegalMonitorStateException);
  EXPECT_THROW(monitor.RemoveWaiters(1), OKR::CIllegalMonitorStateException);
  EXPECT_THROW(monitor.Wait(0), OKR::CIllegalMonitorStateException);
  CScopedLock guard(&monitor.GetLock());
  EXPECT_NO_THROW(monitor.Notify());
  EXPECT_EQ(monitor.Wait(1), 1);
  EXPECT_EQ(monitor.GetWaiterCount(), 0u);
}

// Three threads wait on one monitor in a known order; `notify` wakes some of
// them and the test reads which.
class MonitorWithThreeWaiters : public ::testing::Test {
 protected:
  void StartWaiters() {
    for (int i = 0; i < 3; ++i) {
      waiters_.push_back(std::make_unique<FunctionThread>([this, i](FunctionThread&) {
        CScopedLock guard(&monitor_.GetLock());
        results_[i] = monitor_.Wait(kLongEnough);
      }));
      ASSERT_EQ(waiters_.back()->CreateThread(), 0);
      // Each waiter is listed before the next one starts.
      ASSERT_TRUE(Eventually([&] { return WaiterCount(monitor_) == static_cast<std::size_t>(i + 1); }));
    }
  }
  void JoinWaiters() {
    for (auto& waiter : waiters_) {
      waiter->StopThread();
    }
  }
  // Which waiters have woken so far.
  std::vector<int> Woken() {
    std::vector<int> woken;
    for (int i = 0; i < 3; ++i) {
      if (results_[i] != kStillWaiting) {
        woken.push_back(i);
      }
    }
    return woken;
  }

  static constexpr int kStillWaiting = -1;
  CMonitor monitor_;
  std::atomic<int> results_[3] = {kStillWaiting, kStillWaiting, kStillWaiting};
  std::vector<std::unique_ptr<FunctionThread>> waiters_;
};

TEST_F(MonitorWithThreeWaiters, NotifyWakesTheNewestWaiterNotYetNotified) {
  StartWaiters();
  {
    CScopedLock guard(&monitor_.GetLock());
    // Both notifications are sent before either waiter can run; each
    // reaches its own waiter.
    monitor_.Notify();
    monitor_.Notify();
  }
  ASSERT_TRUE(Eventually([&] { return Woken().size() == 2; }));
  EXPECT_EQ(Woken(), (std::vector<int>{1, 2}));
  EXPECT_EQ(results_[1], 0);
  EXPECT_EQ(results_[2], 0);
  {
    CScopedLock guard(&monitor_.GetLock());
    EXPECT_EQ(monitor_.GetWaiterCount(), 1u);
    monitor_.Notify();
  }
  ASSERT_TRUE(Eventually([&] { return Woken().size() == 3; }));
  EXPECT_EQ(results_[0], 0);
  JoinWaiters();
}

TEST_F(MonitorWithThreeWaiters, NotifyAllWakesEveryWaiter) {
  StartWaiters();
  {
    CScopedLock guard(&monitor_.GetLock());
    monitor_.NotifyAll();
  }
  ASSERT_TRUE(Eventually([&] { return Woken().size() == 3; }));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(results_[i], 0) << "waiter " << i;
  }
  EXPECT_EQ(WaiterCount(monitor_), 0u);
  JoinWaiters();
}

// An interrupt ends a wait on a monitor that is not the thread's own, throws
// in the waiting thread, and leaves no waiter of it behind.
TEST(Monitor, InterruptEndsAWaitOnAnotherMonitor) {
  CMonitor other;
  std::atomic<bool> threw{false};
  std::atomic<int> result{-1};
  FunctionThread thread([&](FunctionThread&) {
    CScopedLock guard(&other.GetLock());
    try {
      result = other.Wait(kLongEnough);
    } catch (const OKR::CInterruptedException&) {
      threw = true;
    }
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] { return WaiterCount(other) == 1; }));
  thread.Interrupt();
  ASSERT_TRUE(Eventually([&] { return threw.load(); }));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(WaiterCount(other), 0u);
  // The interrupt was consumed by the throw.
  EXPECT_FALSE(thread.IsInterrupted());
  EXPECT_EQ(thread.StopThread(), 0);
}

}  // namespace
}  // namespace tamskGameSDK3rd
