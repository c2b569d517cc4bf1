/*
 * Drives CKeyInput through the headless desktop. Key events are injected into the fixture's window
 * and pumped, then Input() samples one frame, and IsPress, IsPush and GetKeyState read it. Each
 * CKeyInput is made inside the test, after the fixture has created and registered the window. A
 * foreground device needs SetFocus(true) before Input() returns 0. The cases cover pushes across
 * frames, taps between frames, the keypad Enter, focus loss, a background device, and the window
 * hook that notes the last input time.
 */
#include "sdk/input/key_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/virtual_keys.h"
#include "sdk/input/last_input_time.h"
#include "tests/sdk/input/app_window_fixture.h"

namespace tamskGameSDK3rd {
namespace {

// Scan codes, which CKeyInput also uses as the indices its queries take.
constexpr int kA = 0x1E;
constexpr int kEnter = 0x1C;

class KeyInputTest : public testing::AppWindowFixture {
 protected:
  void Key(UINT scan_code, bool down, bool extended = false) {
    // Virtual key 0 is sent, so only the scan code and the extended flag identify the key. Pumping
    // delivers the event before the next Input().
    desktop_->InjectKey(hwnd(), 0, scan_code, extended, down);
    Pump();
  }
};

TEST_F(KeyInputTest, PushIsTheFirstFrameOfAPress) {
  CKeyInput keys;
  ASSERT_EQ(keys.GetState(), CDirectInput::kVersion5);
  SetFocus(true);
  // The key is already down before the first frame, so frame one still reads as the start of the
  // press.
  Key(kA, true);
  struct Frame {
    bool down_before;  // the key's state when the frame samples
    bool press;
    bool push;
  };
  // Press follows the key state at each frame, and push is true only on an up-to-down change.
  // Three held frames give one push, a release clears both, and the fifth frame's new press pushes
  // again.
  const Frame frames[] = {
      {true, true, true}, {true, true, false}, {true, true, false},
      {false, false, false}, {true, true, true},
  };
  for (const Frame& frame : frames) {
    Key(kA, frame.down_before);
    ASSERT_EQ(keys.Input(), 0);
    EXPECT_EQ(keys.IsPress(kA), frame.press);
    EXPECT_EQ(keys.IsPush(kA), frame.push);
    // A held key reads 0x80 in the raw state array, and a released one reads 0.
    EXPECT_EQ(keys.GetKeyState()[kA], frame.press ? 0x80 : 0);
  }
  // Indices outside 0..255 read as neither pressed nor pushed.
  EXPECT_FALSE(keys.IsPress(-1));
  EXPECT_FALSE(keys.IsPush(256));
}

// Each step delivers some key events and then either samples a frame or
// not; a tap whose press and release (and the desktop's repeats between them)
// arrive between two frames is one push, then a release.
TEST_F(KeyInputTest, EveryPressBetweenTwoFramesIsOnePush) {
  enum Event { kDown, kRepeat, kUp };
  struct Case {
    const char* name;
    std::vector<std::vector<Event>> frames;  // the events before each frame
    std::vector<bool> pushes;                // IsPush(kA) at each frame
    std::vector<bool> presses;               // IsPress(kA) at each frame
  };
  const Case cases[] = {
      {"tap", {{kDown, kUp}, {}, {}}, {true, false, false}, {true, false, false}},
      {"tap with repeats", {{kDown, kRepeat, kRepeat, kUp}, {}}, {true, false}, {true, false}},
      {"two taps", {{kDown, kUp, kDown, kUp}, {}, {}, {}},
       {true, false, true, false}, {true, false, true, false}},
      {"held, repeats are no new push", {{kDown}, {kRepeat}, {kRepeat, kRepeat}, {kUp}},
       {true, false, false, false}, {true, true, true, false}},
      {"release and press again while held", {{kDown}, {kUp, kDown}, {}, {}},
       {true, false, true, false}, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKeyInput keys;
    SetFocus(true);
    // A first sample before any event gives a baseline, so the first frame in the table measures
    // only that case's events.
    ASSERT_EQ(keys.Input(), 0);
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
      for (Event event : c.frames[frame]) {
        platform::NativeEvent key;
        key.kind = event == kUp ? platform::NativeEvent::Kind::kKeyUp
                                : platform::NativeEvent::Kind::kKeyDown;
        key.virtual_key = 'A';
        key.scan_code = kA;
        // The repeat flag marks desktop auto-repeat. The "held" case expects these never to start
        // a new push.
        key.repeat = event == kRepeat;
        desktop_->Inject(hwnd(), key);
      }
      Pump();
      ASSERT_EQ(keys.Input(), 0);
      EXPECT_EQ(keys.IsPush(kA), c.pushes[frame]) << "frame " << frame;
      EXPECT_EQ(keys.IsPress(kA), c.presses[frame]) << "frame " << frame;
    }
    // Dropping the focus lets every key go, so the next case starts with nothing held.
    SetFocus(false);
  }
}

TEST_F(KeyInputTest, KeypadEnterReadsAsEnter) {
  CKeyInput keys;
  SetFocus(true);
  Key(kEnter, true, /*extended=*/true);
  ASSERT_EQ(keys.Input(), 0);
  EXPECT_TRUE(keys.IsPush(kEnter));
  // The extended Enter reads both at the plain Enter index and at 0x9C, which is 0x1C plus 0x80.
  EXPECT_TRUE(keys.IsPress(0x9C));
}

TEST_F(KeyInputTest, NoFocusReadsAllUpAndTheNextFrameRecovers) {
  CKeyInput keys;
  Key(kA, true);
  // Without focus Input() returns 1, and every key reads up even though the desktop holds one
  // down.
  EXPECT_EQ(keys.Input(), 1) << "a foreground device cannot be acquired without the focus";
  EXPECT_FALSE(keys.IsPress(kA));

  SetFocus(true);
  Key(kA, true);
  ASSERT_EQ(keys.Input(), 0);
  EXPECT_TRUE(keys.IsPush(kA));

  SetFocus(false);
  // The first frame after the loss returns -1, and later frames return 1 until focus comes back.
  EXPECT_EQ(keys.Input(), -1) << "input lost and not acquired again";
  EXPECT_FALSE(keys.IsPress(kA));
  EXPECT_EQ(keys.Input(), 1);

  SetFocus(true);
  Key(kA, true);
  ASSERT_EQ(keys.Input(), 0);
  // The key held through the loss reads as a fresh push once focus returns.
  EXPECT_TRUE(keys.IsPush(kA)) << "held through the loss, it reads as a new push";
}

TEST_F(KeyInputTest, BackgroundDeviceReadsWithoutFocus) {
  CKeyInput keys(/*background=*/true);
  EXPECT_EQ(keys.Input(), 0);
}

TEST_F(KeyInputTest, HookClaimsKeyboardMessagesAndNotesTheTime) {
  std::int32_t last_input = 0;
  // LastInputTimePointer is a global. It is reset to null before last_input leaves scope, so the
  // hook never writes to a dead local.
  LastInputTimePointer = &last_input;
  {
    CKeyInput keys;
    const std::int32_t before = static_cast<std::int32_t>(std::time(nullptr));
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP}) {
      SCOPED_TRACE(message);
      last_input = 0;
      // The hook answers 1 for each keyboard message and stores a time no earlier than the one
      // taken before the loop.
      EXPECT_EQ(SendMessageA(hwnd(), message, VK_F4, 0), 1);
      EXPECT_GE(last_input, before);
    }
    last_input = 0;
    SendMessageA(hwnd(), WM_MOUSEMOVE, 0, 0);
    // A mouse move does not count as keyboard input.
    EXPECT_EQ(last_input, 0);

    LastInputTimePointer = nullptr;
    // With the pointer null the hook still claims the message and just stores nothing.
    EXPECT_EQ(SendMessageA(hwnd(), WM_KEYDOWN, VK_F4, 0), 1);
  }
  // Gone with the object: the default procedure answers again.
  EXPECT_EQ(SendMessageA(hwnd(), WM_KEYDOWN, VK_F4, 0), 0);
}

}  // namespace
}  // namespace tamskGameSDK3rd
