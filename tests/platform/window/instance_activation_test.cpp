/*
 * Tests the activation channel between instances. A listener registered under a name accepts or
 * refuses each request by program name. An accepted request raises, restores and focuses the
 * listener's windows of the requested class. The fixture dispatches this thread's messages while
 * it waits for a recorded raise. The last test checks the request's byte format on its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/instance_activation.h"
#include "tests/platform/runtime_folder_fixture.h"
#include "tests/platform/window/window_fixture.h"

namespace platform {
namespace {

// Listener filter that accepts only the exact name "game.exe", so "other.exe" in the second test
// is refused.
bool AcceptsGame(const char* sought) { return std::strcmp(sought, "game.exe") == 0; }

class InstanceActivationTest : public window_testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Clears raises recorded by earlier tests, so WaitForRaise sees only this test's.
    ForgetWindowRaises();
  }
  // Reads this thread's messages until the window was raised or a second
  // has gone by.
  bool WaitForRaise(HWND window) {
    // 100 rounds of a 10 ms sleep give the one-second bound; in the negative test the whole second
    // passes before it answers false.
    for (int i = 0; i < 100; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      for (HWND raised : RecordedWindowRaises()) {
        if (raised == window) return true;
      }
      Sleep(10);
    }
    return false;
  }

  ScopedRuntimeFolder runtime_;
};

TEST_F(InstanceActivationTest, RequestRaisesTheListenersWindowsOfTheClass) {
  HWND game = Make(WS_POPUP | WS_VISIBLE);
  // Minimised first, so the test can check that the raise also restores it.
  ShowWindow(game, SW_MINIMIZE);
  ASSERT_TRUE(ListenForActivation("KV_ACTIVATION_A", &AcceptsGame));
  EXPECT_TRUE(RequestActivation("KV_ACTIVATION_A", "game.exe", "kvtestwindow"));
  EXPECT_TRUE(WaitForRaise(game));
  EXPECT_FALSE(IsIconic(game));
  ASSERT_TRUE(desktop_->View(game));
  EXPECT_TRUE(desktop_->View(game)->focused);
}

TEST_F(InstanceActivationTest, RequestForAnotherProgramOrClassRaisesNothing) {
  HWND game = Make(WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(ListenForActivation("KV_ACTIVATION_B", &AcceptsGame));
  EXPECT_TRUE(RequestActivation("KV_ACTIVATION_B", "other.exe", kClassName));
  EXPECT_TRUE(RequestActivation("KV_ACTIVATION_B", "game.exe", "OtherClass"));
  EXPECT_FALSE(WaitForRaise(game));
  // Nobody listens under this name.
  EXPECT_FALSE(RequestActivation("KV_ACTIVATION_NONE", "game.exe", kClassName));
}

TEST(ActivationRequest, IsTwoZeroEndedNamesAndNothingElse) {
  using namespace std::string_literals;
  // Only two zero-ended names with nothing after them are read. A missing terminator, trailing
  // bytes, a third name, an overlong first name or empty input are refused, while two empty names
  // are accepted.
  const struct {
    std::string bytes;
    bool read;
    const char* sought;
    const char* class_name;
  } cases[] = {
      {"game.exe\0CLASS\0"s, true, "game.exe", "CLASS"},
      {"\0\0"s, true, "", ""},
      {"game.exe\0CLASS"s, false, "", ""},
      {"game.exe"s, false, "", ""},
      {"game.exe\0CLASS\0x"s, false, "", ""},
      {"a\0b\0\0"s, false, "", ""},
      {std::string(5000, 'a') + "\0b\0"s, false, "", ""},
      {""s, false, "", ""},
  };
  for (const auto& c : cases) {
    std::string sought, class_name;
    // The input's size is printed on failure, because the bytes themselves contain zeros.
    EXPECT_EQ(ParseActivationRequest(c.bytes, sought, class_name), c.read) << c.bytes.size();
    if (c.read) {
      EXPECT_EQ(sought, c.sought);
      EXPECT_EQ(class_name, c.class_name);
    }
  }
}

}  // namespace
}  // namespace platform
