/*
 * Tests the examination tally. Answers are recorded one by one through RecordExamAnswer, and the
 * tenth answer grades the examination, folds it into the play record and saves that record to the
 * user-data folder. The fixture starts each test from a default play record and a reset tally.
 * Saved reads the record back from the file, so a test can compare what was stored with what is
 * held in memory. The cases cover the reset values, an all-draw examination, one with wins and its
 * derived values, yaku counting, answers past the tenth, and a save that fails.
 */
#include "game/frame/exam_tally.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/frame/play_record_file.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

// The first flag counts toward tenpai and the second toward wins, as the tallies of the wins case
// bear out; the last field is the turns taken, here 30.
constexpr ExamAnswer kDraw = {false, false, 0, 0, 30};
constexpr ExamAnswer kTenpaiDraw = {true, false, 0, 0, 30};

TileCounts ThreeOfKindZero() {
  TileCounts tiles{};
  tiles[0] = 3;
  return tiles;
}

class ExamTallyTest : public UserDataTest {
 protected:
  void SetUp() override {
    UserDataTest::SetUp();
    SetPlayRecordDefaults(record_);
    ResetExamTally(tally_);
  }
  // Records the answers; true when every recording answered true.
  bool Answer(const std::vector<ExamAnswer>& answers) {
    bool all = true;
    // The call comes before && all so that every answer is recorded even after one has returned
    // false; with the operands swapped, a single false would skip the remaining answers.
    for (const ExamAnswer& answer : answers) all = RecordExamAnswer(answer, ThreeOfKindZero(), record_, tally_) && all;
    return all;
  }
  // Reads the record as the file now holds it, starting from the defaults as the fixture's own
  // record does.
  PlayRecord Saved() const {
    PlayRecord saved;
    SetPlayRecordDefaults(saved);
    LoadPlayRecord(saved);
    return saved;
  }

  PlayRecord record_;
  ExamTally tally_;
};

TEST_F(ExamTallyTest, ResetStartsAnEmptyExamination) {
  tally_.win_rate = 5000;
  tally_.tenpai_rate = 7000;
  tally_.answered = 10;
  ResetExamTally(tally_);
  EXPECT_EQ(tally_.answered, 0);
  EXPECT_EQ(tally_.win_rate, 0);
  EXPECT_EQ(tally_.tenpai_rate, 0);
  EXPECT_EQ(tally_.average_turns, 2800);
  EXPECT_EQ(tally_.fewest_turns, 28);
  EXPECT_EQ(tally_.grade_class, -1);
}

TEST_F(ExamTallyTest, TenDrawsGradeZeroAndKeepTheWorstTurns) {
  EXPECT_TRUE(Answer(std::vector<ExamAnswer>(9, kDraw)));
  EXPECT_EQ(tally_.grade_class, -1);  // not graded before the tenth
  // Nothing is saved before the tenth answer.
  EXPECT_FALSE(Exists(PlayRecordPath()));
  EXPECT_TRUE(Answer({kDraw}));
  EXPECT_EQ(tally_.answered, 10);
  // With no wins, average_turns and fewest_turns keep their reset values 2800 and 28.
  EXPECT_EQ(tally_.average_turns, 2800);
  EXPECT_EQ(tally_.fewest_turns, 28);
  EXPECT_EQ(tally_.weighted_total, 0);
  EXPECT_EQ(tally_.standard_score, 2592);
  EXPECT_EQ(tally_.grade_class, 0);
  // Each answer adds the three tiles of ThreeOfKindZero: 10 answers × 3 = 30.
  EXPECT_EQ(tally_.tile_counts[0], 30);
  EXPECT_EQ(record_.exams, 1);
  EXPECT_EQ(record_.exams_by_grade[0], 1);
  EXPECT_EQ(record_.best_average_turns, 2800);
  EXPECT_EQ(record_.fewest_turns, 28);
  EXPECT_EQ(Saved(), record_);
}

TEST_F(ExamTallyTest, AnExaminationWithWins) {
  const ExamAnswer three_han = {true, true, 3, 3900, 12};
  const ExamAnswer one_han = {true, true, 1, 1000, 20};
  Answer({three_han, three_han, three_han, three_han, three_han, one_han, one_han, kTenpaiDraw, kDraw, kDraw});
  EXPECT_EQ(tally_.wins, 7);
  EXPECT_EQ(tally_.tenpai_count, 8);
  EXPECT_EQ(tally_.han_sum, 17);
  EXPECT_EQ(tally_.points_sum, 21500);
  // Only winning turns are summed: 5 × 12 + 2 × 20 = 100, and the 30-turn draws add nothing.
  EXPECT_EQ(tally_.turns_sum, 100);
  EXPECT_EQ(tally_.average_han, 242);       // 1700 / 7, truncated
  // Averages are per win, scaled by 100 and truncated: 21500 × 100 / 7 = 307142 and 100 × 100 / 7
  // = 1428; rates are per answer scaled by 10000, so 7 wins of 10 give 7000.
  EXPECT_EQ(tally_.average_points, 307142);
  EXPECT_EQ(tally_.average_turns, 1428);
  EXPECT_EQ(tally_.win_rate, 7000);
  EXPECT_EQ(tally_.tenpai_rate, 8000);
  EXPECT_EQ(tally_.most_han, 3);
  EXPECT_EQ(tally_.most_points, 3900);
  EXPECT_EQ(tally_.fewest_turns, 12);
  // 90 (win rate) + 60 (tenpai rate) + 50 (han sum) + 20 (points sum)
  // + 10 (most han) + 68 (fewest turns)
  EXPECT_EQ(tally_.weighted_total, 298);
  EXPECT_EQ(tally_.standard_score, 4841);
  EXPECT_EQ(tally_.grade_class, 8);
  EXPECT_EQ(record_.exams_by_grade[8], 1);
  EXPECT_EQ(record_.best_average_turns, 1428);
  EXPECT_EQ(record_.fewest_turns, 12);
  EXPECT_EQ(Saved(), record_);
}

TEST_F(ExamTallyTest, CountYakuLeavesTheDoraOut) {
  rules::CHandResult result;
  for (const int id : {0, 1, 2, 3, 21, 55}) result.yaku.set(id);
  // Counting twice doubles each counted id, while ids 0, 1 and 2 are set in the result but stay at
  // zero.
  CountYaku(result, tally_);
  CountYaku(result, tally_);
  for (int id = 0; id < rules::kYakuCount; ++id) {
    EXPECT_EQ(tally_.yaku_counts[id], id == 3 || id == 21 || id == 55 ? 2 : 0) << id;
  }
}

TEST_F(ExamTallyTest, AnAnswerBeyondTheTenthChangesNothing) {
  Answer(std::vector<ExamAnswer>(10, kDraw));
  const PlayRecord folded = record_;
  const ExamTally graded = tally_;
  // With the file removed, any save made by the eleventh answer would bring it back, which the
  // last check rules out.
  std::filesystem::remove(Host(PlayRecordPath()));

  rules::CHandResult result;
  result.yaku.set(4);
  // Counting yaku after the tenth answer too, so the unchanged tally shows that yaku counts are
  // frozen as well.
  CountYaku(result, tally_);
  EXPECT_TRUE(Answer({{true, true, 13, 48000, 5}}));
  EXPECT_EQ(tally_, graded);
  EXPECT_EQ(record_, folded);  // folded once
  EXPECT_FALSE(Exists(PlayRecordPath()));  // and saved once
}

TEST_F(ExamTallyTest, AFailedSaveIsAnswered) {
  // A folder inside the record's path makes that path a directory, so writing the file fails.
  std::filesystem::create_directories(Host(PlayRecordPath() + "\\in_the_way"));
  EXPECT_FALSE(Answer(std::vector<ExamAnswer>(10, kDraw)));
  // The record stays as the file holds it; the tally keeps the examination.
  EXPECT_EQ(record_.exams, 0);
  EXPECT_EQ(tally_.answered, kExamProblemCount);
}

}  // namespace
}  // namespace app
