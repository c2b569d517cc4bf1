#include "sdk/core/locked_counted_ptr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd {
namespace {

TEST(LockedCountedPtr, ChecksAccessAndLeavesItsLockOnEveryPath) {
  locked_counted_ptr<int> holder(new int(5), true);
  EXPECT_EQ(*holder.Get(), 5);
  EXPECT_THROW(holder.Get(1), OKR::CIndexOutOfBoundsException);
  EXPECT_EQ(holder.GetLock().GetLockCount(), 0);

  locked_counted_ptr<int> empty(nullptr, true);
  EXPECT_THROW(empty.Get(), OKR::CNullPointerException);
  EXPECT_EQ(empty.ElementAt(0), nullptr);
  EXPECT_EQ(empty.GetLock().GetLockCount(), 0);
}

// Threads copying one shared holder and releasing their copies leave a single
// reference: the object survives until the shared holder lets go.
TEST(LockedCountedPtr, CopiesFromManyThreadsKeepTheCountExact) {
  struct Tracked {
    ~Tracked() { ++*destroyed; }
    int* destroyed;
  };
  int destroyed = 0;
  locked_counted_ptr<Tracked> shared(new Tracked{&destroyed}, true);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // Copies reach the shared block through the shared holder's lock.
        CScopedLock guard(&shared.GetLock());
        locked_counted_ptr<Tracked> copy(shared);
        EXPECT_EQ(copy.Get()->destroyed, &destroyed);
        copy.Release();
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(destroyed, 0);
  shared.Release();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace tamskGameSDK3rd
