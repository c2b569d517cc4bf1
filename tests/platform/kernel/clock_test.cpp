/*
 * Checks that timeGetTime, GetTickCount and the platform clock advance at least as far as a Sleep
 * asks, and that the timer reports and accepts a one-millisecond period.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, SleepWaitsAtLeastTheTimeAsked) {
  const DWORD start = timeGetTime();
  ::Sleep(20);
  // Unsigned DWORD subtraction keeps the difference correct even if the count wraps.
  EXPECT_GE(timeGetTime() - start, 20u);
  EXPECT_GE(GetTickCount() - start, 20u);
  EXPECT_GE(platform::SystemClock().GetTime() - start, 20u);
}

TEST(Clock, ReportsAOneMillisecondPeriod) {
  TIMECAPS caps{};
  ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_GE(caps.wPeriodMax, caps.wPeriodMin);
  EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);
  EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(caps.wPeriodMin), TIMERR_NOERROR);
}

}  // namespace
