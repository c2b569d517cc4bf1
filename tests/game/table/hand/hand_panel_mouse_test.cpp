/*
 * Exercises the hand panel's pointer handling through the harness's scripted mouse events.
 * Hovering selects with a sound, a press and release in place picks a tile up, and a further click
 * in the row or above it discards. Dragging moves a tile, a click outside the table puts it back,
 * and the first click after re-entering the window asks no discard. PickUpAt and InstantClickAt
 * bundle the event sequences the tests reuse, and MouseHand supplies one 14-tile row, so positions
 * read through RowOf can be checked against its indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;

// The only sound a hover selection may play; the hover test compares the recorded sounds with it.
constexpr SoundEffectId kMouseSelectSound = 63;

// Built once on the first call and shared by every test, so expectations can index the same 14
// tiles the panel starts with.
const rules::TileVector& MouseHand() {
  static const rules::TileVector hand = Hand("123m 456p 789s 23s 55z 9m");
  return hand;
}

class HandPanelMouse : public HandHarness {
 protected:
  // A tile picked up at display position p: hovered at `frame`, pushed two
  // frames later and let go in place.
  void PickUpAt(int frame, int p) {
    MouseAt(frame, TileCentreX(p), kTileCentreY);
    ButtonAt(frame + 2, true, true, TileCentreX(p), kTileCentreY);
    ButtonAt(frame + 3, true, false, TileCentreX(p), kTileCentreY);
  }
  // A press and its release inside frame `frame`, as a touchpad's tap.
  void InstantClickAt(int frame, int x, int y) {
    // Both events land in the same frame, so there is no frame in which the button is seen held.
    ButtonAt(frame, true, true, x, y);
    ButtonAt(frame, true, false, x, y);
  }
};

TEST_F(HandPanelMouse, HoverSelectsWithTheSelectSound) {
  MakePanelAt(2, MouseHand());
  // The pointer starts off the row at (300, 400), so the move at frame 5 is a fresh hover onto
  // position 3.
  MouseAt(3, 300, 400);
  MouseAt(5, TileCentreX(3), kTileCentreY);
  std::vector<int> sounds;
  RecordSoundsBetween(5, 6, sounds);
  int selected = -2;
  CheckAt(6, [&](CHandPanel& panel) { selected = SelectedPosition(panel); });
  Run(7);
  EXPECT_EQ(selected, 3);
  // Exactly one sound is recorded between frames 5 and 6, and it must be the select sound.
  EXPECT_EQ(sounds, std::vector<int>{kMouseSelectSound});
}

TEST_F(HandPanelMouse, TilesSlidingUnderAStillPointerAreNotSelected) {
  MakePanelAt(2, MouseHand());
  // The pointer rests on position 6 (selecting it); the 1 key then selects
  // position 0 and Shift sends it to the right end, sliding the others
  // under the pointer.
  MouseAt(3, TileCentreX(6), kTileCentreY);
  TapKey(5, 0x02);
  TapKey(8, hand_keys::kRightShift);
  int before = -2;
  int after = -2;
  rules::TileVector row;
  CheckAt(7, [&](CHandPanel& panel) { before = SelectedPosition(panel); });
  CheckAt(25, [&](CHandPanel& panel) {
    after = SelectedPosition(panel);
    row = RowOf(panel);
  });
  Run(26);
  // The selection follows the moved tile to position 13, while the tile from position 7 slides
  // into 6 under the still pointer without being selected.
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 13);
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[13], MouseHand()[0]);
  EXPECT_EQ(row[6], MouseHand()[7]);
}

TEST_F(HandPanelMouse, OneInstantClickPicksUpATileThatHoveringHasNotRaised) {
  const struct {
    const char* name;
    // Leaves the pointer resting on display position 6, whose tile is not
    // raised, by frame 20.
    std::function<void()> script;
  } cases[] = {
      {"slid under the resting pointer",
       [this] {
         // Resting on 6 (raising it), the 1 key raises 0 and Shift sends it
         // to the right end: 7 slides under the pointer.
         MouseAt(3, TileCentreX(6), kTileCentreY);
         TapKey(5, 0x02);
         TapKey(8, hand_keys::kRightShift);
       }},
      {"reached together with the click",
       [this] { MouseAt(3, 300, 400); }},
      {"put down by a right click",
       [this] {
         PickUpAt(3, 6);
         ButtonAt(9, false, true, TileCentreX(6), kTileCentreY);
         ButtonAt(10, false, false, TileCentreX(6), kTileCentreY);
       }},
  };
  for (const auto& c : cases) {
    MakePanelAt(2, MouseHand());
    c.script();
    bool raisedBefore = true;
    // Each script must leave position 6 lowered by frame 20, so the click at frame 21 has no
    // earlier hover frame to raise it first.
    CheckAt(20, [&](CHandPanel& panel) { raisedBefore = panel.SpriteOfSlot(panel.FindSlotAtPosition(6))->isSelected; });
    MouseAt(21, TileCentreX(6), kTileCentreY);
    InstantClickAt(21, TileCentreX(6), kTileCentreY);
    rules::TileId picked = rules::NO_TILE;
    rules::TileId atSix = rules::NO_TILE;
    CheckAt(23, [&](CHandPanel& panel) {
      const CHandTileSprite& sprite = *panel.SpriteOfSlot(panel.FindSlotAtPosition(6));
      atSix = sprite.tile;
      // picked stays NO_TILE unless the tile at 6 is both picked up and selected, so a click that
      // only raises it fails the test.
      if (sprite.pickedUp && SelectedPosition(panel) == 6) picked = Model().DraggedTile();
    });
    Run(24);
    EXPECT_FALSE(raisedBefore) << c.name;
    EXPECT_NE(atSix, rules::NO_TILE) << c.name;
    EXPECT_EQ(picked, atSix) << c.name;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelMouse, TwoInstantClicksDiscardTheTileThatSlidUnderTheRestingPointer) {
  // autoSort is off, so positions after the draw at frame 20 are not reordered by sorting; the
  // expectations below rely on position 4 holding the tile that slid there.
  MakePanelAt(2, MouseHand(), [this](CHandPanel&) { Model().autoSort = false; });
  // Position 4 is discarded by two clicks; 5 slides under the pointer,
  // which stays there while the next tile is drawn (and raised).
  MouseAt(3, TileCentreX(4), kTileCentreY);
  InstantClickAt(5, TileCentreX(4), kTileCentreY);
  InstantClickAt(7, TileCentreX(4), kTileCentreY);
  rules::TileId first = rules::NO_TILE;
  // The first discard is taken at frame 8, before the second pair of clicks makes another.
  CheckAt(8, [&](CHandPanel&) { first = Model().TakeDiscard().tile; });
  const rules::TileId drawn = Hand("7z")[0];
  // A discard leaves input disabled, as the in-place test checks, so the draw also re-enables it
  // for the second discard to happen.
  CheckAt(20, [this, drawn](CHandPanel& panel) {
    panel.AddTile(drawn, true);
    Model().inputEnabled = true;
  });
  InstantClickAt(25, TileCentreX(4), kTileCentreY);
  InstantClickAt(27, TileCentreX(4), kTileCentreY);
  rules::TileId second = rules::NO_TILE;
  int count = 0;
  CheckAt(28, [&](CHandPanel& panel) {
    second = Model().TakeDiscard().tile;
    count = panel.TileCount();
  });
  Run(29);
  EXPECT_EQ(first, MouseHand()[4]);
  EXPECT_EQ(second, MouseHand()[5]);
  // Two discards and one draw leave 14 − 1 + 1 − 1 = 13 tiles.
  EXPECT_EQ(count, 13);
}

TEST_F(HandPanelMouse, DraggedTileLandsWhereItIsReleased) {
  MakePanelAt(2, MouseHand());
  MouseAt(3, TileCentreX(2), kTileCentreY);
  ButtonAt(5, true, true, TileCentreX(2), kTileCentreY);
  // The button stays down from frame 5 to frame 16 while the pointer sits over position 5, which
  // makes this a drag rather than a pick-up in place.
  MouseAt(6, TileCentreX(5), kTileCentreY);
  ButtonAt(16, true, false, TileCentreX(5), kTileCentreY);
  bool draggingWhileHeld = false;
  CheckAt(6, [&](CHandPanel&) { draggingWhileHeld = Model().IsDragging(); });
  rules::TileVector row;
  bool dragging = true;
  CheckAt(20, [&](CHandPanel& panel) {
    row = RowOf(panel);
    dragging = Model().IsDragging();
  });
  Run(21);
  EXPECT_TRUE(draggingWhileHeld);
  EXPECT_FALSE(dragging);
  rules::TileVector expected = MouseHand();
  // Tile 2 lands at position 5 and tiles 3 to 5 each move one left, so [a,b,c,d] at positions 2–5
  // becomes [b,c,d,a].
  std::rotate(expected.begin() + 2, expected.begin() + 3, expected.begin() + 6);
  EXPECT_EQ(row, expected);
}

TEST_F(HandPanelMouse, ReleasedInPlaceStaysPickedUpAndAClickInTheRowDiscards) {
  MakePanelAt(2, MouseHand());
  PickUpAt(3, 2);
  bool pickedUp = false;
  CheckAt(8, [&](CHandPanel& panel) {
    // Released at frame 6 over its own cell, the tile must still be picked up, with the model
    // dragging.
    pickedUp = Model().IsDragging() && panel.SpriteOfSlot(2)->pickedUp;
  });
  ButtonAt(9, true, true, TileCentreX(2), kTileCentreY);
  ButtonAt(10, true, false, TileCentreX(2), kTileCentreY);
  rules::TileId discarded = rules::NO_TILE;
  int count = 0;
  CheckAt(10, [&](CHandPanel& panel) {
    discarded = Model().TakeDiscard().tile;
    count = panel.TileCount();
  });
  Run(11);
  EXPECT_TRUE(pickedUp);
  EXPECT_EQ(discarded, MouseHand()[2]);
  EXPECT_EQ(count, 13);
  EXPECT_FALSE(Model().inputEnabled);
}

TEST_F(HandPanelMouse, AClickAboveTheRowDiscardsOnlyWhileInputIsEnabled) {
  // With input off, the picked-up tile neither follows the pointer above the row (aboveRow stays
  // off 1) nor is discarded, so the row keeps 14 tiles.
  for (const bool enabled : {true, false}) {
    MakePanelAt(2, MouseHand(), [this, enabled](CHandPanel&) { Model().inputEnabled = enabled; });
    PickUpAt(3, 4);
    MouseAt(8, 300, 400);
    ButtonAt(10, true, true, 300, 400);
    ButtonAt(11, true, false, 300, 400);
    int count = 0;
    bool followed = false;
    CheckAt(10, [&](CHandPanel& panel) { followed = panel.SpriteOfSlot(4)->aboveRow == 1; });
    CheckAt(12, [&](CHandPanel& panel) { count = panel.TileCount(); });
    Run(13);
    EXPECT_EQ(followed, enabled);
    EXPECT_EQ(count, enabled ? 13 : 14);
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelMouse, AClickOutsideTheTablePutsTheTileBack) {
  MakePanelAt(2, MouseHand());
  PickUpAt(3, 4);
  // (900, 300) lies outside the table; a click there must return the tile, end dragging and clear
  // the selection, leaving 14 tiles.
  ButtonAt(9, true, true, 900, 300);
  ButtonAt(10, true, false, 900, 300);
  bool dragging = true;
  int selected = 0;
  int count = 0;
  CheckAt(11, [&](CHandPanel& panel) {
    dragging = Model().IsDragging();
    selected = SelectedPosition(panel);
    count = panel.TileCount();
  });
  Run(12);
  EXPECT_FALSE(dragging);
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(count, 14);
}

TEST_F(HandPanelMouse, TheFirstClickAfterComingBackIntoTheWindowAsksNoDiscard) {
  MakePanelAt(2, MouseHand());
  PickUpAt(3, 4);
  // The pointer leaves for (1100, 300) and returns at frame 10 together with a press. That first
  // click must leave the tile picked up, and only the click at frames 13–14 discards.
  MouseAt(8, 1100, 300);
  MouseAt(10, 300, 400);
  ButtonAt(10, true, true, 300, 400);
  ButtonAt(11, true, false, 300, 400);
  ButtonAt(13, true, true, 300, 400);
  ButtonAt(14, true, false, 300, 400);
  int afterFirst = 0;
  int afterSecond = 0;
  bool stillPickedUp = false;
  CheckAt(12, [&](CHandPanel& panel) {
    afterFirst = panel.TileCount();
    stillPickedUp = Model().IsDragging();
  });
  CheckAt(15, [&](CHandPanel& panel) { afterSecond = panel.TileCount(); });
  Run(16);
  EXPECT_EQ(afterFirst, 14);
  EXPECT_TRUE(stillPickedUp);
  EXPECT_EQ(afterSecond, 13);
}

}  // namespace
}  // namespace app::hand_testing
