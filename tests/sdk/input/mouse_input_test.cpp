/*
 * Tests CMouseInput against the headless desktop. Button and move events are injected into the
 * fixture's window, and each Flush() is treated as one frame. The checks cover positions in client
 * or screen coordinates, a guard that hides the first frame's transitions, and taps that fall
 * between frames. They also cover capping a burst of clicks, buttons carried by moves, release on
 * leaving the client area, and the last-input time. The desktop keeps its button state between
 * tests, so TearDown releases both buttons before the input object goes.
 */
#include "sdk/input/mouse_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "sdk/input/last_input_time.h"
#include "tests/sdk/input/app_window_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using Kind = platform::NativeEvent::Kind;
using Button = platform::NativeEvent::Button;

class MouseInputTest : public testing::AppWindowFixture {
 protected:
  // Made once the window exists, so that its hook reaches the window.
  void SetUp() override {
    AppWindowFixture::SetUp();
    // The object is made only after the base SetUp has created the window and registered the app,
    // because its hook attaches to that window.
    input_ = std::make_unique<CMouseInput>();
  }
  void TearDown() override {
    // The desktop keeps its buttons across tests.
    Mouse(Kind::kButtonUp, 0, 0, Button::kLeft);
    Mouse(Kind::kButtonUp, 0, 0, Button::kRight);
    // The input object is destroyed before the window, so its hook is gone before DestroyWindow
    // runs.
    input_.reset();
    AppWindowFixture::TearDown();
  }

  void Mouse(Kind kind, int x, int y, Button button = Button::kLeft) {
    desktop_->InjectMouse(hwnd(), kind, x, y, button);
    Pump();
  }
  void Flushed(int frames = 1) {
    // Each Flush is one frame. Tests call Flushed(2) first to get past the guarded first frame.
    for (int i = 0; i < frames; ++i) input_->Flush();
  }

  std::unique_ptr<CMouseInput> input_;
};

TEST_F(MouseInputTest, PositionIsInClientCoordinatesExceptFullScreen) {
  const POINT origin = Origin();
  SetCursorPos(origin.x + 30, origin.y + 20);
  Flushed();
  int x = 0, y = 0, buttons = -1;
  // Cursor at origin+(30,20) reads as (30,20), and buttons reads 0 with nothing held.
  input_->GetInfo(x, y, buttons);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(buttons, 0);

  window_.SetFullScreen(true);
  Flushed();
  input_->GetXY(x, y);
  // In full screen the same cursor reads in screen coordinates, origin+(30,20).
  EXPECT_EQ(x, origin.x + 30);
  EXPECT_EQ(y, origin.y + 20);
  window_.SetFullScreen(false);

  // SetXY takes client coordinates: (5,6) puts the cursor at origin+(5,6).
  EXPECT_EQ(input_->SetXY(5, 6), 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, origin.x + 5);
  EXPECT_EQ(cursor.y, origin.y + 6);
}

TEST_F(MouseInputTest, GuardHidesPushesAndReleasesOfTheFirstFrame) {
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  // A button already down at the first flush reads as held while the guard is up, but not as a
  // push.
  EXPECT_TRUE(input_->IsGuarded());
  EXPECT_TRUE(input_->IsLButton());
  EXPECT_FALSE(input_->IsLButtonPush());
  bool left = false, right = true;
  // GetButtonPush returns true here even though the guard hides the push. Only the right flag is
  // checked.
  EXPECT_TRUE(input_->GetButtonPush(left, right));
  EXPECT_FALSE(right);

  Flushed();
  EXPECT_FALSE(input_->IsGuarded());
  // With the guard down the held button is still the same press, so no push appears late.
  EXPECT_FALSE(input_->IsLButtonPush()) << "still the same press";

  Mouse(Kind::kButtonUp, 10, 10);
  Flushed();
  EXPECT_TRUE(input_->IsLButtonRelease());
  EXPECT_TRUE(input_->GetButtonRelease(left, right));
  EXPECT_FALSE(right);

  Mouse(Kind::kButtonDown, 10, 10, Button::kRight);
  Flushed();
  EXPECT_TRUE(input_->IsRButtonPush());
  EXPECT_FALSE(input_->IsLButtonPush());
  input_->Reset();
  EXPECT_FALSE(input_->IsRButton());
  // Reset clears the held buttons and does not raise the guard again.
  EXPECT_FALSE(input_->IsGuarded()) << "Reset leaves the guard down";
}

// A tap (touchpad, xdotool) brings press and release between two frames.
TEST_F(MouseInputTest, ClicksBetweenTwoFlushesReadAsPushThenRelease) {
  struct Case {
    const char* name;
    int clicks;  // press-release pairs delivered before the first flush
    Button button;
  };
  const Case cases[] = {
      {"one left tap", 1, Button::kLeft},
      {"one right tap", 1, Button::kRight},
      {"a double tap", 2, Button::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flushed(2);
    for (int i = 0; i < c.clicks; ++i) {
      Mouse(Kind::kButtonDown, 10, 10, c.button);
      // The move carries the held button, so it must not end the press early.
      Mouse(Kind::kMouseMove, 11, 10);  // a move between carries the button
      Mouse(Kind::kButtonUp, 10, 10, c.button);
    }
    const bool left = c.button == Button::kLeft;
    int pushes = 0;
    int releases = 0;
    // Each click needs one push frame and one release frame, and two spare frames show nothing
    // more follows. A double tap therefore gets 2*2+2 = 6 frames.
    for (int frame = 0; frame < 2 * c.clicks + 2; ++frame) {
      Flushed();
      const bool push = left ? input_->IsLButtonPush() : input_->IsRButtonPush();
      const bool release = left ? input_->IsLButtonRelease() : input_->IsRButtonRelease();
      // A push and a release never share a frame, so a tap is always seen as held first.
      EXPECT_FALSE(push && release) << "frame " << frame;
      pushes += push;
      releases += release;
      if (push) {
        EXPECT_TRUE(left ? input_->IsLButton() : input_->IsRButton());
      }
    }
    EXPECT_EQ(pushes, c.clicks);
    EXPECT_EQ(releases, c.clicks);
    EXPECT_FALSE(input_->IsLButton() || input_->IsRButton()) << "ends up";
  }
}

// A frame that stalls while the player keeps clicking replays only a few.
TEST_F(MouseInputTest, AStalledFrameReplaysAtMostAFewClicks) {
  Flushed(2);
  for (int i = 0; i < 50; ++i) {
    Mouse(Kind::kButtonDown, 10, 10);
    Mouse(Kind::kButtonUp, 10, 10);
  }
  int pushes = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Flushed();
    pushes += input_->IsLButtonPush();
  }
  // 50 clicks queued before 120 frames must give at least 1 and at most 5 pushes. The backlog is
  // dropped, not replayed.
  EXPECT_GE(pushes, 1);
  EXPECT_LE(pushes, 5);
  EXPECT_FALSE(input_->IsLButton());

  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  // Once the burst is drained, a new press is pushed on its first frame.
  EXPECT_TRUE(input_->IsLButtonPush()) << "a new press after the burst reads at once";
}

TEST_F(MouseInputTest, MovesCarryTheButtonsHeld) {
  Flushed(2);
  Mouse(Kind::kMouseMove, 40, 40);
  Flushed();
  EXPECT_FALSE(input_->IsLButton());
  EXPECT_FALSE(input_->IsRButton());

  Mouse(Kind::kButtonDown, 40, 40, Button::kRight);
  Mouse(Kind::kMouseMove, 50, 50);
  Flushed();
  EXPECT_TRUE(input_->IsRButtonPush());
  int x = 0, y = 0, buttons = 0;
  input_->GetInfo(x, y, buttons);
  // The button down then a move at (50,50) leaves buttons equal to kRightButton alone.
  EXPECT_EQ(buttons, IMouseInput::kRightButton);
}

TEST_F(MouseInputTest, LeavingTheClientAreaLetsTheButtonsGoUnlessKept) {
  Flushed(2);
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  Mouse(Kind::kMouseMove, -5, 10);
  Flushed();
  // A move to x=-5 lies outside the client area and reads as a release of the held left button.
  EXPECT_TRUE(input_->IsLButtonRelease());

  input_->SetKeepOutside(true);
  Mouse(Kind::kMouseMove, 10, 10);
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  Mouse(Kind::kMouseMove, 400, 10);
  Flushed();
  // With SetKeepOutside(true), a move to x=400, past the 320-wide client, keeps the button held.
  EXPECT_TRUE(input_->IsLButton());
}

TEST_F(MouseInputTest, ButtonsNoteTheLastInputTime) {
  std::int32_t last_input = 0;
  LastInputTimePointer = &last_input;
  Mouse(Kind::kMouseMove, 10, 10);
  // A move alone does not update the time; a button press does.
  EXPECT_EQ(last_input, 0);
  Mouse(Kind::kButtonDown, 10, 10);
  EXPECT_NE(last_input, 0);
  // The global is cleared before last_input goes out of scope.
  LastInputTimePointer = nullptr;
}

}  // namespace
}  // namespace tamskGameSDK3rd
