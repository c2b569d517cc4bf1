// ExamTally: the examination in progress. Each of its ten problems adds one
// answer as the player finishes it; the tenth is graded and folded into the
// play record, which is saved. The tally keeps its values afterwards for the
// result screen until the next examination resets it.
#pragma once

#include <array>
#include <cstdint>

#include "game/frame/play_record.h"
#include "game/rules/hand_result.h"

namespace app {

inline constexpr int kExamProblemCount = 10;
inline constexpr int kNoGradeClass = -1;

struct ExamAnswer {
  bool tenpai = false;  // ended in tenpai or a win
  bool won = false;
  int32_t han = 0;     // 0 when not won
  int32_t points = 0;  // 0 when not won
  int32_t turns = 0;

  bool operator==(const ExamAnswer&) const = default;
};

// An average or a rate in hundredths, truncated toward zero. The tally keeps
// its averages and rates so, and the records pages work theirs out the same
// way, so that one figure reads the same on every screen. The count is not 0.
constexpr int64_t Hundredths(int64_t total, int64_t count) { return total * 100 / count; }

using TileCounts = std::array<int32_t, rules::KIND_COUNT>;

struct ExamTally {
  std::array<ExamAnswer, kExamProblemCount> answers;
  int32_t answered;
  int32_t tenpai_count;
  int32_t wins;
  int32_t han_sum;         // of the won answers
  int32_t points_sum;      // of the won answers
  int32_t turns_sum;       // of the won answers
  int32_t average_han;     // x 100, over the wins
  int32_t average_points;  // x 100, over the wins
  int32_t average_turns;   // x 100, over the wins
  int32_t win_rate;        // percent of the ten problems x 100
  int32_t tenpai_rate;     // percent of the ten problems x 100
  int32_t grade_class;     // 0 to 15, or kNoGradeClass
  int32_t most_han;
  int32_t most_points;
  int32_t fewest_turns;    // of the won answers
  int32_t weighted_total;
  int32_t standard_score;  // x 100
  std::array<int32_t, rules::kYakuCount> yaku_counts;
  TileCounts tile_counts;

  bool operator==(const ExamTally&) const = default;
};

// Empties the tally for a new examination.
void ResetExamTally(ExamTally& tally);

// Counts the yaku of a won problem (ids 3 to 55; the dora ids 0 to 2 never).
// Called before the problem's answer is recorded; ignored once the
// examination has its ten answers.
void CountYaku(const rules::CHandResult& result, ExamTally& tally);

// Records one finished problem with the tiles it drew per kind. The tenth
// answer grades the examination and folds it into the record, which is saved;
// an answer beyond the tenth is ignored, so an examination is graded and
// folded exactly once. Answers how that save ended; saved when there was
// none to make. A record whose save failed stays as the file holds it.
PlayRecordSave RecordExamAnswer(const ExamAnswer& answer, const TileCounts& tiles_drawn, PlayRecord& record,
                                ExamTally& tally);

}  // namespace app
