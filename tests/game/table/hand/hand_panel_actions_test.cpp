/*
 * Drives the hand panel through offered actions, frame by frame: a tsumo offer, a dora-only draw,
 * closed and added kans, pon and chi calls, calls without candidates, an outside kan with no tile,
 * and the pass button. Each test builds the panel at frame 2, schedules key taps and checks that
 * copy panel and model state into locals, then calls Run and compares the copies. TakeAction reads
 * the action the panel posted. Tests that loop over cases build a new panel for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

class HandPanelActions : public HandHarness {};

// A plain copy of a kind that the notation's hands do not use.
rules::TileId ActionsSpareTile(std::string_view kind, int copy) { return rules::MakeTileId(copy, Kind(kind)); }

// Drawing a second 5z makes the pair and completes the hand. Riichi and tsumo are offered in code
// order, and the cursor starts on tsumo at index 1, which Enter at frame 4 chooses.
TEST_F(HandPanelActions, ATsumoOfferPutsTheCursorOnTsumo) {
  MakePanelAt(2, Hand("123m 456p 789s 234s 5z"),
              [](CHandPanel& panel) { panel.OnTileDrawn(ActionsSpareTile("5z", 1), false, false, false); });
  HandPhase phase{};
  int cursor = -1;
  std::vector<int> actions;
  CheckAt(3, [&](CHandPanel& panel) {
    phase = Model().phase;
    cursor = panel.ActionCursor();
    for (int i = 0; i < Model().ActionCount(); ++i) actions.push_back(Model().ActionAt(i));
  });
  TapKey(4, hand_keys::kEnter);
  int actionOut = 0;
  bool autoPlay = false;
  // Three frames after the tap, the posted action is read back, and auto play, switched off in
  // MakePanelAt, is expected to be on again.
  CheckAt(7, [&](CHandPanel& panel) {
    actionOut = Model().TakeAction().bits;
    autoPlay = panel.IsAutoPlay();
  });
  Run(8);
  EXPECT_EQ(actions, (std::vector<int>{rules::COM_REACH, rules::COM_TSUMO}));
  EXPECT_EQ(phase, HandPhase::ActionCursor);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(actionOut, 1 << rules::COM_TSUMO);
  EXPECT_TRUE(autoPlay);
}

TEST_F(HandPanelActions, ADoraOnlyDrawOffersNoTsumoAndEndsIppatsu) {
  // The pon of 9s opens the hand, so the drawn 8p completes 789p with no self-drawn win to offer.
  // The check expects no actions, one dora counted into the result, and ippatsu cleared.
  MakePanelAt(2, Hand("123m 456p 79p 22s"), [this](CHandPanel& panel) {
    Model().win.melds.push_back(rules::CMeld(ActionsSpareTile("9s", 0), ActionsSpareTile("9s", 1),
                                           ActionsSpareTile("9s", 2), rules::FROM_OPPOSITE_SEAT));
    Model().win.firstTurn = false;
    Model().win.ippatsu = true;
    panel.NoteTile(true, ActionsSpareTile("1m", 1));
    panel.OnTileDrawn(ActionsSpareTile("8p", 1), false, false, false);
  });
  int actionCount = -1;
  bool ippatsu = true;
  int dora = -1;
  CheckAt(3, [&](CHandPanel&) {
    actionCount = Model().ActionCount();
    ippatsu = Model().win.ippatsu;
    dora = Model().handResult.dora;
  });
  Run(4);
  EXPECT_EQ(actionCount, 0);
  EXPECT_FALSE(ippatsu);
  EXPECT_EQ(dora, 1);
}

TEST_F(HandPanelActions, AClosedKanGoesStraightToItsMeldRightOfWhereAPonWouldBe) {
  // The drawn fourth 1m allows a closed kan, yet the panel stays in the discard phase with the
  // cursor on the hand. Two Up taps move the cursor from 2 to 0, onto the kan.
  MakePanelAt(2, Hand("111m 456p 789s 23s 55z"),
              [](CHandPanel& panel) { panel.OnTileDrawn(ActionsSpareTile("1m", 3), false, false, false); });
  HandPhase phase{};
  int cursor = -1;
  CheckAt(3, [&](CHandPanel& panel) {
    phase = Model().phase;
    cursor = panel.ActionCursor();
  });
  TapKey(4, hand_keys::kUp);
  TapKey(6, hand_keys::kUp);
  int cursorAfterUps = -1;
  CheckAt(8, [&](CHandPanel& panel) { cursorAfterUps = panel.ActionCursor(); });
  TapKey(9, hand_keys::kEnter);
  // The four tiles go to the right end, one after another.
  std::vector<rules::TileId> rightEnd;
  CheckAt(16, [&](CHandPanel& panel) {
    const rules::TileVector row = RowOf(panel);
    // Only the last display position is kept, and mid-animation it should already hold a 1m.
    rightEnd.assign(row.end() - 1, row.end());
  });
  int count = 0;
  int meldX = 0;
  int meldY = 0;
  int meldCount = 0;
  rules::MeldList melds;
  HandPhase panelPhase{};
  int actionOut = 0;
  CheckAt(60, [&](CHandPanel& panel) {
    count = panel.TileCount();
    panelPhase = Model().phase;
    actionOut = Model().TakeAction().bits;
    melds = Model().win.melds;
    if (!panel.MeldSprites().empty()) {
      meldX = panel.MeldSprites()[0]->x;
      meldY = panel.MeldSprites()[0]->y;
      meldCount = panel.MeldSprites()[0]->count;
    }
  });
  Run(61);
  EXPECT_EQ(phase, HandPhase::Discard);
  EXPECT_EQ(cursor, 2);  // on the hand
  EXPECT_EQ(cursorAfterUps, 0);
  ASSERT_EQ(rightEnd.size(), 1u);
  EXPECT_EQ(rules::KindOf(rightEnd[0]), Kind("1m"));
  EXPECT_EQ(actionOut, 1 << rules::COM_KAN);
  EXPECT_EQ(panelPhase, HandPhase::Discard);
  // Fourteen tiles less the four of the kan leaves 10. The meld stands one stride right of the pon
  // spot, 41 + 480 + 24 + 48 = 593, and 16 pixels below the row, at 662.
  EXPECT_EQ(count, 10);
  ASSERT_EQ(melds.size(), 1u);
  EXPECT_EQ(melds[0].typ, rules::KANTSU);
  EXPECT_EQ(melds[0].frm, rules::FROM_OWN_HAND);
  // A pon would stand at 41 + 48 x 10 + 24.
  EXPECT_EQ(meldX, 41 + 48 * 10 + 24 + 48);
  EXPECT_EQ(meldY, 646 + 16);
  EXPECT_EQ(meldCount, 4);
}

TEST_F(HandPanelActions, InRiichiAnOfferedKanGetsTheCursor) {
  // Unlike the same draw outside riichi, the kan offer here opens the action cursor, with the
  // cursor on the kan at 0.
  MakePanelAt(2, Hand("111m 456p 789s 23s 55z"), [this](CHandPanel& panel) {
    Model().inRiichi = true;
    panel.OnTileDrawn(ActionsSpareTile("1m", 3), false, false, false);
  });
  int cursor = -1;
  HandPhase phase{};
  CheckAt(3, [&](CHandPanel& panel) {
    cursor = panel.ActionCursor();
    phase = Model().phase;
  });
  Run(4);
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(phase, HandPhase::ActionCursor);
}

TEST_F(HandPanelActions, APonThenAnAddedKanTurnsThePonSpriteIntoAKanInPlace) {
  // Setting chosenAction and ActionChosen right after the offer makes the panel carry out the pon
  // without a cursor step.
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z"), [this](CHandPanel& panel) {
    panel.OfferCall(ActionsSpareTile("5z", 2), rules::FROM_OPPOSITE_SEAT, 0);
    Model().chosenAction = rules::COM_PON;
    Model().phase = HandPhase::ActionChosen;
  });
  // From the first frame the meld is seen on: its taken tile turned or not.
  std::vector<bool> turned;
  // One check per frame from 3 to 39 records only the frames in which the meld sprite exists, so
  // the first entry is the frame it appears.
  for (int frame = 3; frame < 40; ++frame) {
    CheckAt(frame, [&turned](CHandPanel& panel) {
      if (!panel.MeldSprites().empty()) turned.push_back(panel.MeldSprites()[0]->turned);
    });
  }
  int countAfterPon = 0;
  int ponX = 0;
  int ponWidth = 0;
  bool fiveLocked = false;
  CheckAt(40, [&](CHandPanel& panel) {
    countAfterPon = panel.TileCount();
    ASSERT_EQ(panel.MeldSprites().size(), 1u);
    ponX = panel.MeldSprites()[0]->x;
    ponWidth = panel.MeldSprites()[0]->width;
    // The fourth 5z arrives after the pon, and the kan is then forced the same way as the pon.
    panel.AddTile(ActionsSpareTile("5z", 3), true);
    fiveLocked = panel.Slot(panel.FindSlotOfTile(ActionsSpareTile("5z", 3))).locked;
    Model().chosenAction = rules::COM_KAN;
    Model().phase = HandPhase::ActionChosen;
  });
  int count = 0;
  int kanX = 0;
  int kanCount = 0;
  int kanKind = 0;
  rules::MeldList melds;
  CheckAt(80, [&](CHandPanel& panel) {
    count = panel.TileCount();
    melds = Model().win.melds;
    ASSERT_EQ(panel.MeldSprites().size(), 1u);
    kanX = panel.MeldSprites()[0]->x;
    kanCount = panel.MeldSprites()[0]->count;
    kanKind = panel.MeldSprites()[0]->kind;
  });
  Run(81);
  // Upright while sliding in, sideways from three frames after it stops.
  ASSERT_GE(turned.size(), 8u);
  EXPECT_FALSE(turned.front());
  EXPECT_TRUE(turned.back());
  const auto firstTurned = std::find(turned.begin(), turned.end(), true) - turned.begin();
  EXPECT_EQ(firstTurned, 4 + 3) << "the meld slides 4 frames, then waits 3";
  // Thirteen tiles less the two 5z given to the pon leave 11. The added kan takes the new 5z, so
  // the count is 11 again at frame 80.
  EXPECT_EQ(countAfterPon, 11);
  EXPECT_EQ(ponX, 41 + 48 * 11 + 24);
  EXPECT_EQ(ponWidth, 30 + 30 + 40);  // small tiles, the taken one sideways
  EXPECT_FALSE(fiveLocked);  // a tile added after the call is free
  EXPECT_EQ(count, 11);
  ASSERT_EQ(melds.size(), 1u);
  EXPECT_EQ(melds[0].typ, rules::KANTSU);
  EXPECT_EQ(kanX, ponX);
  EXPECT_EQ(kanCount, 4);
  // The sprite keeps the pon's kind and position, while its count and the model's meld become a
  // kan.
  EXPECT_EQ(kanKind, rules::KOUTSU);
}

TEST_F(HandPanelActions, AChiOfTheLowestTileLocksItsKindAndTheOneThreeAbove) {
  // Taking the 3m uses two of the 13 tiles, leaving 11. Of these, only the 3m and 6m kinds are
  // expected to be locked.
  MakePanelAt(2, Hand("34566m 456p 789s 11z"), [this](CHandPanel& panel) {
    panel.OfferCall(ActionsSpareTile("3m", 2), rules::FROM_PREVIOUS_SEAT, 0);
    Model().chosenAction = rules::COM_CHI;
    Model().phase = HandPhase::ActionChosen;
  });
  std::vector<std::pair<int, bool>> locks;  // kind, locked
  int count = 0;
  CheckAt(40, [&](CHandPanel& panel) {
    count = panel.TileCount();
    for (int s = 0; s < panel.TileCount(); ++s) {
      locks.emplace_back(rules::KindOf(panel.SpriteOfSlot(s)->tile), panel.Slot(s).locked);
    }
  });
  Run(41);
  EXPECT_EQ(count, 11);
  for (const auto& [kind, locked] : locks) {
    EXPECT_EQ(locked, kind == Kind("3m") || kind == Kind("6m")) << rules::KindText(kind);
  }
}

TEST_F(HandPanelActions, ACallWithoutCandidatesIsWithdrawn) {
  const struct {
    int action;
    std::string_view called;
  } cases[] = {
      {rules::COM_CHI, "1z"},
      {rules::COM_PON, "9m"},
  };
  // Neither a chi of an honour tile nor a pon of 9m, which the hand lacks, can be formed. The
  // panel is expected back in the discard phase with all 13 tiles and no action posted.
  for (const auto& c : cases) {
    MakePanelAt(2, Hand("123m 456p 789s 23s 55z"), [c, this](CHandPanel& panel) {
      panel.OfferCall(ActionsSpareTile(c.called, 2), rules::FROM_PREVIOUS_SEAT, 0);
      Model().chosenAction = c.action;
      Model().phase = HandPhase::ActionChosen;
    });
    HandPhase phase{};
    int count = 0;
    int actionOut = -1;
    CheckAt(10, [&](CHandPanel& panel) {
      phase = Model().phase;
      count = panel.TileCount();
      actionOut = Model().TakeAction().bits;
    });
    Run(11);
    EXPECT_EQ(phase, HandPhase::Discard) << c.action;
    EXPECT_EQ(count, 13) << c.action;
    EXPECT_EQ(actionOut, 0) << c.action;
    // Clearing the scheduled frame actions and the records lets the next case schedule the same
    // frame numbers anew.
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelActions, AnOutsideKanWithoutATileMakesNoMeld) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z"), [this](CHandPanel& panel) {
    Model().idlePhase = HandPhase::OutsideCommand;
    Model().phase = HandPhase::OutsideCommand;
    // With NO_TILE as the kan tile, the panel is expected to stay in its outside-command idle
    // phase and draw no meld.
    panel.SetExternalKan(rules::NO_TILE);
  });
  HandPhase phase{};
  // Starting at 9 keeps a check that never ran from passing as zero melds.
  std::size_t melds = 9;
  CheckAt(10, [&](CHandPanel& panel) {
    phase = Model().phase;
    melds = panel.MeldSprites().size();
  });
  Run(11);
  EXPECT_EQ(phase, HandPhase::OutsideCommand);
  EXPECT_EQ(melds, 0u);
}

TEST_F(HandPanelActions, ThePassButtonKeepsTheCursorInTheColumn) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z"), [](CHandPanel& panel) {
    panel.OfferCall(ActionsSpareTile("5z", 2), rules::FROM_OPPOSITE_SEAT,
                    1 << rules::COM_PON | 1 << rules::COM_CANCEL);
  });
  int cursor = -1;
  CheckAt(3, [&](CHandPanel& panel) { cursor = panel.ActionCursor(); });
  TapKey(4, hand_keys::kDown);
  TapKey(6, hand_keys::kLeft);
  int after = -1;
  HandPhase phase{};
  CheckAt(8, [&](CHandPanel& panel) {
    after = panel.ActionCursor();
    phase = Model().phase;
  });
  // The check at frame 8 runs at the start of that frame, before this tap, so `after` shows only
  // the Down and Left taps.
  TapKey(8, hand_keys::kUp);
  int up = -1;
  CheckAt(10, [&](CHandPanel& panel) { up = panel.ActionCursor(); });
  Run(11);
  EXPECT_EQ(cursor, 1);  // on the pass button
  EXPECT_EQ(after, 1);
  EXPECT_EQ(phase, HandPhase::ActionCursor);
  EXPECT_EQ(up, 0);
}

}  // namespace
}  // namespace app::hand_testing
