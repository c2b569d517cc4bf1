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
  bool hoverOut = false;
  int state = 0;
};

class TextButtonTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    OnStageMove([this](int frame) {
      notes_[frame] = {button_->hover, clicked_, hoverOut_, button_->state};
      if (frame == disable_at_) button_->disabled = true;
      if (frame == raise_hover_out_at_) hoverOut_ = true;
    });
  }
  void RunTextButton(int frames, std::optional<SIZE> size = std::nullopt, bool withHoverOut = false) {
    RunStage(frames, [=, this](CTask& stage, CGameFrame&) {
      button_ = new CTextButton(kTextButtonAt, "OK", kTextButtonKey, &clicked_, withHoverOut ? &hoverOut_ : nullptr,
                                size, 20, 0x3060A0, 0xC0D0E0);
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
  bool clicked_ = false;
  bool hoverOut_ = false;
  SIZE size_{0, 0};
  int disable_at_ = 0;
  int raise_hover_out_at_ = 0;
  std::map<int, TextButtonNote> notes_;
};

TEST_F(TextButtonTest, ButtonWithoutASizeIs163By44AndItsEdgesAreOutside) {
  struct EdgeCase {
    int dx, dy;
    bool inside;
  };
  const std::vector<EdgeCase> cases = {{1, 1, true}, {162, 43, true}, {163, 20, false}, {20, 44, false}, {0, 20, false}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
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

  ResetStage();
  RunTextButton(3, SIZE{220, 64});
  EXPECT_EQ(size_.cx, 220);
  EXPECT_EQ(size_.cy, 64);
}

TEST_F(TextButtonTest, KeyOrMouseClicksOnceAndADisabledButtonKeepsItsClick) {
  KeyAt(3, kTextButtonKey, true);
  KeyAt(5, kTextButtonKey, false);
  MoveAt(6, kTextButtonAt.x + 10, kTextButtonAt.y + 10);
  ButtonAt(7, true);
  disable_at_ = 7;
  RunTextButton(10);
  EXPECT_TRUE(notes_[3].clicked);
  EXPECT_FALSE(notes_[4].clicked);
  EXPECT_EQ(SoundsAt(3), std::vector<int>{112});
  EXPECT_TRUE(notes_[7].clicked);
  EXPECT_EQ(SoundsAt(7), std::vector<int>{112});
  for (int frame = 8; frame <= 10; ++frame) {
    EXPECT_TRUE(notes_[frame].clicked) << frame;  // the owner clears what it has read
    EXPECT_FALSE(DrewAt(frame)) << frame;
    EXPECT_TRUE(SoundsAt(frame).empty()) << frame;
  }
  EXPECT_TRUE(DrewAt(6));
}

TEST_F(TextButtonTest, HoverOutMarksTheEnteringFrameAndKeepsTheHoverUntilTheOwnerRaisesIt) {
  MoveAt(3, kTextButtonAt.x + 10, kTextButtonAt.y + 10);
  MoveAt(5, 0, 0);
  raise_hover_out_at_ = 6;
  RunTextButton(8, std::nullopt, true);
  EXPECT_TRUE(notes_[3].hoverOut);
  EXPECT_FALSE(notes_[4].hoverOut);
  EXPECT_TRUE(notes_[5].hover);  // away, but the flag is down
  EXPECT_TRUE(notes_[6].hover);
  EXPECT_FALSE(notes_[7].hover);
  EXPECT_EQ(notes_[7].state, 0);

  // Without a hoverOut the hover ends with the pointer.
  ResetStage();
  MoveAt(3, kTextButtonAt.x + 10, kTextButtonAt.y + 10);
  MoveAt(5, 0, 0);
  raise_hover_out_at_ = 0;
  RunTextButton(6);
  EXPECT_TRUE(notes_[4].hover);
  EXPECT_FALSE(notes_[5].hover);
}

}  // namespace
}  // namespace app::harness
