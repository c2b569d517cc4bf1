#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/frame/game_data.h"
#include "game/frame/scene_command.h"
#include "game/scenes/puzzle_info_panel.h"
#include "game/scenes/riichi_stick.h"
#include "game/rules/runtime_random.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app {
namespace {

constexpr int kPuzzleInfoF4 = 0x3E;
constexpr int kPuzzleInfoF9 = 0x43;

class PuzzleInfoPanelTest : public harness::WidgetStageTest {
 protected:
  void PressAt(int frame, int key) {
    KeyAt(frame, key, true);
    KeyAt(frame + 1, key, false);
  }
};

TEST_F(PuzzleInfoPanelTest, AutoSortToggledTwiceRestoresThePictureWithASoundEachTime) {
  std::vector<Picture> pictures;
  for (int index : {4, 11, 12}) {
    for (int variant = 0; variant < 3; ++variant) pictures.push_back({34, index, variant, 80, 40});
  }
  StorePictures(pictures);
  CPuzzleInfoPanel* panel = nullptr;
  std::vector<int> offsets;
  OnStageMove([&](int) { offsets.push_back(panel->AutoSortOn() ? 1 : 0); });
  PressAt(4, kPuzzleInfoF9);
  PressAt(8, kPuzzleInfoF9);
  RunStage(11, [&](CTask& stage, CGameFrame& frame) {
    frame.GetGameData().Get()->auto_sort = true;
    panel = static_cast<CPuzzleInfoPanel*>(AttachTask(new CPuzzleInfoPanel, &stage));
  });
  EXPECT_EQ(offsets, (std::vector<int>{1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(SoundsAt(4), (std::vector<int>{112, 104}));
  EXPECT_EQ(SoundsAt(8), (std::vector<int>{112, 104}));
  // The picture at the auto-sort button's place: 12 (on), 11, then 12.
  auto pictureAt = [&](int frame) -> const void* {
    for (const harness::StageSprite& s : SpritesAt(frame)) {
      if (s.x == 814 && s.y == 558) return s.plane;
    }
    return nullptr;
  };
  EXPECT_EQ(pictureAt(3), PictureOf(34, 12, 0));
  EXPECT_EQ(pictureAt(6), PictureOf(34, 11, 0));
  EXPECT_EQ(pictureAt(10), pictureAt(3));
}

TEST_F(PuzzleInfoPanelTest, F4GoesToTheMenuAndLeavesTheTally) {
  int made = 0;
  int menuPushes = 0;
  OnStageMove([&](int) {
    const SceneCommandQueue& queue = Frame().GetGameData().Get()->scene_commands;
    menuPushes += static_cast<int>(std::count(queue.begin(), queue.end(), SCENE_MENU));
  });
  PressAt(4, kPuzzleInfoF4);
  RunStage(8, [&](CTask& stage, CGameFrame& frame) {
    // The menu command makes the stage again: the tally is set once.
    if (made++ == 0) frame.GetGameData().Get()->exam_tally.answered = 3;
    AttachTask(new CPuzzleInfoPanel, &stage);
  });
  EXPECT_EQ(menuPushes, 1);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Data().exam_tally.answered, 3);
}

TEST_F(PuzzleInfoPanelTest, DisabledButtonsIgnoreTheirKeys) {
  CPuzzleInfoPanel* panel = nullptr;
  std::vector<int> offsets;
  OnStageMove([&](int frame) {
    offsets.push_back(panel->AutoSortOn() ? 1 : 0);
    if (frame == 5) panel->EnableButtons();
  });
  PressAt(3, kPuzzleInfoF9);
  PressAt(7, kPuzzleInfoF9);
  RunStage(8, [&](CTask& stage, CGameFrame& frame) {
    frame.GetGameData().Get()->auto_sort = false;
    panel = static_cast<CPuzzleInfoPanel*>(AttachTask(new CPuzzleInfoPanel, &stage));
    panel->DisableButtons();
  });
  EXPECT_EQ(offsets, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));
}

TEST_F(PuzzleInfoPanelTest, RiichiStickFliesBouncesSettlesAndClicks) {
  struct StickView {
    int x, y, angle;
    bool moving;
  };
  std::vector<StickView> seen;
  CRiichiStick* stick = nullptr;
  StickView built{};
  OnStageMove([&](int frame) {
    if (stick == nullptr) return;
    seen.push_back({stick->glide.x, stick->glide.y, stick->glide.angle, stick->moving});
    if (frame == 26) {
      stick->Kill();
      stick = nullptr;
    }
  });
  RunStage(28, [&](CTask& stage, CGameFrame&) {
    rules::ApplicationRandom().Seed(4321);
    stick = static_cast<CRiichiStick*>(AttachTask(new CRiichiStick(0), &stage));
    built = {stick->glide.x, stick->glide.y, stick->glide.angle, stick->moving};
  });
  // The same draws as the stick: the throw sound, the first angle, the
  // bounce (along, then across and along), the last angle.
  rules::CRuntimeRandom random(4321);
  const int throwSound = 88 + random.Next() % 4;
  random.Next();
  for (int i = 0; i < 3; ++i) random.Next();
  const int lastAngle = 512 + 8 - random.Next() % 16;

  EXPECT_EQ(built.x, 384);
  EXPECT_EQ(built.y, 727);
  EXPECT_EQ(built.angle, 0);
  // Five frames to radius 220 (frames 2 to 7), a bounce of three, six more
  // to radius 70, at rest from frame 17.
  EXPECT_EQ(seen[7 - kStageFrame].x, 384);
  EXPECT_EQ(seen[7 - kStageFrame].y, 604);
  EXPECT_TRUE(seen[7 - kStageFrame].moving);  // the bounce begins at once
  EXPECT_EQ(seen[17 - kStageFrame].x, 384);
  EXPECT_EQ(seen[17 - kStageFrame].y, 454);
  EXPECT_EQ(seen[17 - kStageFrame].angle, lastAngle);
  EXPECT_FALSE(seen[17 - kStageFrame].moving);
  std::vector<std::pair<int, int>> sounds;
  for (int f = kStageFrame; f <= 28; ++f) {
    for (int slot : SoundsAt(f)) sounds.emplace_back(f, slot);
  }
  // The click six frames after coming to rest; the removal sound when it
  // is deleted at the end of the frame that killed it.
  EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{2, throwSound}, {23, 85}, {27, 43}}));
}

}  // namespace
}  // namespace app
