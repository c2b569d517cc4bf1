/*
 * Checks two guarantees of the Windows-style threading layer. Thread ids stay fixed within a
 * thread and are not reused across twenty short-lived threads. A critical section can be entered
 * twice by its holder, and other threads stay locked out until it has been left as many times.
 */
#include "platform/kernel_sync.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// Ids stay the same within a thread and are never handed out again, also
// after their thread has ended.
TEST(KernelSync, ThreadIdsAreStableAndNeverReused) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), mine);
  std::set<DWORD> ids{mine};
  for (int i = 0; i < 20; ++i) {
    DWORD id = 0;
    // Each thread is joined before the next starts, so an id freed on exit could be handed out
    // again; the set catches that.
    std::thread([&id] { id = GetCurrentThreadId(); }).join();
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, 0xFFFFFFFFu);
    EXPECT_TRUE(ids.insert(id).second) << "id " << id << " reused";
  }
}

TEST(KernelSync, CriticalSectionIsRecursive) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);
  bool other_got_it = true;
  // try_lock from another thread probes ownership without blocking, here after two enters and no
  // leave.
  std::thread([&] { other_got_it = section.mutex->try_lock(); }).join();
  EXPECT_FALSE(other_got_it);
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  std::thread([&] {
    other_got_it = section.mutex->try_lock();
    if (other_got_it) {
      section.mutex->unlock();
    }
  }).join();
  EXPECT_TRUE(other_got_it);
  DeleteCriticalSection(&section);
}

}  // namespace
