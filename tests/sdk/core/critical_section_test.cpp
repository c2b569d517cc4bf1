#include "sdk/core/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel_sync.h"
#include "sdk/core/exceptions.h"
#include "sdk/core/scoped_lock.h"
#include "tests/sdk/core/error_log_capture.h"

namespace tamskGameSDK3rd {
namespace {

const std::string kLeaveWithoutEnter =
    "CCriticalSection\x82\xF0" "Enter\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xCC\x82\xC9Leave"
    "\x82\xB5\x82\xC4\x82\xA2\x82\xE9";

std::string LeaveError(ILock& lock) {
  try {
    lock.Leave();
  } catch (const OKR::CRuntimeException& e) {
    return e.GetMessageText();
  }
  return "no exception";
}

TEST(CriticalSection, IsRecursiveAndFreeAfterAsManyLeaves) {
  CCriticalSection lock;
  for (int i = 0; i < 3; ++i) {
    lock.Enter();
  }
  EXPECT_EQ(lock.GetLockCount(), 3);
  EXPECT_EQ(lock.GetOwnerThreadId(), GetCurrentThreadId());
  for (int i = 0; i < 3; ++i) {
    lock.Leave();
  }
  EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::kNoOwner);
  EXPECT_FALSE(lock.IsLockedByCurrentThread());

  EXPECT_EQ(LeaveError(lock), kLeaveWithoutEnter);
  EXPECT_EQ(lock.GetLockCount(), 0);
  EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::kNoOwner);
}

// Another thread sees the owner, cannot leave the lock for it, and blocks in
// Enter until the owner has left every level.
TEST(CriticalSection, SecondThreadSeesOwnerAndWaitsForIt) {
  CCriticalSection lock;
  lock.Enter();
  lock.Enter();
  std::atomic<bool> checked{false};
  std::atomic<bool> entered{false};
  std::string foreign_leave;
  bool locked_by_other = true;
  std::thread other([&] {
    locked_by_other = lock.IsLockedByCurrentThread();
    foreign_leave = LeaveError(lock);
    checked = true;
    lock.Enter();
    entered = true;
    EXPECT_TRUE(lock.IsLockedByCurrentThread());
    EXPECT_EQ(lock.GetLockCount(), 1);
    lock.Leave();
  });
  // The second thread's checks run while this thread still holds two levels.
  while (!checked) {
    std::this_thread::yield();
  }
  EXPECT_FALSE(locked_by_other);
  EXPECT_EQ(foreign_leave, kLeaveWithoutEnter);
  EXPECT_TRUE(lock.IsLockedByCurrentThread());
  lock.Leave();
  EXPECT_FALSE(entered);
  lock.Leave();
  other.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::kNoOwner);
}

TEST(CriticalSection, KeepsMutualExclusionUnderContention) {
  CCriticalSection lock;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        CScopedLock guard(&lock);
        guard.Enter();  // recursive level on top
        ++counter;
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(counter, 8000);
  EXPECT_EQ(lock.GetLockCount(), 0);
}

// Destroying an entered lock is reported through the error log, not thrown
// (a throwing destructor would end the process); debug builds assert.
TEST(CriticalSectionDeathTest, DestroyedWhileEnteredIsLoggedNotThrown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::ErrorLogCapture capture;
  EXPECT_DEBUG_DEATH(
      {
        CCriticalSection lock;
        lock.Enter();
        lock.Enter();
      },
      "destroyed while entered");
#ifdef NDEBUG
  EXPECT_EQ(capture.lines(),
            std::vector<std::string>{
                "CCriticalSection\x82\xF0" "Enter\x82\xB5\x82\xBD\x89\xF1\x90\x94\x82\xBE\x82\xAFLeave"
                "\x82\xB5\x82\xC8\x82\xA2\x82\xDC\x82\xDC\x8FI\x97\xB9\x82\xB5\x82\xC4\x82\xA2\x82\xE9"});
#endif
}

TEST(ScopedLock, LeavesAsOftenAsItEntered) {
  CCriticalSection lock;
  {
    CScopedLock guard(&lock);
    guard.Enter();
    guard.Enter();
    EXPECT_EQ(lock.GetLockCount(), 3);
  }
  EXPECT_EQ(lock.GetLockCount(), 0);

  {
    CScopedLock guard(&lock);
    guard.Enter();
    guard.Leave();
    EXPECT_EQ(lock.GetLockCount(), 1);
  }
  EXPECT_EQ(lock.GetLockCount(), 0);
}

// Extra Leave calls on a guard that holds nothing leave the lock alone: the
// guard neither gives up a level someone else took nor loses count of the
// levels it takes afterwards.
TEST(ScopedLock, ExtraLeaveDoesNotUnbalanceTheGuard) {
  CCriticalSection lock;
  lock.Enter();  // a level the guard does not own
  {
    CScopedLock guard(&lock);
    guard.Leave();
    guard.Leave();
    guard.Leave();
    EXPECT_EQ(guard.GetCount(), 0);
    EXPECT_EQ(lock.GetLockCount(), 1);
    guard.Enter();
    EXPECT_EQ(guard.GetCount(), 1);
  }
  EXPECT_EQ(lock.GetLockCount(), 1);
  lock.Leave();
}

}  // namespace
}  // namespace tamskGameSDK3rd
