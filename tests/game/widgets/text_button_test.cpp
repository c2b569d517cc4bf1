/*
 * Drives a text button labelled OK at (200, 400) with scripted pointer and key input. It checks
 * the hover, click and state noted in the stage's move step after the button moved. That step also
 * disables or enables the button on chosen frames, after taking the note, so a click in that frame
 * is still seen. Drawing counts as a sprite at the button's origin with depth 1000.
 */
#include "game/widgets/text_button.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

constexpr POINT kTextButtonAt{200, 400};
constexpr int kTextButtonKey = 0x2C;  // Z

struct TextButtonNote {
  bool hover = false;
  bool clicked = false;
  int state = 0;
};

class TextButtonTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    OnStageMove([this](int frame) {
      notes_[frame] = {button_->hover, button_->WentDown(), button_->state};
      if (frame == disable_at_) button_->disabled = true;
      if (frame == enable_at_) button_->disabled = false;
    });
  }
  void RunTextButton(int frames, std::optional<SIZE> size = std::nullopt) {
    RunStage(frames, [=, this](CTask& stage, CGameFrame&) {
      button_ = new CTextButton(kTextButtonAt, "OK", kTextButtonKey, size, 20, 0x3060A0, 0xC0D0E0);
      size_ = {button_->width, button_->height};
      AttachTask(button_, &stage);
    });
  }
  bool DrewAt(int frame) {
    for (const StageSprite& s : SpritesAt(frame)) {
      if (s.x == kTextButtonAt.x && s.y == kTextButtonAt.y && s.z == 1000) return true;
    }
    return false;
  }

  CTextButton* button_ = nullptr;
  SIZE size_{0, 0};
  int disable_at_ = 0;
  int enable_at_ = 0;
  std::map<int, TextButtonNote> notes_;
};

TEST_F(TextButtonTest, ButtonWithoutASizeIs163By44AndItsEdgesAreOutside) {
  struct EdgeCase {
    int dx, dy;
    bool inside;
  };
  // Without a size, offsets 1..162 across and 1..43 down are inside, while 0, 163 and 44 fall on
  // or past an edge.
  const std::vector<EdgeCase> cases = {{1, 1, true}, {162, 43, true}, {163, 20, false}, {20, 44, false}, {0, 20, false}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each probe frame is followed by a move to (0, 0), so every inside probe is a fresh entry
    // that plays hover sound 114.
    MoveAt(3 + 2 * static_cast<int>(i), kTextButtonAt.x + cases[i].dx, kTextButtonAt.y + cases[i].dy);
    MoveAt(4 + 2 * static_cast<int>(i), 0, 0);
  }
  RunTextButton(3 + 2 * static_cast<int>(cases.size()));
  EXPECT_EQ(size_.cx, 163);
  EXPECT_EQ(size_.cy, 44);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int frame = 3 + 2 * static_cast<int>(i);
    EXPECT_EQ(notes_[frame].hover, cases[i].inside) << cases[i].dx << "," << cases[i].dy;
    EXPECT_EQ(SoundsAt(frame), cases[i].inside ? std::vector<int>{114} : std::vector<int>{});
  }

  // A second run with an explicit 220 x 64 keeps exactly that size.
  ResetStage();
  RunTextButton(3, SIZE{220, 64});
  EXPECT_EQ(size_.cx, 220);
  EXPECT_EQ(size_.cy, 64);
}

// A button disabled on the frame of its click reports that click once, then
// neither reacts nor draws; enabled again under the pointer, it is hovered
// anew, with the hover sound, and a key still held does not press it.
TEST_F(TextButtonTest, KeyOrMouseClicksOnceAndADisabledButtonForgetsItsState) {
  // The key clicks in frame 3 only and doesn't click again while held through frame 4. The key
  // goes down again in frame 9, while the button is disabled, and is never released; after
  // enabling it still doesn't press the button.
  KeyAt(3, kTextButtonKey, true);
  KeyAt(5, kTextButtonKey, false);
  MoveAt(6, kTextButtonAt.x + 10, kTextButtonAt.y + 10);
  ButtonAt(7, true);
  disable_at_ = 7;
  KeyAt(9, kTextButtonKey, true);
  enable_at_ = 10;
  RunTextButton(12);
  EXPECT_TRUE(notes_[3].clicked);
  EXPECT_FALSE(notes_[4].clicked);
  EXPECT_EQ(SoundsAt(3), std::vector<int>{112});
  EXPECT_TRUE(notes_[7].clicked);
  EXPECT_EQ(SoundsAt(7), std::vector<int>{112});
  // Enabled again after its move in frame 10: it draws from that frame on.
  for (int frame = 8; frame <= 10; ++frame) {
    EXPECT_FALSE(notes_[frame].clicked || notes_[frame].hover) << frame;
    EXPECT_EQ(DrewAt(frame), frame == 10) << frame;
    EXPECT_TRUE(SoundsAt(frame).empty()) << frame;
  }
  EXPECT_TRUE(DrewAt(6));
  // Enabled again with the pointer still on it, the button is hovered afresh in frame 11 and plays
  // 114.
  EXPECT_TRUE(notes_[11].hover);
  EXPECT_FALSE(notes_[11].clicked);
  EXPECT_EQ(SoundsAt(11), std::vector<int>{114});
  EXPECT_TRUE(DrewAt(11));
}

TEST_F(TextButtonTest, HoverEndsWithThePointer) {
  MoveAt(3, kTextButtonAt.x + 10, kTextButtonAt.y + 10);
  MoveAt(5, 0, 0);
  RunTextButton(6);
  EXPECT_TRUE(notes_[4].hover);
  // The state is 1 while hovered and falls back to 0 once the pointer leaves in frame 5.
  EXPECT_EQ(notes_[4].state, 1);
  EXPECT_FALSE(notes_[5].hover);
  EXPECT_EQ(notes_[5].state, 0);
}

}  // namespace
}  // namespace app::harness
