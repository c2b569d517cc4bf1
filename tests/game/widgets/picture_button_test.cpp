/*
 * Tests CPictureButton and CFlatPictureButton in a widget stage. The tests queue pointer,
 * mouse-button and key input by frame, and note the button's hover, the cursor's button mark, its
 * clicks and its state after each move pass. They check these notes against the sounds played and
 * the look drawn at the button's position on layer 1000. Hit area, blinking, the picture offset,
 * pictures that failed to load and disabled buttons are each covered.
 */
#include "game/widgets/picture_button.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/widgets/flat_picture_button.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

constexpr int kPictureKey = 0x2C;  // Z
constexpr POINT kPictureAt{100, 100};

// A picture button at (100, 100) showing picture 5 of its sheet (40 x 30,
// so a hit area of 36 x 24); what it drew and reported is noted each frame.
class PictureButtonTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    // Sheet 34 holds picture 5 in three looks and picture 6 in two. Picture 7 is stored with size
    // 0 to stand for a failed load. Sheet 60 is for the flat button.
    StorePictures({{34, 5, 0, 40, 30}, {34, 5, 1, 40, 30}, {34, 5, 2, 40, 30}, {34, 6, 0, 40, 30},
                   {34, 6, 1, 40, 30}, {34, 7, 0, 0, 0}, {60, 0, 0, 50, 20}});
    OnStageMove([this](int frame) {
      // Reads button_, so tests that never set it must replace this callback, as the flat-button
      // test does.
      hover_[frame] = button_->hover;
      pointer_over_[frame] = Frame().PointerOverButton();
      clicked_at_[frame] = button_->WentDown();
      state_[frame] = button_->state;
    });
  }
  void RunButton(int frames, int pictureIndex = 5, int key = kPictureKey) {
    RunStage(frames, [this, pictureIndex, key](CTask& stage, CGameFrame&) {
      button_ = new CPictureButton(kPictureAt, pictureIndex, key);
      // Offset and blink are set before AttachTask, so they apply from the button's first frame.
      button_->pictureOffset = offset_;
      button_->blink = blink_;
      size_ = {button_->width, button_->height};
      AttachTask(button_, &stage);
    });
  }
  // The picture the button drew in the frame, or null.
  const void* DrawnAt(int frame) {
    for (const StageSprite& s : SpritesAt(frame)) {
      // Only a plane at the button's own point on layer 1000 counts as its look.
      if (s.kind == table::SPRITE_PLANE && s.x == kPictureAt.x && s.y == kPictureAt.y && s.z == 1000) return s.plane;
    }
    return nullptr;
  }

  CPictureButton* button_ = nullptr;
  int offset_ = 0;
  bool blink_ = false;
  SIZE size_{-1, -1};  // the button's hit area as built
  std::map<int, bool> hover_;
  std::map<int, bool> pointer_over_;  // the cursor's button mark after the move pass
  std::map<int, bool> clicked_at_;
  std::map<int, int> state_;
};

TEST_F(PictureButtonTest, PointerOnAnEdgeIsOutsideAndEnteringPlaysTheHoverSound) {
  struct Case {
    int x, y;
    bool inside;
  };
  // The hit area spans x 100..136 and y 100..124, edges excluded.
  const std::vector<Case> cases = {{100, 110, false}, {101, 110, true},  {135, 110, true}, {136, 110, false},
                                   {110, 100, false}, {110, 101, true},  {110, 123, true}, {110, 124, false}};
  // The pointer visits one case per frame, starting at frame 3.
  for (std::size_t i = 0; i < cases.size(); ++i) MoveAt(3 + static_cast<int>(i), cases[i].x, cases[i].y);
  RunButton(3 + static_cast<int>(cases.size()));
  EXPECT_EQ(size_.cx, 36);
  EXPECT_EQ(size_.cy, 24);
  bool was_inside = false;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int frame = 3 + static_cast<int>(i);
    EXPECT_EQ(hover_[frame], cases[i].inside) << cases[i].x << "," << cases[i].y;
    EXPECT_EQ(pointer_over_[frame], cases[i].inside) << cases[i].x << "," << cases[i].y;
    // The hover sound plays only on entering from outside, not while the pointer stays inside.
    const std::vector<int> hover_sound = cases[i].inside && !was_inside ? std::vector<int>{114} : std::vector<int>{};
    EXPECT_EQ(SoundsAt(frame), hover_sound) << cases[i].x << "," << cases[i].y;
    // Look 1 is the hover look; look 0 shows whenever the pointer is outside, edges included.
    EXPECT_EQ(DrawnAt(frame), PictureOf(34, 5, cases[i].inside ? 1 : 0));
    was_inside = cases[i].inside;
  }
}

TEST_F(PictureButtonTest, MousePressClicksOnceOnTheFrameItGoesDownAndHoldsWhileHeld) {
  MoveAt(3, 110, 110);
  ButtonAt(4, true);
  ButtonAt(8, false);
  RunButton(9, 5, -1);  // a button with a key lets go once the key is not held
  for (int frame = 3; frame <= 9; ++frame) EXPECT_EQ(clicked_at_[frame], frame == 4) << frame;
  EXPECT_EQ(SoundsAt(3), std::vector<int>{114});
  EXPECT_EQ(SoundsAt(4), std::vector<int>{112});
  for (int frame = 5; frame <= 9; ++frame) EXPECT_TRUE(SoundsAt(frame).empty()) << frame;
  // State 2 and the pressed look last while the button is held, and state returns to 1 after the
  // release with the pointer still over the button.
  EXPECT_EQ(state_[7], 2);
  EXPECT_EQ(DrawnAt(7), PictureOf(34, 5, 2));
  EXPECT_EQ(state_[8], 1);
}

TEST_F(PictureButtonTest, KeyHeldWithThePointerOutsideClicksOnce) {
  // The pointer is never moved over the button, so only the key can press it.
  KeyAt(3, kPictureKey, true);
  KeyAt(9, kPictureKey, false);
  RunButton(10);
  int clicks = 0;
  for (int frame = 3; frame <= 10; ++frame) clicks += clicked_at_[frame] ? 1 : 0;
  // The key is held from frame 3 to frame 9 but gives a single click, on the frame it goes down.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(clicked_at_[3]);
  EXPECT_EQ(SoundsAt(3), std::vector<int>{112});
  for (int frame = 4; frame <= 10; ++frame) EXPECT_TRUE(SoundsAt(frame).empty()) << frame;
}

TEST_F(PictureButtonTest, BlinkShowsTheOtherLookOnTwoFramesOfSix) {
  blink_ = true;
  RunButton(14);
  int swapped = 0;
  for (int frame = 3; frame <= 14; ++frame) {
    // The same two-in-six pattern as the image button: counters whose remainder modulo 6 is 0 or 1
    // show look 1.
    const bool swap = FrameAt(frame).frameCounter / 2 % 3 == 0;
    EXPECT_EQ(DrawnAt(frame), PictureOf(34, 5, swap ? 1 : 0)) << "frame counter " << FrameAt(frame).frameCounter;
    swapped += swap ? 1 : 0;
  }
  EXPECT_EQ(swapped, 4);
}

TEST_F(PictureButtonTest, PictureOffsetSwitchesToTheOwnersPicture) {
  offset_ = 1;
  RunButton(4);
  // An offset of 1 turns picture 5 into picture 6 of the same sheet.
  EXPECT_EQ(DrawnAt(3), PictureOf(34, 6, 0));
}

TEST_F(PictureButtonTest, PictureThatDidNotLoadMakesAButtonOfSizeZero) {
  for (int index : {7, 8}) {  // 7 failed to load, 8 was never stored
    ResetStage();
    // (101, 101) and (102, 102) would be inside a 40 x 30 button, so no hover here shows the area
    // really is zero.
    MoveAt(3, 101, 101);
    MoveAt(4, 102, 102);
    RunButton(5, index);
    EXPECT_EQ(size_.cx, 0) << index;
    EXPECT_EQ(size_.cy, 0) << index;
    EXPECT_FALSE(hover_[3] || hover_[4]) << index;
  }
}

TEST_F(PictureButtonTest, DisabledButtonNeitherReactsNorDraws) {
  MoveAt(3, 110, 110);
  ButtonAt(4, true);
  RunStage(6, [this](CTask& stage, CGameFrame&) {
    button_ = new CPictureButton(kPictureAt, 5, kPictureKey);
    button_->disabled = true;
    AttachTask(button_, &stage);
  });
  for (int frame = 3; frame <= 6; ++frame) {
    EXPECT_FALSE(hover_[frame] || clicked_at_[frame]) << frame;
    EXPECT_EQ(DrawnAt(frame), nullptr);
    EXPECT_TRUE(SoundsAt(frame).empty());
  }
}

TEST_F(PictureButtonTest, FlatButtonFollowsTheMouseSilentlyAndShowsOnePicture) {
  MoveAt(3, 60, 60);
  ButtonAt(4, true);
  ButtonAt(6, false);
  CFlatPictureButton* flat = nullptr;
  std::map<int, int> flat_state;
  // The callback is replaced because button_ stays null in this test; it notes the flat button
  // instead.
  OnStageMove([&](int frame) {
    flat_state[frame] = flat->state;
    clicked_at_[frame] = flat->WentDown();
  });
  RunStage(7, [&](CTask& stage, CGameFrame&) {
    flat = new CFlatPictureButton({50, 50}, 60);
    size_ = {flat->width, flat->height};
    AttachTask(flat, &stage);
  });
  // The flat button takes its picture's full 50 x 20, with no margin removed as the picture
  // button's 40 x 30 becomes 36 x 24.
  EXPECT_EQ(size_.cx, 50);
  EXPECT_EQ(size_.cy, 20);
  // The pointer at (60, 60) is inside from frame 3. The state is 2 from the press in frame 4
  // through frame 5 and back to 1 from the release in frame 6, with the click only in frame 4.
  const std::map<int, int> states = {{3, 1}, {4, 2}, {5, 2}, {6, 1}, {7, 1}};
  for (const auto& [frame, state] : states) {
    EXPECT_EQ(flat_state[frame], state) << frame;
    EXPECT_EQ(clicked_at_[frame], frame == 4) << frame;
    EXPECT_TRUE(SoundsAt(frame).empty()) << frame;
    const std::vector<StageSprite> sprites = SpritesAt(frame);
    // Only one sprite is drawn in each frame, the same picture on layer 100, whatever the state.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].plane, PictureOf(60, 0, 0));
    EXPECT_EQ(sprites[0].z, 100);
  }
}

}  // namespace
}  // namespace app::harness
