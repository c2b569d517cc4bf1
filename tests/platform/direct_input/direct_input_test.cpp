/*
 * Exercises the DirectInput keyboard on top of the window fixture: COM creation rules, the
 * object's version checks, device set-up checks, and acquiring and reading a device whose access
 * follows the window's focus. Focus is driven only by events injected through the fixture's
 * desktop and delivered by Pump. SetUp makes a window and starts every test without focus, so a
 * foreground device cannot be acquired until a test gives focus itself.
 */
#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/dinput.h"
#include "platform/virtual_keys.h"
#include "tests/platform/window/window_fixture.h"

namespace platform {
namespace {

class DirectInputTest : public window_testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    window_ = Make();
    SetFocusEvent(false);
  }
  void TearDown() override {
    if (device_) device_->Release();
    SetFocusEvent(false);  // also releases every key
    WindowFixture::TearDown();
  }

  // The event goes to window_ and is pumped at once, so the next Acquire or read already sees the
  // new focus.
  void SetFocusEvent(bool gained) {
    NativeEvent event;
    event.kind = gained ? NativeEvent::Kind::kFocusGained : NativeEvent::Kind::kFocusLost;
    desktop_->Inject(window_, event);
    Pump();
  }

  // A keyboard in the c_dfDIKeyboard format, whose state is 256 bytes, non-exclusive, and in the
  // given scope (DISCL_FOREGROUND or DISCL_BACKGROUND). Create reports failure as true, so
  // ASSERT_FALSE requires success.
  void MakeDevice(DWORD scope) {
    CComHolder<IDirectInputA> input;
    ASSERT_FALSE(input.Create(CLSID_DirectInput, IID_IDirectInputA));
    ASSERT_EQ(input.Get()->Initialize(nullptr, DIRECTINPUT_VERSION), DI_OK);
    ASSERT_EQ(input.Get()->CreateDevice(GUID_SysKeyboard, &device_, nullptr), DI_OK);
    ASSERT_EQ(device_->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(device_->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | scope), DI_OK);
  }

  // The array reference fixes the size at 256, the only size this format accepts (a 16-byte read
  // is refused below).
  HRESULT Read(BYTE (&keys)[256]) { return device_->GetDeviceState(sizeof keys, keys); }

  HWND window_ = nullptr;
  IDirectInputDeviceA* device_ = nullptr;
};

// The pointer starts as a non-null value, so the check below proves that the failed call cleared
// it.
TEST_F(DirectInputTest, ObjectCreationNeedsInitialisationAndAKnownClass) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_DirectInput, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectInputA,
                             &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  CComHolder<IDirectInputA> holder;
  // Create returns true for an unknown class and for an unknown interface, and false once both are
  // right.
  EXPECT_TRUE(holder.Create(GUID_SysKeyboard, IID_IDirectInputA));
  EXPECT_TRUE(holder.Create(CLSID_DirectInput, GUID_SysKeyboard));
  EXPECT_FALSE(holder.Create(CLSID_DirectInput, IID_IDirectInputA));
  // The holder's initialisation stays until it lets the object go.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  holder.Reset();
  // Now S_OK rather than S_FALSE, since Reset also dropped the holder's COM initialisation.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

TEST_F(DirectInputTest, VersionsAndDevicesOfTheDirectInputObject) {
  CComHolder<IDirectInputA> input;
  ASSERT_FALSE(input.Create(CLSID_DirectInput, IID_IDirectInputA));
  IDirectInputDeviceA* device = nullptr;
  // A device is refused until Initialize succeeds. Version 0x0700 is refused and 0x0300 is
  // accepted.
  EXPECT_EQ(input.Get()->CreateDevice(GUID_SysKeyboard, &device, nullptr), DIERR_NOTINITIALIZED);
  EXPECT_EQ(input.Get()->Initialize(nullptr, 0x0700), DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(input.Get()->Initialize(nullptr, 0x0300), DI_OK);
  EXPECT_EQ(input.Get()->CreateDevice(CLSID_DirectInput, &device, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(device, nullptr);

  IDirectInputA* created = nullptr;
  // DirectInputCreateA hands back an object that is already initialised, so CreateDevice works on
  // it with no Initialize call.
  ASSERT_EQ(DirectInputCreateA(nullptr, 0x0300, &created, nullptr), DI_OK);
  EXPECT_EQ(created->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
  device->Release();
  created->Release();
}

TEST_F(DirectInputTest, DeviceRejectsBadSetUp) {
  MakeDevice(DISCL_FOREGROUND);
  const DIDATAFORMAT wrong = {sizeof(DIDATAFORMAT), 0, 0, 16, 0, nullptr};
  EXPECT_EQ(device_->SetDataFormat(&wrong), DIERR_INVALIDPARAM);
  // A cooperative level needs exactly one of exclusive or non-exclusive, exactly one of foreground
  // or background, and a window.
  EXPECT_EQ(device_->SetCooperativeLevel(window_, DISCL_FOREGROUND), DIERR_INVALIDPARAM);
  EXPECT_EQ(device_->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND |
                                                      DISCL_BACKGROUND),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(device_->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
            DIERR_INVALIDPARAM);
  BYTE keys[256];
  EXPECT_EQ(Read(keys), DIERR_NOTACQUIRED);
  EXPECT_EQ(device_->GetDeviceState(16, keys), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputTest, ForegroundDeviceFollowsTheFocus) {
  MakeDevice(DISCL_FOREGROUND);
  // Refused because SetUp left the window without focus.
  EXPECT_EQ(device_->Acquire(), DIERR_OTHERAPPHASPRIO);

  SetFocusEvent(true);
  ASSERT_EQ(device_->Acquire(), DI_OK);
  EXPECT_EQ(device_->Acquire(), DI_NOEFFECT);
  // The arguments are window, virtual key, scan code, extended flag and key down. An extended key
  // is reported at its scan code plus 0x80, so keypad Enter (0x1C) lands at 0x9C and leaves 0x1C
  // up.
  desktop_->InjectKey(window_, 'A', 0x1E, false, true);
  desktop_->InjectKey(window_, VK_RETURN, 0x1C, true, true);  // keypad Enter
  Pump();
  BYTE keys[256] = {};
  ASSERT_EQ(Read(keys), DI_OK);
  EXPECT_EQ(keys[0x1E], 0x80);
  EXPECT_EQ(keys[0x9C], 0x80);
  EXPECT_EQ(keys[0x1C], 0);

  // With no virtual key, these scan codes are reported at the circumflex and left-bracket indices,
  // not at their own numbers.
  desktop_->InjectKey(window_, 0, 0x0D, false, true);  // the key right of 0
  desktop_->InjectKey(window_, 0, 0x1B, false, true);  // the second key right of P
  Pump();
  ASSERT_EQ(Read(keys), DI_OK);
  EXPECT_EQ(keys[0x90], 0x80);  // circumflex
  EXPECT_EQ(keys[0x1A], 0x80);  // left bracket
  EXPECT_EQ(keys[0x0D], 0);
  EXPECT_EQ(keys[0x91], 0);  // at sign: the first key right of P is up

  SetFocusEvent(false);
  // Losing focus invalidates a foreground acquisition, and Acquire stays refused until focus
  // returns.
  EXPECT_EQ(Read(keys), DIERR_INPUTLOST);
  EXPECT_EQ(device_->Acquire(), DIERR_OTHERAPPHASPRIO);
  SetFocusEvent(true);
  ASSERT_EQ(device_->Acquire(), DI_OK);
  ASSERT_EQ(Read(keys), DI_OK);
  EXPECT_EQ(keys[0x1E], 0);  // the focus loss released every key
}

TEST_F(DirectInputTest, BackgroundDeviceReadsWithoutFocus) {
  // A background device is acquired and read while the window has no focus.
  MakeDevice(DISCL_BACKGROUND);
  ASSERT_EQ(device_->Acquire(), DI_OK);
  BYTE keys[256];
  EXPECT_EQ(Read(keys), DI_OK);
  EXPECT_EQ(device_->Unacquire(), DI_OK);
  EXPECT_EQ(Read(keys), DIERR_NOTACQUIRED);
}

}  // namespace
}  // namespace platform
