/*
 * Checks that CIMEControl is one shared instance whose window is kept per thread: another thread
 * reads null.
 */
#include "sdk/core/ime_control.h"

#include <gtest/gtest.h>

#include <thread>

namespace tamskGameSDK3rd {
namespace {

TEST(IMEControlTest, EachThreadSeesOnlyItsOwnWindow) {
  CIMEControl* control = CIMEControl::GetInstance();
  EXPECT_EQ(control, CIMEControl::GetInstance());
  HWND mine = reinterpret_cast<HWND>(0x40);
  control->SetWindow(mine);
  HWND seen_elsewhere = mine;
  std::thread([&] { seen_elsewhere = control->GetWindow(); }).join();
  EXPECT_EQ(seen_elsewhere, nullptr);
  EXPECT_EQ(control->GetWindow(), mine);
  // Resets this thread's window to null for later tests.
  control->SetWindow(nullptr);
}

}  // namespace
}  // namespace tamskGameSDK3rd
