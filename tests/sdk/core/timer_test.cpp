#include "sdk/core/timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "sdk/core/timer_resolution.h"
#include "tests/sdk/core/fake_clock.h"

namespace tamskGameSDK3rd {
namespace {

using testing::FakeClock;

TEST(Timer, MeasuresAcrossTheClocksWrap) {
  FakeClock clock(0xFFFFFF00u);
  CTimer timer(clock);
  clock.Advance(0x200);
  EXPECT_EQ(timer.Get(), 0x200u);
  timer.Set(5);
  clock.Advance(10);
  EXPECT_EQ(timer.Get(), 15u);
  timer.Reset();
  EXPECT_EQ(timer.Get(), 0u);
}

// Nested pauses exclude the whole paused span; Get stands still meanwhile.
TEST(Timer, NestedPauseExcludesThePausedSpan) {
  FakeClock clock;
  CTimer timer(clock);
  clock.Advance(100);
  timer.Pause();
  clock.Advance(50);
  timer.Pause();
  clock.Advance(50);
  EXPECT_EQ(timer.Get(), 100u);
  timer.Set(40);  // while paused: relative to the pause time
  timer.Restart();
  clock.Advance(30);
  EXPECT_EQ(timer.Get(), 40u);
  EXPECT_TRUE(timer.IsPaused());
  timer.Restart();
  clock.Advance(7);
  EXPECT_EQ(timer.Get(), 47u);
}

// A Restart too many does nothing: the next Pause still pauses.
TEST(Timer, RestartOnARunningTimerDoesNothing) {
  FakeClock clock;
  CTimer timer(clock);
  timer.Restart();
  clock.Advance(10);
  EXPECT_EQ(timer.Get(), 10u);
  timer.Pause();
  clock.Advance(10);
  EXPECT_EQ(timer.Get(), 10u);
}

// The resolution exists exactly while some timer does. Other objects of the
// test program may hold timers, so counts are taken relative to the start.
TEST(TimerFactory, KeepsTheResolutionWhileAnyTimerLives) {
  CTimerFactory& factory = CTimerFactory::GetInstance();
  const int before = factory.GetTimerCount();
  EXPECT_EQ(factory.HasResolution(), before > 0);
  {
    auto first = std::make_unique<CTimer>();
    CTimer second;
    EXPECT_EQ(factory.GetTimerCount(), before + 2);
    first.reset();
    EXPECT_TRUE(factory.HasResolution());
  }
  EXPECT_EQ(factory.GetTimerCount(), before);
  EXPECT_EQ(factory.HasResolution(), before > 0);
}

}  // namespace
}  // namespace tamskGameSDK3rd
