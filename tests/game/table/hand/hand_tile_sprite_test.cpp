#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "game/table/hand/hand_tile_sprite.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;

class HandTileSprite : public HandHarness {};

TEST_F(HandTileSprite, SlidesTakeFramesByDistanceAndSoundByPositions) {
  const struct {
    int target;  // display position; the tile starts at 0
    int offsetA;
    int offsetB;
    int frames;
    int firstSound;
    int sounds;
  } cases[] = {
      {0, 0, 1, 2, 55, 3},  // 8 pixels: the split view's gap
      {0, 1, 0, 3, 55, 3},  // half a tile
      {1, 0, 0, 4, 55, 3},  // one position
      {2, 0, 0, 6, 65, 4},  // two positions
  };
  for (const auto& c : cases) {
    MakePanelAt(2, Hand("1m"), [](CHandPanel&) {});
    CheckAt(4, [c](CHandPanel& panel) { panel.StartSlotSlide(0, c.target, c.offsetA, c.offsetB); });
    auto ended = std::make_shared<int>(0);
    for (int frame = 5; frame < 12; ++frame) {
      CheckAt(frame, [ended, frame](CHandPanel& panel) {
        if (*ended == 0 && !panel.Slot(0).moving) *ended = frame;
      });
    }
    std::vector<int> sounds;
    RecordSoundsBetween(4, 12, sounds);
    Run(13);
    EXPECT_EQ(*ended - 4, c.frames) << c.target << " " << c.offsetA << " " << c.offsetB;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0], c.firstSound);
    EXPECT_LT(sounds[0], c.firstSound + c.sounds);
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandTileSprite, AboveTheRowTheSmallTileFollowsThePointerWithinBounds) {
  const struct {
    int mx, my;
    int x, y;
  } cases[] = {
      {300, 300, 300 - 15, 300 - 20},  // centred
      {10, 10, 41, 41},                // held at the top left
      {760, 300, 727 - 30, 280},       // held at the right
      {300, 620, 285, 646 - 40},       // within a small tile of the row: just above it
  };
  std::vector<std::pair<int, int>> placed;
  MakePanelAt(2, Hand("1m"), [&](CHandPanel& panel) {
    CHandTileSprite& sprite = *panel.SpriteOfSlot(0);
    ASSERT_EQ(sprite.smallWidth, 30);
    ASSERT_EQ(sprite.smallHeight, 40);
    for (const auto& c : cases) {
      sprite.FollowPointer(c.mx, c.my);
      placed.emplace_back(sprite.x, sprite.y);
    }
  });
  Run(3);
  ASSERT_EQ(placed.size(), std::size(cases));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i], (std::pair{cases[i].x, cases[i].y})) << i;
  }
}

TEST_F(HandTileSprite, DragTargetsAtTheEndsAndWithinTheOwnCell) {
  const struct {
    int pointerX;
    int target;
  } cases[] = {
      {30, 0},                   // left of the row
      {42 + 48 * 13 + 1, 13},    // right of the last tile's left edge
      {42 + 48 * 4 + 10, 4},     // another cell
      {42 + 48 * 2 + 47, 2},     // the own cell: unchanged
  };
  for (const auto& c : cases) {
    MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"));
    MouseAt(3, TileCentreX(2), kTileCentreY);
    ButtonAt(5, true, true, TileCentreX(2), kTileCentreY);
    // The panel is kept from acting on the target, which the sprite alone sets:
    // no phase of the panel's is 99.
    CheckAt(6, [this](CHandPanel&) { Model().phase = static_cast<HandPhase>(99); });
    MouseAt(6, c.pointerX, kTileCentreY);
    int target = -1;
    CheckAt(7, [&](CHandPanel& panel) { target = panel.Slot(2).dragTarget; });
    Run(8);
    EXPECT_EQ(target, c.target) << c.pointerX;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandTileSprite, ASpriteThatOutlivesItsPanelLeavesThePanelAndTheModelAlone) {
  const rules::TileVector hand = Hand("123m 456p 789s 23s 55z 9m");
  MakePanelAt(2, hand);
  // Position 2's tile is picked up; then it is taken from under its panel,
  // which is deleted, while the sprite lives on.
  MouseAt(3, TileCentreX(2), kTileCentreY);
  ButtonAt(5, true, true, TileCentreX(2), kTileCentreY);
  ButtonAt(6, true, false, TileCentreX(2), kTileCentreY);
  CHandTileSprite* sprite = nullptr;
  AtFrame(8, [&] {
    sprite = panel->SpriteOfSlot(2);
    AttachTask(sprite, GetTaskRegistry()->root);
    delete panel;
    panel = nullptr;
  });
  // A click on it, one above the row (a discard) and a right click on it.
  for (const auto& [frame, left, x, y] : {std::tuple{10, true, TileCentreX(2), kTileCentreY},
                                          std::tuple{12, true, 300, 400},
                                          std::tuple{14, false, TileCentreX(2), kTileCentreY}}) {
    ButtonAt(frame, left, true, x, y);
    ButtonAt(frame, left, false, x, y);
  }
  bool stillPickedUp = false;
  bool discardAsked = true;
  AtFrame(16, [&] {
    stillPickedUp = sprite->pickedUp && sprite->isSelected;
    discardAsked = sprite->IsDiscardRequested();
    delete sprite;
  });
  Run(17);
  EXPECT_TRUE(stillPickedUp);
  EXPECT_FALSE(discardAsked);
  // The sprite's deletion did not end what the model holds.
  EXPECT_EQ(Model().DraggedTile(), hand[2]);
  EXPECT_EQ(Model().SelectedTile(), hand[2]);
}

}  // namespace
}  // namespace app::hand_testing
