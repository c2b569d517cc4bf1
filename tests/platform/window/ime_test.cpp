/*
 * Checks that WINNLSEnableIME answers each window's previous state, which starts enabled, and that
 * every call is recorded in order until ForgetImeSwitches clears the record.
 */
#include "platform/ime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ImeTest, SwitchesAnswerThePreviousStatePerWindowAndAreRecorded) {
  ForgetImeSwitches();
  HWND first = reinterpret_cast<HWND>(0x10);
  HWND second = reinterpret_cast<HWND>(0x20);
  EXPECT_EQ(WINNLSEnableIME(first, FALSE), TRUE);
  // Disabling the same window again answers FALSE, the state the first call left.
  EXPECT_EQ(WINNLSEnableIME(first, FALSE), FALSE);
  EXPECT_EQ(WINNLSEnableIME(second, TRUE), TRUE);
  EXPECT_EQ(WINNLSEnableIME(first, TRUE), FALSE);
  const std::vector<ImeSwitch> switches = RecordedImeSwitches();
  ASSERT_EQ(switches.size(), 4u);
  EXPECT_EQ(switches[2].window, second);
  EXPECT_EQ(switches[3].enable, TRUE);
  ForgetImeSwitches();
  EXPECT_TRUE(RecordedImeSwitches().empty());
}

}  // namespace
}  // namespace platform
