/*
 * Builds up the examination tally one answer at a time. Sums, rates and averages are recomputed
 * after each answer, so the result screen always shows current figures. The tenth answer triggers
 * grading and folds the tally into the play record. IsComplete stops any further counting of yaku
 * or answers.
 */
#include "game/frame/exam_tally.h"

#include <algorithm>

#include "game/frame/exam_grading.h"

namespace app {
namespace {

// The yaku ids that are dora counts, never counted as yaku.
constexpr int kFirstCountedYaku = rules::YAKU_NAGASHI_MANGAN;

// A rate of the ten problems, in percent x 100.
int32_t RateOfTen(int32_t count) { return static_cast<int32_t>(Hundredths(int64_t{count} * 100, kExamProblemCount)); }

// Called only right after wins is raised, so the count is at least 1 as Hundredths requires. Han
// sum 7 over 3 wins gives 700 / 3 = 233, which reads 2.33.
int32_t AverageOfWins(int32_t sum, int32_t wins) { return static_cast<int32_t>(Hundredths(sum, wins)); }

bool IsComplete(const ExamTally& tally) { return tally.answered >= kExamProblemCount; }

}  // namespace

void ResetExamTally(ExamTally& tally) {
  tally = ExamTally{};
  // fewest_turns starts at a worst value rather than 0, because each win's std::min can only lower
  // it.
  tally.average_turns = kWorstAverageTurns;
  tally.fewest_turns = kWorstFewestTurns;
  tally.grade_class = kNoGradeClass;
}

void CountYaku(const rules::CHandResult& result, ExamTally& tally) {
  if (IsComplete(tally)) return;
  for (int id = kFirstCountedYaku; id < rules::kYakuCount; ++id) {
    if (result.yaku.test(id)) ++tally.yaku_counts[id];
  }
}

PlayRecordSave RecordExamAnswer(const ExamAnswer& answer, const TileCounts& tiles_drawn, PlayRecord& record,
                                ExamTally& tally) {
  if (IsComplete(tally)) return {};
  // IsComplete has already returned, so answered is below 10 and the index stays inside answers.
  tally.answers[tally.answered++] = answer;
  if (answer.tenpai) ++tally.tenpai_count;
  if (answer.won) {
    tally.turns_sum += answer.turns;
    tally.han_sum += answer.han;
    tally.points_sum += answer.points;
    ++tally.wins;
    tally.average_han = AverageOfWins(tally.han_sum, tally.wins);
    tally.average_points = AverageOfWins(tally.points_sum, tally.wins);
    tally.average_turns = AverageOfWins(tally.turns_sum, tally.wins);
    tally.most_han = std::max(tally.most_han, answer.han);
    tally.most_points = std::max(tally.most_points, answer.points);
    tally.fewest_turns = std::min(tally.fewest_turns, answer.turns);
  }
  // The rates are recomputed even when the answer is not a win, because the denominator is always
  // the ten problems. Seven wins give 700 x 100 / 10 = 7000, which means 70%.
  tally.win_rate = RateOfTen(tally.wins);
  tally.tenpai_rate = RateOfTen(tally.tenpai_count);
  for (size_t kind = 0; kind < tiles_drawn.size(); ++kind) tally.tile_counts[kind] += tiles_drawn[kind];

  if (!IsComplete(tally)) return {};
  // Grading comes before folding, so the grade rule sees the record as it was before this
  // examination.
  GradeExam(tally, record);
  return FoldExamIntoPlayRecord(record, tally);
}

}  // namespace app
