#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sdk/core/thread_manager.h"
#include "tests/sdk/core/thread_test_support.h"

namespace tamskGameSDK3rd {
namespace {

using testing::Eventually;
using testing::FunctionThread;
using testing::kLongEnough;

// Each test gets a fresh manager: the stopping flag is set once per process.
class ThreadManagerTest : public ::testing::Test {
 protected:
  ThreadManagerTest() { CThreadManager::DestroyInstance(); }
  ~ThreadManagerTest() override { CThreadManager::DestroyInstance(); }
  CThreadManager& manager() { return *CThreadManager::GetInstance(); }
};

// Threads that sleep until asked to stop, then linger a little so that they
// end one after the other.
std::unique_ptr<FunctionThread> SleepyThread(std::uint32_t linger) {
  return std::make_unique<FunctionThread>([linger](FunctionThread& self) {
    self.Sleep(kLongEnough);
    std::this_thread::sleep_for(std::chrono::milliseconds(linger));
  });
}

TEST_F(ThreadManagerTest, WaitAllReturnsOnceEveryThreadHasEnded) {
  std::unique_ptr<FunctionThread> threads[] = {SleepyThread(5), SleepyThread(10), SleepyThread(15)};
  for (auto& thread : threads) {
    ASSERT_EQ(thread->CreateThread(), 0);
  }
  EXPECT_EQ(manager().GetThreadCount(), 3u);
  std::atomic<bool> waited{false};
  std::thread waiter([&] {
    manager().WaitAll();
    waited = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(waited);
  for (auto& thread : threads) {
    thread->InvalidateThread();
  }
  ASSERT_TRUE(Eventually([&] { return waited.load(); }));
  waiter.join();
  EXPECT_EQ(manager().GetThreadCount(), 0u);
}

// A main record keeps its thread object alive until the thread has left the
// manager; WaitAll then drops the record, which destroys the object.
TEST_F(ThreadManagerTest, MainRecordsKeepTheirThreadUntilItEnds) {
  std::atomic<bool> destroyed{false};
  struct Watched : FunctionThread {
    Watched(std::atomic<bool>* destroyed)
        : FunctionThread([](FunctionThread& self) { self.Sleep(20); }), destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }
    std::atomic<bool>* destroyed_;
  };
  {
    locked_counted_ptr<CThread> holder(new Watched(&destroyed), true);
    manager().RegisterMain(holder, locked_counted_ptr<CThread>());
    ASSERT_EQ(holder.Get()->CreateThread(), 0);
  }
  EXPECT_FALSE(destroyed);
  manager().WaitAll();
  EXPECT_TRUE(destroyed);
}

TEST_F(ThreadManagerTest, StopAllFromALoneThreadReturnsAtOnce) {
  std::atomic<int> answers[2] = {-1, -1};
  FunctionThread thread([&](FunctionThread&) {
    answers[0] = manager().StopAll();
    answers[1] = manager().StopAll();
  });
  ASSERT_EQ(thread.CreateThread(), 0);
  ASSERT_TRUE(Eventually([&] { return answers[1] != -1; }));
  EXPECT_EQ(answers[0], 1);
  EXPECT_EQ(answers[1], 0);
  EXPECT_TRUE(manager().IsStopping());
  EXPECT_EQ(thread.StopThread(), 0);
}

// The main application's thread stops every other thread and waits for them.
TEST_F(ThreadManagerTest, StopAllStopsTheOtherThreads) {
  std::unique_ptr<FunctionThread> others[] = {SleepyThread(0), SleepyThread(0)};
  for (auto& other : others) {
    ASSERT_EQ(other->CreateThread(), 0);
  }
  std::atomic<int> answer{-1};
  std::atomic<std::size_t> left{99};
  FunctionThread main_app([&](FunctionThread&) {
    answer = manager().StopAll();
    left = manager().GetThreadCount();
  });
  ASSERT_EQ(main_app.CreateThread(), 0);
  // left is stored after answer: wait for it, the value read.
  ASSERT_TRUE(Eventually([&] { return left != 99u; }));
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(left, 1u);
  for (auto& other : others) {
    EXPECT_FALSE(other->IsThreadValid());
  }
  EXPECT_EQ(main_app.StopThread(), 0);
}

}  // namespace
}  // namespace tamskGameSDK3rd
