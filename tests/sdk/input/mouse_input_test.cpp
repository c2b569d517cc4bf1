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
    input_ = std::make_unique<CMouseInput>();
  }
  void TearDown() override {
    // The desktop keeps its buttons across tests.
    Mouse(Kind::kButtonUp, 0, 0, Button::kLeft);
    Mouse(Kind::kButtonUp, 0, 0, Button::kRight);
    input_.reset();
    AppWindowFixture::TearDown();
  }

  void Mouse(Kind kind, int x, int y, Button button = Button::kLeft) {
    desktop_->InjectMouse(hwnd(), kind, x, y, button);
    Pump();
  }
  void Flushed(int frames = 1) {
    for (int i = 0; i < frames; ++i) input_->Flush();
  }

  std::unique_ptr<CMouseInput> input_;
};

TEST_F(MouseInputTest, PositionIsInClientCoordinatesExceptFullScreen) {
  const POINT origin = Origin();
  SetCursorPos(origin.x + 30, origin.y + 20);
  Flushed();
  int x = 0, y = 0, buttons = -1;
  input_->GetInfo(x, y, buttons);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(buttons, 0);

  window_.SetFullScreen(true);
  Flushed();
  input_->GetXY(x, y);
  EXPECT_EQ(x, origin.x + 30);
  EXPECT_EQ(y, origin.y + 20);
  window_.SetFullScreen(false);

  EXPECT_EQ(input_->SetXY(5, 6), 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, origin.x + 5);
  EXPECT_EQ(cursor.y, origin.y + 6);
}

TEST_F(MouseInputTest, GuardHidesPushesAndReleasesOfTheFirstFrame) {
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  EXPECT_TRUE(input_->IsGuarded());
  EXPECT_TRUE(input_->IsLButton());
  EXPECT_FALSE(input_->IsLButtonPush());
  bool left = false, right = true;
  EXPECT_TRUE(input_->GetButtonPush(left, right));
  EXPECT_FALSE(right);

  Flushed();
  EXPECT_FALSE(input_->IsGuarded());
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
  EXPECT_FALSE(input_->IsGuarded()) << "Reset leaves the guard down";
}

TEST_F(MouseInputTest, ClickBetweenTwoFlushesIsNotSeen) {
  Flushed(2);
  Mouse(Kind::kButtonDown, 10, 10);
  Mouse(Kind::kButtonUp, 10, 10);
  Flushed();
  EXPECT_FALSE(input_->IsLButton());
  EXPECT_FALSE(input_->IsLButtonPush());
  EXPECT_FALSE(input_->IsLButtonRelease());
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
  EXPECT_EQ(buttons, IMouseInput::kRightButton);
}

TEST_F(MouseInputTest, LeavingTheClientAreaLetsTheButtonsGoUnlessKept) {
  Flushed(2);
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  Mouse(Kind::kMouseMove, -5, 10);
  Flushed();
  EXPECT_TRUE(input_->IsLButtonRelease());

  input_->SetKeepOutside(true);
  Mouse(Kind::kMouseMove, 10, 10);
  Mouse(Kind::kButtonDown, 10, 10);
  Flushed();
  Mouse(Kind::kMouseMove, 400, 10);
  Flushed();
  EXPECT_TRUE(input_->IsLButton());
}

TEST_F(MouseInputTest, ButtonsNoteTheLastInputTime) {
  std::int32_t last_input = 0;
  LastInputTimePointer = &last_input;
  Mouse(Kind::kMouseMove, 10, 10);
  EXPECT_EQ(last_input, 0);
  Mouse(Kind::kButtonDown, 10, 10);
  EXPECT_NE(last_input, 0);
  LastInputTimePointer = nullptr;
}

}  // namespace
}  // namespace tamskGameSDK3rd
