#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sdk/core/locked_counted_ptr.h"

namespace tamskGameSDK3rd {
namespace {

struct CountedDeletions {
  static inline std::atomic<int> deleted{0};
  ~CountedDeletions() { ++deleted; }
};

// Two threads each copy and release their own holder of one object, as the
// main thread's handle and the application thread's copies do: the shared
// count stays exact and the object is deleted once, after the last release.
TEST(LockedCountedPtrThreads, CopiesOnTwoThreadsKeepTheSharedCountExact) {
  for (int round = 0; round < 20; ++round) {
    CountedDeletions::deleted = 0;
    auto* object = new CountedDeletions;
    locked_counted_ptr<CountedDeletions> main_holder(object, true);
    locked_counted_ptr<CountedDeletions> app_holder(main_holder);
    std::atomic<bool> go{false};
    auto churn = [&go](locked_counted_ptr<CountedDeletions>& holder) {
      while (!go) {
      }
      for (int i = 0; i < 2000; ++i) {
        locked_counted_ptr<CountedDeletions> copy(holder);
        copy.Release();
      }
    };
    std::thread app_thread(churn, std::ref(app_holder));
    std::thread main_thread(churn, std::ref(main_holder));
    go = true;
    app_thread.join();
    main_thread.join();
    main_holder.Release();
    EXPECT_EQ(CountedDeletions::deleted, 0);
    app_holder.Release();
    EXPECT_EQ(CountedDeletions::deleted, 1);
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd
