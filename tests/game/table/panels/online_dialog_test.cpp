// The online table's texts and dialogs: the player's placing and the score
// differences, the stick count text, the keys of the farewell and resume
// dialogs, and the game-state request that is sent only when nothing else
// waits to be sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/rules/encoded_message.h"
#include "game/table/panels/byte_message.h"
#include "game/table/panels/farewell_dialog.h"
#include "game/table/panels/resume_request_task.h"
#include "game/table/panels/resume_wait_dialog.h"
#include "game/table/panels/score_changes.h"
#include "game/table/panels/table_info_panel.h"
#include "tests/game/frame/game_harness.h"
#include "tests/game/table/panels/info_panel_fixture.h"

namespace app {
namespace {

// Each case gives four scores and a first dealer, with the expected placing of seat 0. When all
// scores are equal, the placing depends only on where seat 0 falls in the seat order counted from
// the first dealer: dealer 0 puts it first and dealer 1 puts it last. For {290, 310, 290, 280}
// with dealer 1 the order is 1, 2, 3, 0, so seat 2's 290 ranks ahead of the player's and the
// result is 3着.
TEST(OnlineDialogTexts, ThePlayersPlacingCountsEqualScoresBySeatOrderFromTheFirstDealer) {
  const struct {
    std::array<int, 4> scores;
    int first_dealer;
    const char* placing;
  } cases[] = {
      {{250, 250, 250, 250}, 0, "トップ"},
      {{250, 250, 250, 250}, 1, "ラス"},
      {{250, 250, 250, 250}, 2, "３着"},
      {{250, 250, 250, 250}, 3, "２着"},
      // Before the first dealer is known the order starts at the player.
      {{250, 250, 250, 250}, -1, "トップ"},
      {{300, 310, 290, 280}, 0, "２着"},
      {{200, 310, 290, 280}, 2, "ラス"},
      {{400, 310, 290, 280}, 3, "トップ"},
      {{290, 310, 290, 280}, 1, "３着"},
      {{290, 310, 290, 280}, 3, "２着"},
  };
  // The first dealer is streamed into any failure message, because several cases share the same
  // scores.
  for (const auto& c : cases) EXPECT_EQ(PlacingText(c.scores, c.first_dealer), c.placing) << c.first_dealer;
}

TEST(OnlineDialogTexts, DifferencesToThePlayer) {
  // Zero, positive and negative values each get their own full-width sign.
  EXPECT_EQ(ScoreDifferenceText(0), "±0点");
  EXPECT_EQ(ScoreDifferenceText(500), "＋500点");
  EXPECT_EQ(ScoreDifferenceText(-500), "－500点");
  // The most negative int still prints its whole magnitude, 2147483648, which no positive int can
  // hold.
  EXPECT_EQ(ScoreDifferenceText(-2147483647 - 1), "－2147483648点");
}

class OnlineDialogPanelTest : public InfoPanelFixture {};

TEST_F(OnlineDialogPanelTest, ScoreChangesGiveEachSeatItsScoreAndItsDifference) {
  table_.SetFirstDealer(1);
  // With dealer 1 the order is 1, 2, 3, 0, so seat 3's tied 25000 ranks ahead of seat 0 and seat 0
  // places 3着. Every other seat's pressed text is its difference to seat 0's 25000: +500, −500 and
  // ±0.
  ShowScoreChanges(*panel_, {25000, 25500, 24500, 25000});
  EXPECT_TRUE(panel_->ScoreChangesShown());
  const char* const scores[] = {"25000点", "25500点", "24500点", "25000点"};
  const char* const pressed[] = {"３着", "＋500点", "－500点", "±0点"};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(panel_->ScoreChange(seat).shown.font.text, scores[seat]) << seat;
    EXPECT_EQ(panel_->ScoreChange(seat).pressed.font.text, pressed[seat]) << seat;
    EXPECT_EQ(panel_->ScoreChange(seat).layer, 1) << seat;
  }
  // Only seats 0 and 2 have their screen positions pinned.
  EXPECT_EQ(panel_->ScoreChange(0).point, (ScreenPoint{472, 736}));
  EXPECT_EQ(panel_->ScoreChange(2).point, (ScreenPoint{296, 32}));
}

// The steps run in order on one panel, so the 3 that follows 10 still reads ×10.
TEST_F(OnlineDialogPanelTest, TheStickCountIsWrittenOnlyFromTen) {
  const struct {
    int count;
    const char* text;
  } steps[] = {{9, ""}, {10, "×10"}, {3, "×10"}, {12, "×12"}};
  for (const auto& step : steps) {
    table_.stickCount = step.count;
    // Drawing the tree is what makes the panel read the changed count from the model.
    DrawTaskTree(root_);
    EXPECT_EQ(panel_->StickCountText().font.text, step.text) << step.count << ": below ten the text is left as it was";
  }
}

// The dialogs in the running game, each made by a scene of its own.
class OnlineDialogGameTest : public harness::GameHarness {
 protected:
  // The scene maker is a plain function pointer, so the switches it reads are static members
  // rather than test state.
  static constexpr int kDialogCommand = 23;
  static inline int count = 5;
  static inline bool closed = false;
  static inline bool with_count = true;
  // Selects the scene's dialog: 0 is the farewell dialog, 1 the resume wait, and anything else the
  // resume request. Each test sets it before its first run.
  static inline int which = 0;

  static CTask* MakeDialogScene(CGameFrame*, int) {
    auto* scene = new CTask;
    switch (which) {
      case 0:
        // The close callback records that it ran, and it zeroes count only when with_count is set,
        // so the test can tell which branch was taken.
        AttachTask(new CFarewellDialog([] {
                     closed = true;
                     if (with_count) count = 0;
                   }),
                   scene);
        break;
      case 1: AttachTask(new CResumeWaitDialog, scene); break;
      default: AttachTask(new CResumeRequestTask, scene); break;
    }
    return scene;
  }
  void SetUp() override {
    GameHarness::SetUp();
    GetSceneMakers().scenes[kDialogCommand] = &MakeDialogScene;
    count = 5;
    closed = false;
    with_count = true;
    StartAt(kDialogCommand);
  }
  void TearDown() override {
    // The maker is erased so that command 23 does not stay registered for later tests.
    GetSceneMakers().scenes.erase(kDialogCommand);
    GameHarness::TearDown();
  }
  void Press(int frame, int key) {
    // A press is key down on one frame and key up on the next.
    KeyAt(frame, key, true);
    KeyAt(frame + 1, key, false);
  }
};

TEST_F(OnlineDialogGameTest, EnterClosesTheFarewellDialog) {
  which = 0;
  // Both passes run in one harness session, so the records and scripts are cleared at the end of
  // each pass before the next one checks Sounds().front().
  for (const bool given : {true, false}) {
    with_count = given;
    count = 5;
    closed = false;
    bool closed_before = true;
    // closed_before reads the flag on the press frame, showing the dialog had not closed before
    // the key took effect.
    AtFrame(5, [&closed_before] { closed_before = closed; });
    Press(5, 0x1C);
    Run(8);
    EXPECT_FALSE(closed_before);
    EXPECT_TRUE(closed) << given;
    EXPECT_EQ(count, given ? 0 : 5);
    EXPECT_EQ(Sounds().front().slot, 98);
    ForgetRecords();
    ForgetScripts();
  }
}

TEST_F(OnlineDialogGameTest, EscapeEndsTheGameFromTheResumeWait) {
  which = 1;
  Press(5, 0x01);
  Run(10);
  EXPECT_EQ(Data().current_command, SCENE_QUIT);
}

TEST_F(OnlineDialogGameTest, TheResumeRequestIsSentOnlyWhenNothingElseWaits) {
  which = 2;
  std::vector<std::string> sent;
  // The first pass leaves the outgoing queue empty and the second fills it. Only the empty queue
  // may be replaced by the encoded request.
  for (const char* waiting : {"", "an earlier message"}) {
    AtFrame(1, [this, waiting] {
      Data().outgoing_messages = waiting;
      Data().player_number = 1234;
    });
    AtFrame(4, [this, &sent] { sent.push_back(Data().outgoing_messages); });
    Run(5);
    ForgetScripts();
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "an earlier message");
  rules::EncodedMessage message;
  // A false result from ParseEncodedMessage is what this test treats as a successful parse.
  // header[0] carries the player number set on frame 1.
  ASSERT_FALSE(rules::ParseEncodedMessage(sent[0], message));
  EXPECT_EQ(message.kind, kByteMessageKind);
  EXPECT_EQ(message.header[0], 1234u);
  EXPECT_EQ(message.header[2], 0x10622u);
  ASSERT_FALSE(message.bytes.empty());
  EXPECT_EQ(message.bytes[0], kGameStateRequest);
  EXPECT_TRUE(message.text.empty());
}

TEST_F(OnlineDialogGameTest, CommittedSeatValuesLeadBackToTheOnlineTableOnce) {
  which = 2;
  // A waiting message keeps the request from being sent, so the later pending seat values alone
  // have to bring up SCENE_ONLINE_RETURN.
  AtFrame(1, [this] { Data().outgoing_messages = "waiting"; });
  AtFrame(5, [this] { Data().seat_values_pending = true; });
  Run(12);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_ONLINE_RETURN), Commands().end());
}

}  // namespace
}  // namespace app
