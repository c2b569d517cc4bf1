#include "sdk/input/direct_input.h"

#include <gtest/gtest.h>

namespace tamskGameSDK3rd {
namespace {

TEST(DirectInputTest, ComObjectInitialisesAsVersionFiveAndBalancesComOnDestruction) {
  {
    CDirectInput input(nullptr);
    EXPECT_EQ(input.GetLevel(), CDirectInput::kVersion5);
    ASSERT_NE(input.Get(), nullptr);
    IDirectInputDeviceA* device = nullptr;
    ASSERT_EQ(input.Get()->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    device->Release();
  }
  // Nothing of the object's COM initialisation is left on the thread.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

}  // namespace
}  // namespace tamskGameSDK3rd
