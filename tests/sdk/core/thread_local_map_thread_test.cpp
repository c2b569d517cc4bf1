#include <gtest/gtest.h>

#include <thread>

#include "platform/com.h"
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

// Whether the calling thread has COM initialised: a further CoInitialize
// answers S_FALSE then. The probe balances itself.
bool ComInitialised() {
  const bool initialised = CoInitialize(nullptr) == S_FALSE;
  CoUninitialize();
  return initialised;
}

// Nested initialisation reaches the system once, and its balance once: the
// system's initialisation ends with the last balancing call.
TEST(ComInitialize, NestedCallsReachTheSystemOnce) {
  std::thread([] {
    EXPECT_EQ(CoUninitializeThread(), 1);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_TRUE(ComInitialised());
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_TRUE(ComInitialised());
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_FALSE(ComInitialised());
    EXPECT_EQ(CoUninitializeThread(), 1);
  }).join();
}

// COM initialised before, outside the SDK, answers S_FALSE: still a
// success, and balanced without undoing the outside initialisation.
TEST(ComInitialize, AlreadyInitialisedIsASuccess) {
  std::thread([] {
    CoInitialize(nullptr);
    EXPECT_EQ(CoInitializeThread(), 0);
    EXPECT_EQ(CoUninitializeThread(), 0);
    EXPECT_TRUE(ComInitialised());
    CoUninitialize();
    EXPECT_FALSE(ComInitialised());
  }).join();
}

}  // namespace
}  // namespace tamskGameSDK3rd
