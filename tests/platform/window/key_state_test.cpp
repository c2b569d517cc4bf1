// GetKeyState answers the Caps Lock toggle that the desktop reports.
#include "platform/virtual_keys.h"
#include "tests/platform/window/window_fixture.h"

namespace platform::window_testing {
namespace {

using KeyStateTest = WindowFixture;

TEST_F(KeyStateTest, CapsLockToggleFollowsTheDesktopAndOtherKeysReadZero) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  desktop_->SetCapsLock(true);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  desktop_->SetCapsLock(false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  desktop_->SetCapsLock(true);
  desktop_->Reset();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

}  // namespace
}  // namespace platform::window_testing
