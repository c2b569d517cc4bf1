// PlayRecord: the player's accumulated examination results, kept across
// runs in the play-record file: how many examinations ended in each grade,
// totals over all examinations, the best values reached, and counters per
// yaku and per tile kind. An examination changes it only when its tenth
// answer is graded (FoldExamIntoPlayRecord).
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "game/rules/tiles.h"
#include "game/rules/yaku.h"

namespace app {

struct ExamTally;

inline constexpr int kGradeClassCount = 16;

// Best-average and fewest turns start at the worst value an examination can
// give, so that the first won problem lowers them.
inline constexpr int32_t kWorstAverageTurns = 2800;  // 28 turns x 100
inline constexpr int32_t kWorstFewestTurns = 28;

// The fields in their stored order: 122 int32 values.
struct PlayRecord {
  std::array<int32_t, kGradeClassCount> exams_by_grade;  // examinations per grade class
  int32_t exams;                // examinations finished
  int32_t wins;                 // problems won
  int32_t han_sum;              // han of all won problems
  int32_t points_sum;           // points of all won problems
  int32_t turns_sum;            // turns of all won problems
  int32_t tenpai_count;         // problems ended in tenpai or a win
  int32_t best_average_han;     // x 100
  int32_t best_average_points;  // x 100
  int32_t best_average_turns;   // x 100, lower is better
  int32_t best_win_rate;        // percent x 100
  int32_t best_tenpai_rate;     // percent x 100
  int32_t most_han;             // in one problem
  int32_t most_points;          // in one problem
  int32_t fewest_turns;         // in one won problem
  int32_t best_han_sum;         // of one examination
  int32_t best_points_sum;      // of one examination
  std::array<int32_t, rules::kYakuCount> yaku_counts;  // wins that held each yaku
  std::array<int32_t, rules::KIND_COUNT> tile_counts;  // tiles drawn per kind

  bool operator==(const PlayRecord&) const = default;
};

inline constexpr int kPlayRecordValueCount = 122;
static_assert(sizeof(PlayRecord) == kPlayRecordValueCount * sizeof(int32_t) &&
                  std::is_trivially_copyable_v<PlayRecord> && std::is_standard_layout_v<PlayRecord>,
              "the play record is stored as its 122 values in field order");

// Caps of the per-yaku and per-tile counters.
inline constexpr int32_t kYakuCountCap = 9999;
inline constexpr int32_t kTileCountCap = 99999;

// How a save of the record ended: 0 saved, else the failure code of the
// atomic file writer (1 no file could be created beside the record, 2 to 4
// writing it out failed, 5 it could not take the record's place).
struct PlayRecordSave {
  int code = 0;
  explicit operator bool() const { return code == 0; }
};

// Every entry 0, then the best average turns and the fewest turns at their
// worst values.
void SetPlayRecordDefaults(PlayRecord& record);

// Adds a graded examination to the record: its grade (when it has one),
// totals, better bests, and its yaku and tile counts (the yaku of the wind
// and dragon triplets, ids 17 to 27, all counted under id 21). Sums stop at
// the int32 range instead of overflowing. Does not save.
void AddExamToPlayRecord(PlayRecord& record, const ExamTally& tally);

// Adds the examination and saves the record at once. When the save fails
// the record and the file both keep their previous content, so that no
// screen shows an examination the file does not hold, and the error log
// says why.
PlayRecordSave FoldExamIntoPlayRecord(PlayRecord& record, const ExamTally& tally);

}  // namespace app
