#include "platform/kernel_sync.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// Ids stay the same within a thread and are never handed out again, also
// after their thread has ended.
TEST(KernelSync, ThreadIdsAreStableAndNeverReused) {
  const platform::DWORD mine = platform::GetCurrentThreadId();
  EXPECT_EQ(platform::GetCurrentThreadId(), mine);
  std::set<platform::DWORD> ids{mine};
  for (int i = 0; i < 20; ++i) {
    platform::DWORD id = 0;
    std::thread([&id] { id = platform::GetCurrentThreadId(); }).join();
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, 0xFFFFFFFFu);
    EXPECT_TRUE(ids.insert(id).second) << "id " << id << " reused";
  }
}

TEST(KernelSync, CriticalSectionIsRecursive) {
  platform::CRITICAL_SECTION section;
  platform::InitializeCriticalSection(&section);
  platform::EnterCriticalSection(&section);
  platform::EnterCriticalSection(&section);
  bool other_got_it = true;
  std::thread([&] { other_got_it = section.mutex->try_lock(); }).join();
  EXPECT_FALSE(other_got_it);
  platform::LeaveCriticalSection(&section);
  platform::LeaveCriticalSection(&section);
  std::thread([&] {
    other_got_it = section.mutex->try_lock();
    if (other_got_it) {
      section.mutex->unlock();
    }
  }).join();
  EXPECT_TRUE(other_got_it);
  platform::DeleteCriticalSection(&section);
}

}  // namespace
