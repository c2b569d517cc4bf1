// The examination result screen in the running game: the rhythm in which
// the rows, the seal and the buttons appear with their sounds, the values
// shown for a fixture tally, and the two choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/frame/scene_command.h"
#include "game/scenes/exam_result_scene.h"
#include "game/widgets/selector.h"
#include "tests/game/scenes/exam_tally_fixture.h"
#include "tests/game/scenes/records_text_blocks.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

class ExamResultSceneTest : public ScreensTest {
 protected:
  // The scene is made in frame 2 and moves in it: its move m runs in frame
  // m + 1, and what it did shows at the start of frame m + 2.
  static constexpr int kFirstMoveFrame = 2;
  static constexpr int kMoves = 200;

  // Starts the screen on the tally and notes after each move how many rows
  // were shown and whether the buttons were there.
  void RunScreen(const ExamTally& tally, int moves = kMoves) {
    StartAt(SCENE_EXAM_RESULT);
    AtFrame(1, [this, tally] { Data().exam_tally = tally; });
    for (int move = 1; move <= moves; ++move) {
      AtFrame(move + kFirstMoveFrame, [this, move] {
        if (auto* scene = FindTask<CExamResultScene>()) {
          rows_after_[move] = scene->GetRowsShown();
          if (scene->GetSelector() != nullptr && buttons_move_ == 0) buttons_move_ = move;
        }
      });
    }
    Run(moves + kFirstMoveFrame);
  }

  // The move after which `rows` rows were first shown; 0 when never.
  int MoveOfRow(int rows) const {
    for (const auto& [move, shown] : rows_after_) {
      if (shown >= rows) return move;
    }
    return 0;
  }

  std::vector<int> SoundSlots() const {
    std::vector<int> slots;
    for (const harness::SoundPlay& play : Sounds()) slots.push_back(play.slot);
    return slots;
  }

  std::map<int, int> rows_after_;
  int buttons_move_ = 0;
};

TEST_F(ExamResultSceneTest, AKyuGradeShowsElevenRowsThenTheButtons) {
  RunScreen(ExamTallyFixture(4));
  EXPECT_EQ(MoveOfRow(1), 12) << "the first row on the twelfth move";
  EXPECT_EQ(MoveOfRow(2), 23);
  EXPECT_EQ(MoveOfRow(9), 100);
  EXPECT_EQ(MoveOfRow(10), 121) << "twenty frames after row 8";
  EXPECT_EQ(MoveOfRow(11), 152) << "thirty frames after row 9";
  EXPECT_EQ(MoveOfRow(12), 0) << "no seal";
  EXPECT_EQ(buttons_move_, 152 + 31);
  const std::vector<int> expected = {2, 2, 2, 2, 2, 2, 2, 2, 2, 108, 112, 114};
  EXPECT_EQ(SoundSlots(), expected);
}

TEST_F(ExamResultSceneTest, ADanGradeAddsTheSealBeforeTheButtons) {
  RunScreen(ExamTallyFixture(13));
  EXPECT_EQ(MoveOfRow(10), 121);
  EXPECT_EQ(MoveOfRow(11), 142) << "twenty frames after row 9 for a dan grade";
  EXPECT_EQ(MoveOfRow(12), 142 + 31) << "the seal";
  EXPECT_EQ(buttons_move_, 142 + 31 + 11);
  const std::vector<int> expected = {2, 2, 2, 2, 2, 2, 2, 2, 2, 110, 112, 2, 114};
  EXPECT_EQ(SoundSlots(), expected);
}

TEST_F(ExamResultSceneTest, TheRowsShowTheTallysValues) {
  std::vector<std::string> texts;
  StartAt(SCENE_EXAM_RESULT);
  AtFrame(1, [this] { Data().exam_tally = ExamTallyFixture(4); });
  AtFrame(160, [&texts] { texts = TextBlocksUnder(*FindTask<CExamResultScene>()); });
  Run(160);
  // The title, then label and value of each row.
  const std::vector<std::string> expected = {
      "試験結果",     "平均和了飜数", "     3.12飜",     "平均和了点数", "  7450.50点", "平均和了巡",
      "    11.33巡",   "和了率",       "    60.00％",     "聴牌率",       "    80.00％", "合計飜数",
      "       19飜",   "合計点数",     "    44700点",     "最高飜数",     "        7飜", "最速和了巡",
      "        6巡",   "麻雀手順偏差値", "    57.12",      "段位",         "　６級　 "};
  EXPECT_EQ(texts, expected);
}

TEST_F(ExamResultSceneTest, RetryEmptiesTheTallyAndStartsAnExamination) {
  StartAt(SCENE_EXAM_RESULT);
  AtFrame(1, [this] { Data().exam_tally = ExamTallyFixture(4); });
  // The first button, retry, has the focus: Enter chooses it.
  PressKey(190, kKeyEnter);
  Run(196);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_EXAM), Commands().end());
  ExamTally empty{};
  ResetExamTally(empty);
  EXPECT_EQ(Data().exam_tally, empty);
}

TEST_F(ExamResultSceneTest, TheMenuChoiceLeavesTheTallyAsItWas) {
  StartAt(SCENE_EXAM_RESULT);
  AtFrame(1, [this] { Data().exam_tally = ExamTallyFixture(4); });
  PressKey(190, kKeyRight);
  PressKey(193, kKeyEnter);
  Run(199);
  EXPECT_EQ(Data().current_command, SCENE_MENU);
  EXPECT_EQ(std::count(Commands().begin(), Commands().end(), SCENE_EXAM), 0);
  EXPECT_EQ(Data().exam_tally, ExamTallyFixture(4));
}

// A tap on the menu button that the pointer has just reached, as a touchpad
// or a quick hand gives it: the move, the press and the release all come in
// one frame.
TEST_F(ExamResultSceneTest, AnInstantClickOnTheMenuButtonLeavesForTheMenu) {
  using Kind = platform::NativeEvent::Kind;
  StartAt(SCENE_EXAM_RESULT);
  AtFrame(1, [this] { Data().exam_tally = ExamTallyFixture(4); });
  MoveMouseAt(190, 900, 300);
  AtFrame(195, [this] {
    for (const Kind kind : {Kind::kMouseMove, Kind::kButtonDown, Kind::kButtonUp}) {
      Video().InjectMouse(GameWindow(), kind, 534, 712);
    }
  });
  Run(205);
  EXPECT_EQ(Data().current_command, SCENE_MENU);
}

// A kyu and a dan grade once the buttons are there, on the built data set,
// against the CRCs of their pictures as looked at.
TEST_F(ExamResultSceneTest, AKyuAndADanGradeAsShown) {
  const struct {
    int grade;
    std::uint32_t crc;
  } cases[] = {{4, 0x7687241a}, {13, 0xb9eba2f8}};
  for (const auto& c : cases) {
    UseBuiltDataSet();
    CaptureFrame(195);
    RunScreen(ExamTallyFixture(c.grade), 194);
    ExpectFrameCrc(195, c.crc);
    ForgetRecords();
    ForgetScripts();
  }
}

}  // namespace
}  // namespace app
