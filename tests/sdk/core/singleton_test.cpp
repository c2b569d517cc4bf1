#include "sdk/core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tamskGameSDK3rd {
namespace {

std::atomic<int> constructions{0};

struct Counted {
  Counted() { ++constructions; }
};

// A creation lock no SDK singleton of this test binary uses.
using TestSingleton = Singleton<Counted, CreationLock::CPUFeature>;

class SingletonTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetMultiThread(false);
    TestSingleton::DestroyInstance();
    constructions = 0;
  }
};

TEST_F(SingletonTest, ThreadsRacingForTheFirstInstanceMakeOnlyOne) {
  SetMultiThread(true);
  std::vector<std::thread> threads;
  std::vector<Counted*> seen(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&seen, t] { seen[t] = TestSingleton::GetInstance(); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(constructions, 1);
  for (Counted* instance : seen) {
    EXPECT_EQ(instance, seen[0]);
  }
  EXPECT_EQ(GetCreationLock(CreationLock::CPUFeature).GetLockCount(), 0);
}

TEST_F(SingletonTest, DestroyThenGetMakesAFreshInstance) {
  TestSingleton::GetInstance();
  TestSingleton::DestroyInstance();
  TestSingleton::DestroyInstance();  // nothing left: does nothing
  EXPECT_EQ(constructions, 1);
  TestSingleton::GetInstance();
  EXPECT_EQ(constructions, 2);
}

// While the flag is off no lock is taken: a getter works even while another
// thread holds the creation lock.
TEST_F(SingletonTest, SingleThreadedCreationTakesNoLock) {
  std::atomic<bool> held{false};
  std::atomic<bool> done{false};
  std::thread holder([&] {
    CScopedLock guard(&GetCreationLock(CreationLock::CPUFeature));
    held = true;
    while (!done) {
      std::this_thread::yield();
    }
  });
  while (!held) {
    std::this_thread::yield();
  }
  EXPECT_NE(TestSingleton::GetInstance(), nullptr);
  done = true;
  holder.join();
}

}  // namespace
}  // namespace tamskGameSDK3rd
