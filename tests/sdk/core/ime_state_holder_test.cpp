/*
 * Checks that IMEStateHolder remembers the enable wish and switches the IME of the thread's
 * registered window only when that wish changes.
 */
#include "sdk/core/ime_state_holder.h"

#include <gtest/gtest.h>

#include "platform/ime.h"
#include "sdk/core/ime_control.h"

namespace tamskGameSDK3rd {
namespace {

TEST(IMEStateHolderTest, ReachesTheRegisteredWindowOnlyWhenTheWishChanges) {
  IMEStateHolder& holder = *IMEStateHolder::GetInstance();
  const HWND window = reinterpret_cast<HWND>(0x4321);
  CIMEControl::GetInstance()->SetWindow(window);
  holder.Enable();
  // Clears the recorded switches, so only the calls below are counted.
  platform::ForgetImeSwitches();

  holder.Disable();
  EXPECT_EQ(holder.Disable(), 2);
  holder.Enable();
  holder.Enable();
  // A repeated Disable or Enable adds no switch, so the four calls make only two.
  const auto switches = platform::RecordedImeSwitches();
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].window, window);
  EXPECT_EQ(switches[0].enable, FALSE);
  EXPECT_EQ(switches[1].enable, TRUE);

  CIMEControl::GetInstance()->SetWindow(nullptr);
  EXPECT_EQ(holder.Disable(), 0) << "no window: only the wish is remembered";
  EXPECT_EQ(holder.GetState(), IMEStateHolder::kDisabled);
  // Restores the enabled wish for later tests.
  holder.Enable();
}

}  // namespace
}  // namespace tamskGameSDK3rd
