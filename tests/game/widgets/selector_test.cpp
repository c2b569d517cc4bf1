#include "game/widgets/selector.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/widgets/button_behaviour.h"
#include "game/widgets/image_button.h"
#include "game/widgets/key_codes.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

// Button i of a group lies at (100 + 100 i, 300), 60 x 40.
POINT SelectorButtonCentre(int i) { return {130 + 100 * i, 320}; }

struct SelectorNote {
  int focus = -1;
  int chosen = -1;
  std::vector<bool> hover;  // each button's own hover, false for a null entry
  std::vector<bool> wentDown;  // each button's press of the frame
};

class SelectorTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    StorePictures({{41, 0, 0, 60, 40}, {41, 0, 1, 60, 40}, {41, 0, 2, 60, 40}});
    OnStageMove([this](int frame) {
      SelectorNote& note = notes_[frame];
      note.focus = selector_->focus;
      note.chosen = selector_->chosen;
      for (int i = 0; i < selector_->count; ++i) {
        const CImageButton* button = selector_->Button(i);
        note.hover.push_back(button != nullptr && button->hover);
        note.wentDown.push_back(button != nullptr && button->WentDown());
      }
      if (const auto reset = reset_at_.find(frame); reset != reset_at_.end()) selector_->chosen = -1;
    });
  }
  // A group of `count` buttons, those in `nulls` left out, built under the
  // selector as an owner builds it; the first focus goes to `start`. Owners
  // attach the selector before or after its buttons: it then moves before or
  // after them in each frame.
  void RunSelector(int frames, int count, bool vertical, bool both, std::set<int> nulls = {}, int start = 0,
                   bool selectorFirst = false) {
    RunStage(frames, [=, this](CTask& stage, CGameFrame&) {
      selector_ = new CSelector(count, vertical, both);
      if (selectorFirst) AttachTask(selector_, &stage);
      for (int i = 0; i < count; ++i) {
        if (nulls.count(i) != 0) continue;
        selector_->SetButton(i, new CImageButton({100 + 100 * i, 300}, 41, 0, -1, -1));
        AttachTask(selector_->Button(i), &stage);
      }
      if (!selectorFirst) AttachTask(selector_, &stage);
      selector_->GiveFocus(start);
    });
  }
  void KeysAt(int frame, const std::vector<int>& codes) {
    for (int code : codes) KeyAt(frame, code, true);
  }

  CSelector* selector_ = nullptr;
  std::map<int, SelectorNote> notes_;
  std::set<int> reset_at_;  // frames after whose move the owner sets chosen back to -1
};

struct MoveCase {
  std::string name;
  int count;
  bool vertical, both;
  std::set<int> nulls;
  int start;
  std::vector<int> keys;  // down together in frame 3
  int focus;              // after frame 3
};

TEST_F(SelectorTest, KeysMoveTheFocusAsTheGroupsDirectionAllows) {
  const std::vector<MoveCase> cases = {
      {"Tab", 4, false, false, {}, 0, {KEY_TAB}, 1},
      {"Shift+Tab wraps to the last button", 5, false, false, {4}, 0, {KEY_LEFT_SHIFT, KEY_TAB}, 3},
      {"right Shift+Tab", 4, false, false, {}, 0, {KEY_RIGHT_SHIFT, KEY_TAB}, 3},
      {"Tab wraps to the first", 4, true, false, {}, 3, {KEY_TAB}, 0},
      {"Right, horizontal", 4, false, false, {}, 1, {KEY_RIGHT}, 2},
      {"Left wraps, horizontal", 4, false, false, {}, 0, {KEY_LEFT}, 3},
      {"Down, horizontal", 4, false, false, {}, 1, {KEY_DOWN}, 1},
      {"Right, vertical", 4, true, false, {}, 1, {KEY_RIGHT}, 1},
      {"Left, vertical", 4, true, false, {}, 1, {KEY_LEFT}, 1},
      {"Down, vertical", 4, true, false, {}, 1, {KEY_DOWN}, 2},
      {"Up wraps, vertical", 4, true, false, {}, 0, {KEY_UP}, 3},
      {"Left, both", 4, true, true, {}, 1, {KEY_LEFT}, 0},
      {"Right, both", 4, false, true, {}, 1, {KEY_RIGHT}, 2},
      {"Up, both", 4, false, true, {}, 1, {KEY_UP}, 0},
      {"Down, both", 4, true, true, {}, 1, {KEY_DOWN}, 2},
      {"Right passes a null entry", 5, false, false, {2}, 1, {KEY_RIGHT}, 3},
      {"Left passes a null entry", 5, false, false, {2}, 3, {KEY_LEFT}, 1},
      {"Left wraps past null entries", 5, false, false, {3, 4}, 0, {KEY_LEFT}, 2},
  };
  for (const MoveCase& c : cases) {
    ResetStage();
    notes_.clear();
    KeysAt(3, c.keys);
    RunSelector(3, c.count, c.vertical, c.both, c.nulls, c.start);
    EXPECT_EQ(notes_[2].focus, c.start) << c.name;
    EXPECT_EQ(notes_[3].focus, c.focus) << c.name;
    const std::vector<int> sounds = c.focus != c.start ? std::vector<int>{114} : std::vector<int>{};
    EXPECT_EQ(SoundsAt(3), sounds) << c.name;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(notes_[3].hover[i], i == c.focus) << c.name << ", button " << i;
    EXPECT_EQ(notes_[3].chosen, -1) << c.name;
  }
}

TEST_F(SelectorTest, EnterChoosesTheFocusedButtonUnlessSpaceIsHeld) {
  struct EnterCase {
    std::string name;
    std::vector<int> keys;
    int chosen;
  };
  const std::vector<EnterCase> cases = {{"Enter", {KEY_ENTER}, 2},
                                        {"keypad Enter", {KEY_PAD_ENTER}, 2},
                                        {"Enter with Space held", {KEY_SPACE, KEY_ENTER}, -1},
                                        {"Space", {KEY_SPACE}, -1}};
  for (const EnterCase& c : cases) {
    ResetStage();
    notes_.clear();
    KeysAt(3, c.keys);
    RunSelector(4, 3, true, false, {}, 2);
    EXPECT_EQ(notes_[3].chosen, c.chosen) << c.name;
    EXPECT_FALSE(notes_[3].wentDown[2]) << c.name;  // the button itself was not pressed
    EXPECT_TRUE(SoundsAt(3).empty()) << c.name;  // the Enter choice has no sound of its own
  }
}

TEST_F(SelectorTest, PointerOverAButtonTakesTheFocusWithTheHoverSound) {
  MoveAt(3, SelectorButtonCentre(3).x, SelectorButtonCentre(3).y);
  RunSelector(4, 4, false, false, {}, 1);
  EXPECT_EQ(SoundsAt(2), std::vector<int>{114});  // the owner's first focus
  EXPECT_EQ(notes_[3].focus, 3);
  EXPECT_EQ(SoundsAt(3), std::vector<int>{114});
  EXPECT_EQ(notes_[3].hover, (std::vector<bool>{false, false, false, true}));
  // The pointer rests on the button it focused: nothing more.
  EXPECT_EQ(notes_[4].focus, 3);
  EXPECT_TRUE(SoundsAt(4).empty());
}

TEST_F(SelectorTest, ClickOnTheFocusedButtonChoosesIt) {
  const POINT centre = SelectorButtonCentre(2);
  MoveAt(3, centre.x, centre.y);
  MoveAt(4, centre.x + 6, centre.y);  // away from where the focus armed it
  ButtonAt(5, true);
  ButtonAt(6, false);
  RunSelector(7, 4, false, false);
  EXPECT_EQ(notes_[3].focus, 2);
  EXPECT_EQ(notes_[4].chosen, -1);
  EXPECT_EQ(notes_[5].chosen, 2);
  EXPECT_EQ(SoundsAt(5), std::vector<int>{112});
  EXPECT_EQ(notes_[7].chosen, 2);
}

// The pointer reaches a button and clicks without moving further: the first
// click chooses it, however quick, whichever of selector and buttons moves
// first, and also when it is the button the owner focused (armed where the
// pointer rested, far away).
TEST_F(SelectorTest, FirstClickOnAButtonThePointerJustReachedChoosesIt) {
  struct ClickCase {
    std::string name;
    int downFrame, upFrame;  // the pointer arrives in frame 3
  };
  const std::vector<ClickCase> cases = {
      {"held click a frame later", 4, 5},
      {"tap a frame later", 5, 5},
      {"tap with the move", 3, 3},
      {"held click with the move", 3, 4},
  };
  for (int target : {2, 0}) {
    for (bool selectorFirst : {false, true}) {
      for (const ClickCase& c : cases) {
        const std::string name = c.name + (selectorFirst ? ", selector first" : ", buttons first") +
                                 ", button " + std::to_string(target);
        ResetStage();
        notes_.clear();
        const POINT centre = SelectorButtonCentre(target);
        MoveAt(3, centre.x, centre.y);
        ButtonAt(c.downFrame, true);
        ButtonAt(c.upFrame, false);
        RunSelector(8, 4, false, false, {}, 0, selectorFirst);
        EXPECT_EQ(notes_[8].focus, target) << name;
        EXPECT_EQ(notes_[8].chosen, target) << name;
        int clicks = 0;
        for (int frame = 3; frame <= 8; ++frame) {
          for (int sound : SoundsAt(frame)) clicks += sound == kButtonClickSound;
        }
        EXPECT_EQ(clicks, 1) << name;
      }
    }
  }
}

// Keys take the focus from the button under a resting pointer: the pointer
// does not take it back, and the key-focused button under the pointer
// ignores it until it moves away or clicks.
TEST_F(SelectorTest, ARestingPointerDoesNotTakeBackAFocusThatKeysMoved) {
  const POINT centre = SelectorButtonCentre(1);
  MoveAt(3, centre.x, centre.y);
  KeyAt(5, KEY_RIGHT, true);
  KeyAt(6, KEY_RIGHT, false);
  KeyAt(8, KEY_LEFT, true);
  KeyAt(9, KEY_LEFT, false);
  ButtonAt(11, true);
  ButtonAt(12, false);
  ButtonAt(13, true);
  ButtonAt(14, false);
  RunSelector(14, 4, false, false);
  EXPECT_EQ(notes_[4].focus, 1);
  for (int frame = 5; frame <= 7; ++frame) EXPECT_EQ(notes_[frame].focus, 2) << frame;
  // Back on the button under the pointer by keys: armed, the first click
  // only wakes it, the second presses it.
  EXPECT_EQ(notes_[10].focus, 1);
  EXPECT_EQ(notes_[12].chosen, -1);
  EXPECT_EQ(notes_[13].chosen, 1);
}

TEST_F(SelectorTest, ChoiceStaysAndKeysAreIgnoredUntilTheOwnerResetsIt) {
  KeysAt(3, {KEY_ENTER});
  KeyAt(4, KEY_ENTER, false);
  KeyAt(5, KEY_TAB, true);
  KeyAt(6, KEY_TAB, false);
  reset_at_ = {7};
  KeyAt(9, KEY_TAB, true);
  RunSelector(9, 3, false, false);
  EXPECT_EQ(notes_[3].chosen, 0);
  for (int frame = 4; frame <= 7; ++frame) {
    EXPECT_EQ(notes_[frame].chosen, 0) << frame;
    EXPECT_EQ(notes_[frame].focus, 0) << frame;
  }
  EXPECT_EQ(notes_[8].chosen, -1);
  EXPECT_EQ(notes_[9].focus, 1);
}

// The selector refers to the owner's buttons through checked references: a
// button killed while the group lives is passed over as an empty slot.
TEST_F(SelectorTest, KilledButtonIsPassedOverAsAnEmptySlot) {
  CImageButton* killed = nullptr;
  bool emptyAfterKill = false;
  OnStageMove([&](int frame) {
    if (frame == 3) {
      killed = selector_->Button(1);
      killed->Kill();
      emptyAfterKill = selector_->Button(1) == nullptr;
    }
    notes_[frame].focus = selector_->focus;
  });
  KeysAt(5, {KEY_TAB});
  RunSelector(6, 3, false, false);
  EXPECT_NE(killed, nullptr);
  EXPECT_TRUE(emptyAfterKill);
  EXPECT_EQ(notes_[4].focus, 0);
  EXPECT_EQ(notes_[5].focus, 2);
}

TEST_F(SelectorTest, SelectorWithoutAFocusDoesNothing) {
  KeysAt(3, {KEY_TAB, KEY_ENTER});
  RunStage(3, [this](CTask& stage, CGameFrame&) {
    selector_ = new CSelector(2, false, false);
    for (int i = 0; i < 2; ++i) {
      selector_->SetButton(i, new CImageButton({100 + 100 * i, 300}, 41, 0, -1, -1));
      AttachTask(selector_->Button(i), &stage);
    }
    AttachTask(selector_, &stage);
  });
  EXPECT_EQ(notes_[3].focus, -1);
  EXPECT_EQ(notes_[3].chosen, -1);
  EXPECT_TRUE(SoundsAt(3).empty());
}

}  // namespace
}  // namespace app::harness
