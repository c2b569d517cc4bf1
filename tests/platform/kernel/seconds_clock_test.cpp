#include "platform/seconds_clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(SecondsClock, SystemClockReadsTheCalendarTime) {
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t read = platform::SystemSecondsClock().GetSeconds();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
  // Later than the first of January 2020: seconds since 1970, not a boot count.
  EXPECT_GT(read, 1577836800);
}

}  // namespace
