#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, SleepWaitsAtLeastTheTimeAsked) {
  const platform::DWORD start = platform::timeGetTime();
  platform::Sleep(20);
  EXPECT_GE(platform::timeGetTime() - start, 20u);
  EXPECT_GE(platform::GetTickCount() - start, 20u);
  EXPECT_GE(platform::SystemClock().GetTime() - start, 20u);
}

TEST(Clock, ReportsAOneMillisecondPeriod) {
  platform::TIMECAPS caps{};
  ASSERT_EQ(platform::timeGetDevCaps(&caps, sizeof caps), platform::TIMERR_NOERROR);
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_GE(caps.wPeriodMax, caps.wPeriodMin);
  EXPECT_EQ(platform::timeGetDevCaps(nullptr, sizeof caps), platform::TIMERR_NOCANDO);
  EXPECT_EQ(platform::timeBeginPeriod(caps.wPeriodMin), platform::TIMERR_NOERROR);
  EXPECT_EQ(platform::timeEndPeriod(caps.wPeriodMin), platform::TIMERR_NOERROR);
}

}  // namespace
