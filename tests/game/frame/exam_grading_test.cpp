#include "game/frame/exam_grading.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

// A tally in which every measure scores 0.
ExamTally ScorelessTally() {
  ExamTally tally{};
  tally.fewest_turns = kWorstFewestTurns;
  return tally;
}

TEST(ExamGradingTest, InterpolateScoreRisingAndFalling) {
  constexpr ScorePoint kRising[] = {{0, 10}, {3, 0}, {5, 20}};
  constexpr ScorePoint kFalling[] = {{5, 0}, {3, 30}};
  struct Case {
    int32_t value;
    int32_t scale;
    bool descending;
    int32_t expected;
  };
  const Case cases[] = {
      {-4, 1, false, 10},    // before the first key
      {0, 1, false, 10},     // at the first key
      {1, 1, false, 7},      // 10 - 10/3 truncates toward zero, not down to 6
      {3, 1, false, 0},      // at a key
      {4, 1, false, 10},     // between
      {9, 1, false, 20},     // beyond the last key
      {150, 100, false, 5},  // keys scaled: between 100 and 300
      {6, 1, true, 0},       // falling: before the first key
      {4, 1, true, 15},
      {1, 1, true, 30},      // beyond the last key
  };
  for (const Case& c : cases) {
    const auto& table = c.descending ? std::span<const ScorePoint>(kFalling) : std::span<const ScorePoint>(kRising);
    EXPECT_EQ(InterpolateScore(c.value, table, c.scale, c.descending), c.expected) << c.value;
  }
}

TEST(ExamGradingTest, EachMeasureScoresThroughItsTable) {
  struct Case {
    const char* measure;
    std::function<void(ExamTally&)> set;
    int32_t expected_total;
  };
  const Case cases[] = {
      {"win rate 100 %", [](ExamTally& t) { t.win_rate = 10000; }, 300},
      {"win rate 95 %", [](ExamTally& t) { t.win_rate = 9500; }, 225},
      {"tenpai rate 65 %", [](ExamTally& t) { t.tenpai_rate = 6500; }, 35},
      {"han sum 36", [](ExamTally& t) { t.han_sum = 36; }, 144},
      {"han sum beyond the table", [](ExamTally& t) { t.han_sum = 500; }, 658},
      {"points sum 15000", [](ExamTally& t) { t.points_sum = 15000; }, 15},
      {"most han 30", [](ExamTally& t) { t.most_han = 30; }, 244},
      {"fewest turns 10", [](ExamTally& t) { t.fewest_turns = 10; }, 76},
      {"fewest turns 28", [](ExamTally& t) { t.fewest_turns = 28; }, 0},
      {"fewest turns 1", [](ExamTally& t) { t.fewest_turns = 1; }, 300},
  };
  for (const Case& c : cases) {
    ExamTally tally = ScorelessTally();
    c.set(tally);
    EXPECT_EQ(ComputeWeightedTotal(tally), c.expected_total) << c.measure;
  }
}

TEST(ExamGradingTest, StandardScoreAndGradeClass) {
  struct Case {
    int32_t weighted_total;
    int32_t standard_score;
    int32_t grade_class;  // with nothing on record
  };
  const Case cases[] = {
      {319, 4999, 8},
      {0, 2592, 0},
      {600, 7120, 10},     // class 14 before the step-down
      {-1000, -4954, 0},   // a negative score is class 0
      {1300, 12403, 10},   // class 15 before the step-down
  };
  PlayRecord empty{};
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeStandardScore(c.weighted_total), c.standard_score) << c.weighted_total;
    EXPECT_EQ(ComputeGradeClass(c.standard_score, empty), c.grade_class) << c.weighted_total;
  }
}

TEST(ExamGradingTest, ClassesAboveTenAreEarnedOneAtATime) {
  constexpr int32_t kClass13Score = 6700;
  PlayRecord record{};
  EXPECT_EQ(ComputeGradeClass(kClass13Score, record), 10);
  record.exams_by_grade[10] = 1;
  EXPECT_EQ(ComputeGradeClass(kClass13Score, record), 11);
  record.exams_by_grade[12] = 1;  // a class-12 examination lets 13 through
  EXPECT_EQ(ComputeGradeClass(kClass13Score, record), 13);
  record = PlayRecord{};
  record.exams_by_grade[14] = 1;
  EXPECT_EQ(ComputeGradeClass(7500, record), 15);
  EXPECT_EQ(ComputeGradeClass(5399, record), 9);  // below 10 nothing is needed
}

}  // namespace
}  // namespace app
