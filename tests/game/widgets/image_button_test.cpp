/*
 * Tests CImageButton by building it inside a widget stage and driving it with pointer,
 * mouse-button and key input queued by frame number. After every move pass, the SetUp callback
 * copies the button's hover, armed, look, click and pointer report into notes_, keyed by frame.
 * Assertions compare those notes with the sound slots played and with the plane drawn on layer
 * 1000. Slot 114 plays when hover begins and slot 112 on a click. Table-driven tests call
 * ResetStage and clear notes_ before each case, so no input or note carries over between cases.
 */
#include "game/widgets/image_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

using Mouse = platform::NativeEvent::Button;

// (350, 225) is the picture's middle and (10, 10) is well outside it; the tests below use only
// these for inside and outside.
constexpr POINT kImageAt{300, 200};  // a 100 x 50 picture: inside is 300 < x < 400, 200 < y < 250
constexpr int kImageKey1 = 0x2C;     // Z
constexpr int kImageKey2 = 0x2D;     // X

// What the button was and reported in a frame, noted after it moved.
struct ImageButtonNote {
  bool hover = false;
  bool armed = false;
  // Copied from the button's state: the press test expects 2 while pressed and 1 once let go with
  // the pointer still over it, and the blink test expects looks 0 and 1.
  int look = 0;
  // A click is a frame in which WentDown() was true; ClickFrames collects these.
  bool wentDown = false;
  // Reported separately from hover because a button in a group reports the pointer while its own
  // hover stays false.
  bool pointerOver = false;
};

class ImageButtonTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    StorePictures({{40, 1, 0, 100, 50}, {40, 1, 1, 100, 50}, {40, 1, 2, 100, 50}, {37, 2, 0, 10, 10}});
    OnStageMove([this](int frame) {
      // The callback dereferences button_, which only the RunStage builder sets. A test that
      // builds other widgets must replace this callback, as the label-button test does.
      notes_[frame] = {button_->hover, button_->armed, button_->state, button_->WentDown(), button_->PointerOver()};
    });
  }
  // A picture button at kImageAt with both keys, its hover kept by a group
  // when `inGroup`; `setup` changes it as built.
  void RunImageButton(int frames, bool inGroup = false,
                      std::function<void(CImageButton&)> setup = [](CImageButton&) {}) {
    RunStage(frames, [this, inGroup, setup](CTask& stage, CGameFrame&) {
      // The button is built with the picture sheet 40, item 1 stored in SetUp, whose three looks
      // are normal, hover and pressed.
      button_ = new CImageButton(kImageAt, 40, 1, kImageKey1, kImageKey2);
      if (inGroup) button_->SetHoverKeptByGroup();
      // Setup runs before AttachTask, so fields such as armed or the keys are already in place for
      // the button's first move.
      setup(*button_);
      AttachTask(button_, &stage);
    });
  }
  std::vector<int> ClickFrames(int last) {
    std::vector<int> frames;
    // notes_[frame] inserts a default note for a frame that was never recorded, so a missing frame
    // counts as no click.
    for (int frame = kStageFrame; frame <= last; ++frame) {
      if (notes_[frame].wentDown) frames.push_back(frame);
    }
    return frames;
  }
  // Frames (from kStageFrame to last) in which `slot` played.
  std::vector<int> SoundFrames(int slot, int last) {
    std::vector<int> frames;
    for (int frame = kStageFrame; frame <= last; ++frame) {
      for (int played : SoundsAt(frame)) {
        if (played == slot) frames.push_back(frame);
      }
    }
    return frames;
  }
  // Layer 1000 is where the button draws its picture; the first plane sprite on that layer is
  // returned, or null if the frame drew none.
  const void* DrawnAt(int frame, int z = 1000) {
    for (const StageSprite& s : SpritesAt(frame)) {
      if (s.kind == table::SPRITE_PLANE && s.z == z) return s.plane;
    }
    return nullptr;
  }

  CImageButton* button_ = nullptr;
  std::map<int, ImageButtonNote> notes_;
};

struct ArmedCase {
  std::string name;
  std::function<void()> input;  // from frame 3
  // For example, the first case expects 5: the button is still armed through frame 4.
  int wokenFrame;               // the first frame not armed; 0: never within the run
  int firstHover;               // 0: never within the run
};

// The pointer sits at the middle before the armed button is built. Moving by (4, 4) gives a
// squared distance of 32 and the button stays armed. Moving by (5, 4) gives 41, which wakes the
// button and hovers it in frame 5. A press of either mouse button wakes it in frame 3, but hover
// and its sound come only in frame 4.
TEST_F(ImageButtonTest, ArmedButtonIgnoresThePointerUntilItMovesFurtherThanRootThirtyTwoOrAButtonIsPushed) {
  const std::vector<ArmedCase> cases = {
      {"moved by (4, 4), then (5, 4)",
       [this] {
         MoveAt(3, 354, 229);  // 32: still armed
         MoveAt(5, 355, 229);  // 41: awake and hovered in the same frame
       },
       5, 5},
      {"right button", [this] { ButtonAt(3, true, Mouse::kRight); }, 3, 4},
      {"left button", [this] { ButtonAt(3, true); }, 3, 4},
      {"still", [] {}, 0, 0},
  };
  for (const ArmedCase& c : cases) {
    ResetStage();
    notes_.clear();
    // Frame 1 is before the stage's first frame, so the armed button starts with the pointer
    // already over it.
    MoveAt(1, 350, 225);
    c.input();
    RunImageButton(7, false, [](CImageButton& b) { b.armed = true; });
    for (int frame = kStageFrame; frame <= 7; ++frame) {
      // Hover holds from firstHover to the end of the run, with no gap, because the pointer never
      // leaves the picture.
      const bool hovered = c.firstHover != 0 && frame >= c.firstHover;
      EXPECT_EQ(notes_[frame].hover, hovered) << c.name << ", frame " << frame;
      EXPECT_EQ(notes_[frame].armed, c.wokenFrame == 0 || frame < c.wokenFrame) << c.name << ", frame " << frame;
    }
    // The hover sound plays exactly once, in the first hovered frame, and never plays for the case
    // that stays armed.
    EXPECT_EQ(SoundFrames(114, 7), c.firstHover != 0 ? std::vector<int>{c.firstHover} : std::vector<int>{}) << c.name;
    EXPECT_TRUE(ClickFrames(7).empty()) << c.name;  // the push that wakes it does not press it
  }
}

// An armed button that the pointer reaches from afar and clicks in the same
// frame (a quick move and tap) is pressed by that click.
TEST_F(ImageButtonTest, ArmedButtonReachedAndClickedInOneFramePresses) {
  MoveAt(1, 10, 10);
  MoveAt(3, 350, 225);
  // The move, the press and the release all fall in frame 3, yet the expected click is still frame
  // 3.
  ButtonAt(3, true);
  ButtonAt(3, false);
  RunImageButton(6, false, [](CImageButton& b) { b.armed = true; });
  EXPECT_EQ(ClickFrames(6), std::vector<int>{3});
}

TEST_F(ImageButtonTest, PressClicksOnceOnItsFirstFrameAndHoldingDoesNotRepeat) {
  MoveAt(3, 350, 225);
  ButtonAt(4, true);
  ButtonAt(9, false);
  // Both keys are turned off, so only the mouse can press the button here.
  RunImageButton(10, false, [](CImageButton& b) { b.key1 = b.key2 = -1; });
  EXPECT_EQ(ClickFrames(10), std::vector<int>{4});
  EXPECT_EQ(SoundFrames(112, 10), std::vector<int>{4});
  // The hover sound belongs to frame 3, when the pointer arrives, and the click sound belongs to
  // frame 4, when the button goes down.
  EXPECT_EQ(SoundFrames(114, 10), std::vector<int>{3});
  // The pressed look lasts until the release in frame 9, not only for the click frame.
  for (int frame = 4; frame <= 8; ++frame) EXPECT_EQ(notes_[frame].look, 2) << frame;
  EXPECT_EQ(DrawnAt(6), PictureOf(40, 1, 2));
  EXPECT_EQ(notes_[9].look, 1);
}

struct ClickCase {
  std::string name;
  std::function<void()> input;  // from frame 3
  bool keysEnabled;
  std::vector<int> clicks;
};

TEST_F(ImageButtonTest, KeysAndTheMouseGiveTheSameClick) {
  const std::vector<ClickCase> cases = {
      {"first key", [this] { KeyAt(4, kImageKey1, true); }, true, {4}},
      {"second key held", [this] { KeyAt(4, kImageKey2, true); }, true, {4}},
      {"mouse",
       [this] {
         MoveAt(3, 350, 225);
         ButtonAt(4, true);
       },
       true,
       {4}},
      {"key with a left push elsewhere",
       [this] {
         // The left push lands outside the button in the same frame as the key, and together they
         // must give no click.
         MoveAt(3, 10, 10);
         ButtonAt(4, true);
         KeyAt(4, kImageKey1, true);
       },
       true,
       {}},
      {"keys disabled", [this] { KeyAt(4, kImageKey1, true); }, false, {}},
  };
  for (const ClickCase& c : cases) {
    ResetStage();
    notes_.clear();
    c.input();
    // The flag is copied into the lambda, so the setup does not refer to the loop's case object.
    const bool keysEnabled = c.keysEnabled;
    RunImageButton(8, false, [keysEnabled](CImageButton& b) { b.keysEnabled = keysEnabled; });
    EXPECT_EQ(ClickFrames(8), c.clicks) << c.name;
    // The click sound must match the click frames exactly: one per click and none without a click.
    EXPECT_EQ(SoundFrames(112, 8), c.clicks) << c.name;
  }
}

TEST_F(ImageButtonTest, InAGroupThePointerIsReportedWithoutTheSoundOrTheButtonsOwnHover) {
  MoveAt(3, 350, 225);
  MoveAt(6, 10, 10);
  RunImageButton(7, true);
  for (int frame = 3; frame <= 7; ++frame) {
    // The pointer is over the button in frames 3 to 5 and leaves in frame 6; the report follows it
    // while hover and the hover sound stay off.
    EXPECT_EQ(notes_[frame].pointerOver, frame < 6) << frame;
    EXPECT_FALSE(notes_[frame].hover) << frame;
  }
  EXPECT_TRUE(SoundFrames(114, 7).empty());
}

TEST_F(ImageButtonTest, BlinkSwapsTheNormalAndHoverLooks) {
  RunImageButton(14, false, [](CImageButton& b) { b.SetBlink(true); });
  int swapped = 0;
  for (int frame = 3; frame <= 14; ++frame) {
    // frameCounter / 2 % 3 == 0 holds when the counter modulo 6 is 0 or 1, so two frames of every
    // six show the hover look; the 12 frames from 3 to 14 give 4.
    const bool swap = FrameAt(frame).frameCounter / 2 % 3 == 0;
    EXPECT_EQ(DrawnAt(frame), PictureOf(40, 1, swap ? 1 : 0)) << "frame counter " << FrameAt(frame).frameCounter;
    swapped += swap ? 1 : 0;
  }
  EXPECT_EQ(swapped, 4);
}

TEST_F(ImageButtonTest, PointerMarkDriftsBesideAHoveredButtonAndADisabledButtonDoesNothing) {
  MoveAt(3, 350, 225);
  RunImageButton(13, false, [](CImageButton& b) { b.pointerMark = true; });
  // The button counts its moves from 1 in the stage's first frame.
  for (int frame : {3, 11, 12, 13}) {
    // The drift steps between 0 and 1 every ten moves. Move 3 gives 2 % 20 / 10 = 0 and move 11
    // gives 10 % 20 / 10 = 1, so the mark is 28 pixels left of the button at first and 27 pixels
    // left from move 11.
    const int drift = (frame - 1) % 20 / 10;
    const StageSprite mark{table::SPRITE_PLANE, kImageAt.x + drift - 28, kImageAt.y + 25 - 22, 1100, 0, 0, 0, 0, 1,
                           PictureOf(37, 2, 0)};
    const std::vector<StageSprite> sprites = SpritesAt(frame);
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), mark), sprites.end()) << frame;
  }

  ResetStage();
  notes_.clear();
  MoveAt(3, 350, 225);
  ButtonAt(4, true);
  // The button is in a group and the pointer presses on it, yet a disabled button must give no
  // click, no pointer report, no hover, no sprite and no sound.
  RunImageButton(6, true, [](CImageButton& b) { b.disabled = true; });
  for (int frame = 3; frame <= 6; ++frame) {
    EXPECT_FALSE(notes_[frame].wentDown || notes_[frame].pointerOver || notes_[frame].hover) << frame;
    EXPECT_TRUE(SpritesAt(frame).empty()) << frame;
  }
  EXPECT_TRUE(SoundFrames(114, 6).empty());
}

TEST_F(ImageButtonTest, LabelButtonTakesTheDefaultSizeAndItsSchemesColours) {
  struct LabelCase {
    std::optional<SIZE> size;
    int scheme;
    SIZE expectedSize;
    std::uint32_t a, b;
  };
  const std::vector<LabelCase> cases = {{std::nullopt, 1, {163, 44}, 0x798AA6, 0x43546C},
                                        {SIZE{220, 64}, 2, {220, 64}, 0xFF6583, 0xB33047},
                                        {std::nullopt, 3, {163, 44}, 0xC6B7AA, 0x857B72},
                                        {std::nullopt, 0, {163, 44}, 0x123456, 0x654321}};
  std::vector<CImageButton*> buttons;
  std::vector<LabelCase> built;
  // No callback here reads button_, which stays null in this test, so the SetUp note callback is
  // replaced.
  OnStageMove([](int) {});
  RunStage(3, [&](CTask& stage, CGameFrame&) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      auto* b = new CImageButton({100, 100 + 80 * static_cast<int>(i)}, "Options", -1, -1, cases[i].size, 20,
                                 cases[i].scheme, 0x123456, 0x654321);
      const CImageButton::FaceColours face = CImageButton::SchemeColours(cases[i].scheme, 0x123456, 0x654321);
      // built reuses LabelCase, with expectedSize holding the size the button actually took.
      built.push_back({std::nullopt, 0, {b->width, b->height}, face.a, face.b});
      AttachTask(b, &stage);
    }
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(built[i].expectedSize.cx, cases[i].expectedSize.cx) << i;
    EXPECT_EQ(built[i].expectedSize.cy, cases[i].expectedSize.cy) << i;
    EXPECT_EQ(built[i].a, cases[i].a) << i;
    EXPECT_EQ(built[i].b, cases[i].b) << i;
  }
  // Each of the four label buttons adds one sprite in frame 3.
  EXPECT_EQ(SpritesAt(3).size(), cases.size());
}

}  // namespace
}  // namespace app::harness
