#include "sdk/core/interval_callback_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "sdk/core/exceptions.h"
#include "tests/sdk/core/fake_clock.h"

namespace tamskGameSDK3rd {
namespace {

class IntervalCallbackListTest : public ::testing::Test {
 public:
  IntervalCallbackListTest() { list.SetTimer(timer); }

  // A callback that records the timer's time of each call.
  struct Recorder {
    std::int32_t Record(CTimer* at) {
      times.push_back(at->Get());
      return 0;
    }
    std::vector<std::uint32_t> times;
  };
  counted_ptr<function_callback> Recording(Recorder* recorder) {
    return CreateMemberCallback(&Recorder::Record, recorder, timer.Get());
  }

  // Advances the clock and runs the list.
  void RunAfter(std::uint32_t ms) {
    clock.Advance(ms);
    list.Run();
  }

  testing::FakeClock clock{0};
  counted_ptr<CTimer> timer{new CTimer(clock), true};
  CIntervalCallbackList list;
};

TEST_F(IntervalCallbackListTest, CountedEntryRunsItsCallsThenLeaves) {
  Recorder recorder;
  list.Add(1, 0, 100, 3, Recording(&recorder));
  RunAfter(0);
  RunAfter(50);
  RunAfter(50);
  RunAfter(100);
  RunAfter(500);
  EXPECT_EQ(recorder.times, (std::vector<std::uint32_t>{0, 100, 200}));
}

// A Run 350 ms after the entry was due calls it once per interval missed
// and keeps the schedule: the next call is due 50 ms later.
TEST_F(IntervalCallbackListTest, CatchesUpOnMissedIntervals) {
  Recorder recorder;
  list.Add(1, 100, 100, 0, Recording(&recorder));
  RunAfter(450);
  EXPECT_EQ(recorder.times.size(), 4u);
  RunAfter(49);
  EXPECT_EQ(recorder.times.size(), 4u);
  RunAfter(1);
  EXPECT_EQ(recorder.times.size(), 5u);
}

TEST_F(IntervalCallbackListTest, DueTimesSurviveTheClocksWrap) {
  clock.Advance(0xFFFFFFFFu - 150);
  Recorder recorder;
  list.Add(1, 100, 100, 0, Recording(&recorder));
  RunAfter(99);
  EXPECT_TRUE(recorder.times.empty());
  RunAfter(101);  // past the wrap: the 100 ms and 200 ms calls
  EXPECT_EQ(recorder.times.size(), 2u);
}

// Remove from inside a callback: the catch-up under way completes, no later
// Run calls the entry, and the entry leaves the list.
TEST_F(IntervalCallbackListTest, RemoveFromInsideACallback) {
  struct SelfRemover {
    std::int32_t Fire(CIntervalCallbackList* list) {
      ++calls;
      list->Remove(7);
      return 0;
    }
    int calls = 0;
  } remover;
  Recorder other;
  list.Add(7, 0, 10, 0, CreateMemberCallback(&SelfRemover::Fire, &remover, &list));
  list.Add(8, 0, 10, 0, Recording(&other));
  RunAfter(30);
  EXPECT_EQ(remover.calls, 4);  // due at 0, 10, 20 and 30
  RunAfter(10);
  RunAfter(10);
  EXPECT_EQ(remover.calls, 4);
  EXPECT_EQ(other.times.size(), 6u);  // the other entry runs on
}

// Entries added from a callback join the list without disturbing the Run.
TEST_F(IntervalCallbackListTest, AddFromInsideACallback) {
  Recorder added;
  struct Adder {
    std::int32_t Fire(IntervalCallbackListTest* test) {
      test->list.Add(2, 10, 10, 1, test->Recording(recorder));
      return 0;
    }
    Recorder* recorder;
  } adder{&added};
  list.Add(1, 0, 1000, 1, CreateMemberCallback(&Adder::Fire, &adder, this));
  RunAfter(0);
  EXPECT_TRUE(added.times.empty());
  RunAfter(10);
  EXPECT_EQ(added.times, std::vector<std::uint32_t>{10});
}

// An interval of 0 is taken as 1 ms, so an unlimited entry cannot keep one
// Run busy for ever.
TEST_F(IntervalCallbackListTest, ZeroIntervalCannotHangRun) {
  Recorder recorder;
  list.Add(1, 0, 0, 0, Recording(&recorder));
  RunAfter(0);
  RunAfter(5);
  EXPECT_EQ(recorder.times.size(), 6u);
}

// Lists sharing one timer are all held while it is paused.
TEST_F(IntervalCallbackListTest, PausedSharedTimerHoldsEveryEntry) {
  CIntervalCallbackList second;
  second.SetTimer(timer);
  Recorder first_recorder;
  Recorder second_recorder;
  list.Add(1, 10, 10, 0, Recording(&first_recorder));
  second.Add(1, 10, 10, 0, Recording(&second_recorder));
  timer->Pause();
  clock.Advance(100);
  list.Run();
  second.Run();
  EXPECT_TRUE(first_recorder.times.empty());
  EXPECT_TRUE(second_recorder.times.empty());
  timer->Restart();
  RunAfter(10);
  second.Run();
  EXPECT_EQ(first_recorder.times.size(), 1u);
  EXPECT_EQ(second_recorder.times.size(), 1u);
}

TEST_F(IntervalCallbackListTest, EmptyCallbackHolderThrowsWhenDue) {
  list.Add(1, 0, 10, 1, counted_ptr<function_callback>());
  EXPECT_THROW(RunAfter(0), OKR::CNullPointerException);
}

}  // namespace
}  // namespace tamskGameSDK3rd
