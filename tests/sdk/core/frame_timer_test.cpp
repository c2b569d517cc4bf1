#include "sdk/core/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sdk/core/fake_clock.h"

namespace tamskGameSDK3rd {
namespace {

class FrameTimerTest : public ::testing::Test {
 protected:
  // Runs one frame that works `busy` ms before it waits.
  void Frame(std::uint32_t busy) {
    clock.Advance(busy);
    timer.WaitFrame();
  }

  testing::FakeClock clock;
  CFrameTimer timer{clock};
};

// 2184533/65536 ms per frame: the carried fraction makes every third frame
// after the first three one millisecond longer.
TEST_F(FrameTimerTest, ThirtyFpsCarriesTheFractionOfAMillisecond) {
  timer.SetFPS(30);
  for (int i = 0; i < 7; ++i) {
    Frame(10);
  }
  EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{23, 23, 23, 24, 23, 23, 24}));
  EXPECT_EQ(timer.GetBusyTime(), 70u);
  EXPECT_FALSE(timer.IsSkip());
  EXPECT_EQ(timer.GetFrameCount(), 7u);
}

TEST_F(FrameTimerTest, ThreeFramesLateSkipsAndIsCountedInTheNextWindow) {
  timer.SetFPS(30);
  Frame(33 + 100);
  EXPECT_TRUE(timer.IsSkip());
  EXPECT_TRUE(clock.sleeps().empty());
  // The schedule keeps the lateness: the next frames catch up without sleeping.
  Frame(0);
  EXPECT_FALSE(timer.IsSkip());
  EXPECT_TRUE(clock.sleeps().empty());
  while (timer.GetFrameCount() < 30) {
    Frame(0);
  }
  EXPECT_EQ(timer.GetLateFrameCount(), 0u);
  Frame(0);  // the 31st frame opens the next window
  EXPECT_EQ(timer.GetLateFrameCount(), 1u);
}

// A stall of 250 ms or more is forgiven: no skip, and the next frame is
// scheduled a whole frame from now.
TEST_F(FrameTimerTest, LongStallIsForgiven) {
  timer.SetFPS(30);
  Frame(33 + 300);
  EXPECT_FALSE(timer.IsSkip());
  Frame(5);
  EXPECT_EQ(clock.sleeps(), std::vector<std::uint32_t>{28});
}

TEST_F(FrameTimerTest, ZeroFpsNeverWaits) {
  timer.SetFPS(0);
  for (int i = 0; i < 40; ++i) {
    Frame(50);
  }
  EXPECT_TRUE(clock.sleeps().empty());
  EXPECT_EQ(timer.GetBusyTime(), 0u);
  EXPECT_EQ(timer.GetFPS(), 0u);
}

// 15 intervals until the rings hold 32 frames, then the 31 between the
// newest and the oldest, also after the ring position wraps.
TEST_F(FrameTimerTest, RealFpsUsesFifteenThenThirtyOneIntervals) {
  timer.SetFPS(0);
  struct Step {
    int frames;
    std::uint32_t step_ms;
    std::uint32_t real_fps;
  };
  const Step steps[] = {
      {15, 10, 0},    // fewer than 16 frames
      {1, 10, 100},   // 15 intervals of 10 ms
      {15, 20, 50},   // 31 frames: the last 15 intervals are 20 ms
      {1, 20, 66},    // 32 frames: 15 × 10 + 16 × 20 ms over 31 intervals
      {80, 20, 50},   // long past the wrap of the ring position
  };
  for (const Step& step : steps) {
    for (int i = 0; i < step.frames; ++i) {
      Frame(step.step_ms);
    }
    EXPECT_EQ(timer.GetRealFPS(), step.real_fps) << "after " << timer.GetFrameCount() << " frames";
  }
}

TEST_F(FrameTimerTest, CpuPowerIsTheShareOfTimeSpentWaiting) {
  timer.SetFPS(30);
  for (int i = 0; i < 15; ++i) {
    Frame(10);
  }
  EXPECT_EQ(timer.GetCPUPower(), 0u);  // too few frames yet
  for (int i = 0; i < 25; ++i) {
    Frame(10);
  }
  EXPECT_EQ(timer.GetCPUPower(), 70u);
}

// Busy times recorded at a low rate must not count at a higher one: the rings
// start empty after SetFPS, and the result never wraps below 0.
TEST_F(FrameTimerTest, CpuPowerIgnoresFramesOfTheOldRate) {
  timer.SetFPS(1);
  for (int i = 0; i < 40; ++i) {
    Frame(900);
  }
  EXPECT_EQ(timer.GetCPUPower(), 10u);
  timer.SetFPS(60);
  for (int i = 0; i < 20; ++i) {
    Frame(0);
  }
  EXPECT_EQ(timer.GetCPUPower(), 100u);
}

}  // namespace
}  // namespace tamskGameSDK3rd
