// Grading of a finished examination: six measures of the tally are scored
// through piecewise-linear tables into a weighted total, the total becomes a
// standard score (hundredths) and the standard score one of sixteen grade
// classes, of which those above 10 must be earned one at a time.
#pragma once

#include <cstdint>
#include <span>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record.h"

namespace app {

// One point of a scoring table: a measure and its score.
struct ScorePoint {
  int32_t key;
  int32_t score;
};

// The score of value on the table, its keys multiplied by scale. Keys rise
// (or, with descending, fall); a value before the first key scores the first
// score, one beyond the last the last score, and one between two keys is
// interpolated with truncation toward zero. The table is not empty.
int32_t InterpolateScore(int32_t value, std::span<const ScorePoint> table, int32_t scale, bool descending);

// The sum of the six table scores: win rate, tenpai rate, han sum, points
// sum, most han, and fewest turns (fewer is better).
int32_t ComputeWeightedTotal(const ExamTally& tally);

// The standard score x 100 of a weighted total, truncated toward zero.
int32_t ComputeStandardScore(int32_t weighted_total);

// The grade class of a standard score x 100, given the record before this
// examination is added: a class above 10 needs an examination of the class
// below it on record.
int32_t ComputeGradeClass(int32_t standard_score, const PlayRecord& record);

// Fills the tally's weighted total, standard score and grade class.
void GradeExam(ExamTally& tally, const PlayRecord& record);

}  // namespace app
