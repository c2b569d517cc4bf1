#include <gtest/gtest.h>

#include <thread>

#include "platform/ole32.h"
#include "sdk/core/com_initialize.h"
#include "sdk/core/thread_local_map.h"

namespace tamskGameSDK3rd {
namespace {

TEST(ThreadLocalMap, EachThreadSeesOnlyItsOwnValue) {
  CThreadLocalMap<int> map;
  EXPECT_EQ(map.Find(), nullptr);
  EXPECT_EQ(map.Get(), 0);
  map.Set(7);
  int seen_before_set = -1;
  int seen_after_set = -1;
  std::thread([&] {
    seen_before_set = map.Get();
    map.Set(9);
    seen_after_set = map.Get();
  }).join();
  EXPECT_EQ(seen_before_set, 0);
  EXPECT_EQ(seen_after_set, 9);
  EXPECT_EQ(map.Get(), 7);
  map.RemoveCurrentThread();
  EXPECT_EQ(map.Find(), nullptr);
}

// Ids are never reused, so a thread started after another one ended never
// inherits what that one left in the map.
TEST(ThreadLocalMap, NewThreadsNeverInheritStaleValues) {
  CThreadLocalMap<int*> map;
  int value = 0;
  for (int i = 0; i < 20; ++i) {
    int* seen = &value;
    std::thread([&] {
      seen = map.Get();
      map.Set(&value);
    }).join();
    EXPECT_EQ(seen, nullptr) << "thread " << i;
  }
}

TEST(ThreadLocalMap, DetachedMapsAreForgottenByTheRegistry) {
  auto map = std::make_unique<CThreadLocalMap<int>>();
  EXPECT_TRUE(GetThreadLocalRegistry().Contains(map.get()));
  GetThreadLocalRegistry().DetachAll();
  EXPECT_TRUE(map->IsDetached());
  EXPECT_FALSE(GetThreadLocalRegistry().Contains(map.get()));
  // Destroying it now must not reach the registry, and a later DetachAll
  // cannot reach it either; maps made since are listed as usual.
  map.reset();
  CThreadLocalMap<int> later;
  EXPECT_TRUE(GetThreadLocalRegistry().Contains(&later));
  GetThreadLocalRegistry().DetachAll();
  EXPECT_TRUE(later.IsDetached());
}

// Nested initialisation reaches the system once, and its balance once.
TEST(ComInitialize, NestedCallsReachTheSystemOnce) {
  std::thread([] {
    EXPECT_EQ(CoUninitializeThread(), 1);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_EQ(platform::GetCoInitializeCount(), 1);
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_EQ(platform::GetCoInitializeCount(), 1);
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_EQ(platform::GetCoInitializeCount(), 0);
    EXPECT_EQ(CoUninitializeThread(), 1);
  }).join();
}

// COM initialised before, outside the SDK, answers S_FALSE: still a
// success, and balanced.
TEST(ComInitialize, AlreadyInitialisedIsASuccess) {
  std::thread([] {
    platform::CoInitialize(nullptr);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_EQ(platform::GetCoInitializeCount(), 2);
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_EQ(platform::GetCoInitializeCount(), 1);
    platform::CoUninitialize();
  }).join();
}

}  // namespace
}  // namespace tamskGameSDK3rd
