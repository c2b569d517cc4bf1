/*
 * Drives the hand panel with key codes on the fourteen-tile KeysHand. It covers discards on held
 * Enter, riichi confirmation, Ctrl swaps, arrow selection around locked tiles, discards forced by
 * a decision lock, gap keys, Shift moves, sorting and kind marks, and the effective-tile panel of
 * a chosen discard. KeyAt and TapKey schedule presses by frame, CheckAt copies state out, and Run
 * plays the frames before the expectations are tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/effective_tile_panel.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

constexpr int kKeysTestOne = 0x02;  // hand position 0
constexpr int kKeysTestFour = 0x05;  // hand position 3
constexpr int kKeysTestW = 0x11;    // the gap after position 1

// Built once, on the first call, and returned by reference to every test.
const rules::TileVector& KeysHand() {
  static const rules::TileVector hand = Hand("123m 456p 789s 23s 55z 9m");
  return hand;
}

class HandPanelKeys : public HandHarness {};

TEST_F(HandPanelKeys, EnterHeldDiscardsAsSoonAsInputComesOnUnlessSpaceIsHeld) {
  // Enter is held while input is off. When input comes on at frame 10, the held Enter throws the
  // selected position 3 at once, unless Space is also held, in which case all 14 tiles stay.
  for (const bool space : {false, true}) {
    MakePanelAt(2, KeysHand(), [this](CHandPanel&) { Model().inputEnabled = false; });
    TapKey(4, kKeysTestFour);
    KeyAt(6, hand_keys::kEnter, true);
    if (space) KeyAt(6, hand_keys::kSpace, true);
    int countBefore = 0;
    CheckAt(10, [&](CHandPanel& panel) {
      countBefore = panel.TileCount();
      Model().inputEnabled = true;
    });
    rules::TileId discarded = rules::NO_TILE;
    int count = 0;
    CheckAt(11, [&](CHandPanel& panel) {
      discarded = Model().TakeDiscard().tile;
      count = panel.TileCount();
    });
    Run(12);
    EXPECT_EQ(countBefore, 14);
    EXPECT_EQ(count, space ? 14 : 13) << space;
    EXPECT_EQ(discarded, space ? rules::NO_TILE : KeysHand()[3]) << space;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelKeys, RiichiConfirmedWithEnterLocksAndTheDiscardNeedsAFreshEnter) {
  MakePanelAt(2, KeysHand(), [](CHandPanel& panel) { panel.SetActions(1 << rules::COM_REACH); });
  HandPhase phaseOffered{};
  int cursorOffered = -1;
  CheckAt(3, [&](CHandPanel& panel) {
    phaseOffered = Model().phase;
    cursorOffered = panel.ActionCursor();
  });
  // The riichi offer leaves the panel in the discard phase with the cursor on the hand at 1; Up
  // moves it to 0, onto riichi.
  TapKey(4, hand_keys::kUp);
  int cursorUp = -1;
  CheckAt(5, [&](CHandPanel& panel) { cursorUp = panel.ActionCursor(); });
  KeyAt(6, hand_keys::kEnter, true);
  int actionOut = 0;
  std::vector<bool> locked;
  int selected = -1;
  CheckAt(9, [&](CHandPanel& panel) {
    actionOut = Model().TakeAction().bits;
    selected = SelectedPosition(panel);
    for (int p = 0; p < panel.TileCount(); ++p) locked.push_back(panel.Slot(panel.FindSlotAtPosition(p)).locked);
  });
  int countWhileHeld = 0;
  CheckAt(14, [&](CHandPanel& panel) { countWhileHeld = panel.TileCount(); });
  // Enter must be released and pressed again: while the press that confirmed riichi is held, 14
  // tiles remain.
  KeyAt(14, hand_keys::kEnter, false);
  KeyAt(16, hand_keys::kEnter, true);
  rules::TileId discarded = rules::NO_TILE;
  CheckAt(17, [&](CHandPanel&) { discarded = Model().TakeDiscard().tile; });
  Run(18);
  EXPECT_EQ(phaseOffered, HandPhase::Discard);
  EXPECT_EQ(cursorOffered, 1);  // on the hand
  EXPECT_EQ(cursorUp, 0);
  EXPECT_EQ(actionOut, 1 << rules::COM_REACH);
  // Only the 9m keeps the hand tenpai.
  std::vector<bool> expected(14, true);
  // Only position 13 stays unlocked, and the selection is expected on it.
  expected[13] = false;
  EXPECT_EQ(locked, expected);
  EXPECT_EQ(selected, 13);
  EXPECT_EQ(countWhileHeld, 14);
  EXPECT_EQ(discarded, KeysHand()[13]);
}

TEST_F(HandPanelKeys, CtrlWithAnArrowSwapsNeighboursAndReleasingCtrlPlaysAReorderSound) {
  MakePanelAt(2, KeysHand());
  TapKey(4, kKeysTestFour);
  KeyAt(6, hand_keys::kLeftCtrl, true);
  TapKey(7, hand_keys::kRight);
  rules::TileVector row;
  CheckAt(16, [&](CHandPanel& panel) { row = RowOf(panel); });
  KeyAt(16, hand_keys::kLeftCtrl, false);
  std::vector<int> sounds;
  // Sounds started in frames 16 and 17 are collected, so releasing Ctrl at frame 16 must start
  // exactly one, in slots 69 to 71.
  RecordSoundsBetween(16, 18, sounds);
  Run(19);
  rules::TileVector expected = KeysHand();
  // Key 4 selected position 3, and Ctrl with Right swaps it with position 4.
  std::swap(expected[3], expected[4]);
  EXPECT_EQ(row, expected);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_GE(sounds[0], 69);
  EXPECT_LE(sounds[0], 71);
}

TEST_F(HandPanelKeys, ArrowsWithoutASelectionStartAtAnEndAndSkipLockedTiles) {
  const struct {
    int key;
    int lockedPosition;
    int expected;
  } cases[] = {
      {hand_keys::kRight, -1, 0},
      {hand_keys::kLeft, -1, 13},
      {hand_keys::kRight, 0, 1},
      {hand_keys::kLeft, 13, 12},
  };
  // With nothing selected, Right starts at position 0 and Left at 13; a locked tile at that end is
  // skipped, giving 1 or 12.
  for (const auto& c : cases) {
    MakePanelAt(2, KeysHand(), [c](CHandPanel& panel) {
      // On a new panel, slot s sits at display position s, so locking a slot here locks that
      // position.
      if (c.lockedPosition >= 0) panel.Slot(c.lockedPosition).locked = true;
    });
    TapKey(4, c.key);
    int selected = -2;
    CheckAt(6, [&](CHandPanel& panel) { selected = SelectedPosition(panel); });
    Run(7);
    EXPECT_EQ(selected, c.expected) << c.key << " " << c.lockedPosition;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelKeys, EverySlotLockedMeansNoSelectionAndNoForcedDiscard) {
  MakePanelAt(2, KeysHand(), [](CHandPanel& panel) {
    for (int s = 0; s < panel.TileCount(); ++s) panel.Slot(s).locked = true;
  });
  TapKey(4, hand_keys::kRight);
  int selected = -2;
  CheckAt(6, [&](CHandPanel& panel) {
    selected = SelectedPosition(panel);
    panel.LockDecision();
  });
  int count = 0;
  // With every slot locked, neither the arrow nor the decision lock finds a tile, so all 14 stay.
  CheckAt(8, [&](CHandPanel& panel) { count = panel.TileCount(); });
  Run(9);
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(count, 14);
}

TEST_F(HandPanelKeys, DecisionLockedDiscardsTheRightmostUnlockedTile) {
  MakePanelAt(2, KeysHand(), [](CHandPanel& panel) {
    panel.ClearSelection(false);
    panel.Slot(13).locked = true;
  });
  // The selection is cleared and slot 13 locked, so the decision lock throws the rightmost free
  // tile, position 12.
  CheckAt(4, [](CHandPanel& panel) { panel.LockDecision(); });
  rules::TileId discarded = rules::NO_TILE;
  CheckAt(5, [&](CHandPanel&) { discarded = Model().TakeDiscard().tile; });
  Run(6);
  EXPECT_EQ(discarded, KeysHand()[12]);
}

TEST_F(HandPanelKeys, ARowKeyOpensAGapAndReleasingItMovesTheSelectedTileIn) {
  MakePanelAt(2, KeysHand());
  TapKey(4, 0x08);  // the 7 key: position 6
  KeyAt(6, kKeysTestW, true);
  int gapX = 0;
  int beforeGapX = 0;
  HandPhase phase{};
  CheckAt(14, [&](CHandPanel& panel) {
    // While W is held, the row parts after position 1. Position 1 stays at 42 + 48 = 90, and
    // position 2 is pushed 8 pixels right, to 42 + 96 + 8 = 146.
    gapX = panel.SpriteOfSlot(panel.FindSlotAtPosition(2))->x;
    beforeGapX = panel.SpriteOfSlot(panel.FindSlotAtPosition(1))->x;
    phase = Model().phase;
  });
  KeyAt(14, kKeysTestW, false);
  rules::TileVector row;
  int selected = -1;
  CheckAt(25, [&](CHandPanel& panel) {
    row = RowOf(panel);
    selected = SelectedPosition(panel);
  });
  Run(26);
  EXPECT_EQ(phase, HandPhase::SplitView);
  EXPECT_EQ(beforeGapX, kRowX + kStride);
  EXPECT_EQ(gapX, kRowX + 2 * kStride + 8);
  rules::TileVector expected = KeysHand();
  // The tile from position 6 moves into the gap at 2, and positions 2 to 5 shift one right; the
  // moved tile stays selected.
  std::rotate(expected.begin() + 2, expected.begin() + 6, expected.begin() + 7);
  EXPECT_EQ(row, expected);
  EXPECT_EQ(selected, 2);
}

TEST_F(HandPanelKeys, ShiftMovesTheSelectedTileToAnEnd) {
  for (const int shift : {hand_keys::kLeftShift, hand_keys::kRightShift}) {
    MakePanelAt(2, KeysHand());
    TapKey(4, kKeysTestFour);
    TapKey(6, shift);
    rules::TileVector row;
    CheckAt(16, [&](CHandPanel& panel) { row = RowOf(panel); });
    Run(17);
    rules::TileVector expected = KeysHand();
    if (shift == hand_keys::kLeftShift) {
      // Left Shift brings position 3 to the front; Right Shift sends it to the end, with the tiles
      // after it moving left.
      std::rotate(expected.begin(), expected.begin() + 3, expected.begin() + 4);
    } else {
      std::rotate(expected.begin() + 3, expected.begin() + 4, expected.end());
    }
    EXPECT_EQ(row, expected) << shift;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelKeys, ASortsTheRowAndSMarksTheSelectedKind) {
  rules::TileVector shuffled = KeysHand();
  std::reverse(shuffled.begin(), shuffled.end());
  MakePanelAt(2, shuffled);
  TapKey(4, hand_keys::kA);
  rules::TileVector row;
  HandPhase phase{};
  int suitOrder = -1;
  // The check waits until frame 150, well after the A tap, so the sorted row is read.
  CheckAt(150, [&](CHandPanel& panel) {
    row = RowOf(panel);
    phase = Model().phase;
    suitOrder = Model().sort.suitOrder;
  });
  TapKey(150, kKeysTestOne);
  TapKey(152, hand_keys::kS);
  std::array<int, rules::KIND_COUNT> marks{};
  CheckAt(155, [&](CHandPanel& panel) { marks = panel.KindMarks(); });
  Run(156);
  EXPECT_EQ(phase, HandPhase::Discard);
  // The bamboo lay first, so they stay first.
  EXPECT_EQ(suitOrder, 4);
  EXPECT_TRUE(std::is_sorted(row.begin(), row.end(), [suitOrder](rules::TileId a, rules::TileId b) {
    return SortKeyOf(rules::KindOf(a), suitOrder) < SortKeyOf(rules::KindOf(b), suitOrder);
  }));
  ASSERT_FALSE(row.empty());
  std::array<int, rules::KIND_COUNT> expectedMarks{};
  // Key 1 selects the first sorted tile, so S is expected to mark that kind alone, with a count of
  // 1.
  expectedMarks[rules::KindOf(row[0])] = 1;
  EXPECT_EQ(marks, expectedMarks);
}

TEST_F(HandPanelKeys, TheEffectiveTilesOfTheSelectedDiscard) {
  const struct {
    const char* hand;
    int position;
    int unseenWait;  // -1: all unseen copies
    const char* summary;
    int entries;
  } cases[] = {
      {"123m 456p 789s 23s 55z 9m", 13, -1, "向聴数 ○   2種   8枚", 2},
      {"123m 456p 789s 234s 5z 9m", 13, 0, "有効牌なし", 0},
      {"123m 456p 789s 23s 55z 1s", 0, -1, "向聴数 ×   2種   7枚", 2},
  };
  for (const auto& c : cases) {
    MakePanelAt(2, Hand(c.hand), [&](CHandPanel&) {
      // A negative unseenWait keeps the model's counts. The second case sets the unseen 5z, the
      // only wait after throwing the 9m, to 0 and expects no entries.
      if (c.unseenWait >= 0) Model().remainingCopies[Kind("5z")] = c.unseenWait;
    });
    // kHandKeys maps a display position to its key, so the tap selects the discard under test.
    TapKey(4, hand_keys::kHandKeys[c.position]);
    std::string summary;
    int entries = -1;
    bool visible = false;
    CheckAt(7, [&](CHandPanel& panel) {
      ASSERT_NE(panel.EffectivePanel(), nullptr);
      summary = panel.EffectivePanel()->totalText.font.text;
      entries = panel.EffectivePanel()->count;
      visible = panel.EffectivePanel()->IsVisible();
    });
    Run(8);
    EXPECT_TRUE(visible) << c.hand;
    EXPECT_EQ(summary, c.summary) << c.hand;
    EXPECT_EQ(entries, c.entries) << c.hand;
    ForgetScripts();
    ForgetRecords();
  }
}

}  // namespace
}  // namespace app::hand_testing
