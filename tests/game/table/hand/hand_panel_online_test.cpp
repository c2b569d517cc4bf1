/*
 * Covers the hand panel in MODE_ONLINE, where it holds a decision countdown. A bank posted in
 * Data().countdown_handover before the panel is made becomes the countdown's start and seat 0's
 * recorded value. A turn past half of rp_ld is noticed, an action left waiting past the whole
 * setting sends one timeout message, and auto play stores the bank and removes the countdown. The
 * harness clock is advanced inside CheckAt callbacks to cross those limits.
 */
#include <gtest/gtest.h>

#include "game/frame/game_data.h"
#include "game/rules/table.h"
#include "game/table/panels/countdown_panel.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

// The online table's hand: a decision countdown with the player's bank.
class HandPanelOnline : public HandHarness {
 protected:
  void SetUp() override {
    HandHarness::SetUp();
    GetGlobalTable().viewSeat = 0;
    // A preset value the bank tests must see replaced, by 42 or by 7.
    GetGlobalTable().stats[0].up_rtt = 15;
  }
};

TEST_F(HandPanelOnline, ThePostedBankGoesToTheSeatRecordAndTheCountdown) {
  int bank = -1;
  int recorded = -1;
  int posted = 0;
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"), [&](CHandPanel& panel) {
    ASSERT_NE(panel.Countdown(), nullptr);
    bank = panel.Countdown()->bankStart;
    recorded = GetGlobalTable().stats[0].up_rtt;
    posted = Data().countdown_handover;
  }, CHandPanel::MODE_ONLINE);
  // Posted at frame 1, before the panel is made at frame 2; the panel must take it and set the
  // handover back to -1.
  AtFrame(1, [&] { Data().countdown_handover = 42; });
  bool running = false;
  CheckAt(4, [&](CHandPanel& panel) { running = panel.Countdown() != nullptr && panel.Countdown()->running; });
  Run(5);
  EXPECT_EQ(bank, 42);
  EXPECT_EQ(recorded, 42);
  EXPECT_EQ(posted, -1);
  EXPECT_TRUE(running);
}

TEST_F(HandPanelOnline, ATurnLongerThanHalfTheSettingIsNoticed) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"), {}, CHandPanel::MODE_ONLINE);
  bool early = true;
  CheckAt(5, [&](CHandPanel& panel) {
    early = panel.IsTimeoutNoticed();
    // One past rp_ld * 500, half of the rp_ld * 1000 the timeout test uses as the whole setting.
    clock.Advance(GetGlobalTable().rp_ld * 500 + 1);
  });
  bool late = false;
  CheckAt(7, [&](CHandPanel& panel) { late = panel.IsTimeoutNoticed(); });
  Run(8);
  EXPECT_FALSE(early);
  EXPECT_TRUE(late);
}

TEST_F(HandPanelOnline, AnActionLeftWaitingSendsOneTimeoutMessage) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z"), [this](CHandPanel& panel) {
    Model().inputEnabled = false;
    // A pon or cancel is offered while input is disabled, so the action is left waiting until the
    // timeout.
    panel.OfferCall(rules::MakeTileId(2, Kind("5z")), rules::FROM_OPPOSITE_SEAT,
                    1 << rules::COM_PON | 1 << rules::COM_CANCEL);
  }, CHandPanel::MODE_ONLINE);
  std::size_t before = 0;
  CheckAt(5, [&](CHandPanel&) {
    before = Data().outgoing_messages.size();
    clock.Advance(GetGlobalTable().rp_ld * 1000 + 1);
  });
  std::size_t after = 0;
  std::size_t later = 0;
  bool noticed = false;
  CheckAt(7, [&](CHandPanel& panel) {
    after = Data().outgoing_messages.size();
    noticed = panel.IsTimeoutNoticed();
  });
  // Still equal at frame 10, which shows the timeout sends its message only once.
  CheckAt(10, [&](CHandPanel&) { later = Data().outgoing_messages.size(); });
  Run(11);
  EXPECT_EQ(before, 0u);
  EXPECT_GT(after, before);
  EXPECT_EQ(later, after);
  EXPECT_TRUE(noticed);
}

TEST_F(HandPanelOnline, AutoPlayStoresTheBankAndEndsTheCountdown) {
  bool gone = false;
  int recorded = 0;
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"), {}, CHandPanel::MODE_ONLINE);
  CheckAt(4, [&](CHandPanel& panel) {
    // 7 stands in for what is left of the bank; auto play must write it to seat 0's record as it
    // drops the countdown.
    panel.Countdown()->bankStart = 7;
    panel.SetAutoPlay(true);
    gone = panel.Countdown() == nullptr;
    recorded = GetGlobalTable().stats[0].up_rtt;
  });
  Run(6);
  EXPECT_TRUE(gone);
  EXPECT_EQ(recorded, 7);
}

}  // namespace
}  // namespace app::hand_testing
