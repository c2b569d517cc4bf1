/*
 * Folds one graded examination's tally into the lasting play record. Counters and sums are added,
 * bests move only toward better, and the per-yaku and per-tile counters are capped.
 * FoldExamIntoPlayRecord works on a copy and saves it before it touches the caller's record, so
 * the record in memory and the file advance together or not at all.
 */
#include "game/frame/play_record.h"

#include <algorithm>
#include <limits>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record_file.h"

namespace app {
namespace {

// The wind and dragon triplet yaku are counted together under the seat-wind
// entry.
constexpr int kFirstHonourYaku = rules::YAKU_DOUBLE_EAST;
constexpr int kLastHonourYaku = rules::YAKU_RED;
// Every yaku id in the inclusive range maps to this entry, so the range's other entries never grow
// here.
constexpr int kHonourYakuEntry = rules::YAKU_EAST;

// A stored record may hold any value, so sums saturate instead of overflowing.
void AddSaturating(int32_t& entry, int32_t amount) {
  // Widening first keeps the sum exact; for example 2147483000 + 1000 is 2147484000, which is
  // clamped to 2147483647.
  const int64_t sum = int64_t{entry} + amount;
  entry = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

void AddCapped(int32_t& entry, int32_t amount, int32_t cap) {
  AddSaturating(entry, amount);
  // The cap applies after saturating, so a stored value above the cap drops to it even when amount
  // is 0.
  entry = std::min(entry, cap);
}

void Raise(int32_t& entry, int32_t value) { entry = std::max(entry, value); }
void Lower(int32_t& entry, int32_t value) { entry = std::min(entry, value); }

}  // namespace

void SetPlayRecordDefaults(PlayRecord& record) {
  // Value-initialising zeroes every counter and array before the two turn minimums are set.
  record = PlayRecord{};
  record.best_average_turns = kWorstAverageTurns;
  record.fewest_turns = kWorstFewestTurns;
}

void AddExamToPlayRecord(PlayRecord& record, const ExamTally& tally) {
  // A grade class out of range still counts as an examination, just under no grade.
  if (tally.grade_class >= 0 && tally.grade_class < kGradeClassCount) {
    AddSaturating(record.exams_by_grade[tally.grade_class], 1);
  }
  AddSaturating(record.exams, 1);
  AddSaturating(record.wins, tally.wins);
  AddSaturating(record.han_sum, tally.han_sum);
  AddSaturating(record.points_sum, tally.points_sum);
  AddSaturating(record.turns_sum, tally.turns_sum);
  AddSaturating(record.tenpai_count, tally.tenpai_count);

  // Each best compares this examination's own figure, so it holds the best single examination and
  // not a running average.
  Raise(record.best_average_han, tally.average_han);
  Raise(record.best_average_points, tally.average_points);
  Lower(record.best_average_turns, tally.average_turns);
  Raise(record.best_win_rate, tally.win_rate);
  Raise(record.best_tenpai_rate, tally.tenpai_rate);
  Raise(record.most_han, tally.most_han);
  Raise(record.most_points, tally.most_points);
  Lower(record.fewest_turns, tally.fewest_turns);
  Raise(record.best_han_sum, tally.han_sum);
  Raise(record.best_points_sum, tally.points_sum);

  for (int id = 0; id < rules::kYakuCount; ++id) {
    // For example an id inside the honour range adds its count to the honour entry, and that sum
    // is capped once per id.
    const int entry = id >= kFirstHonourYaku && id <= kLastHonourYaku ? kHonourYakuEntry : id;
    AddCapped(record.yaku_counts[entry], tally.yaku_counts[id], kYakuCountCap);
  }
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) {
    AddCapped(record.tile_counts[kind], tally.tile_counts[kind], kTileCountCap);
  }
}

PlayRecordSave FoldExamIntoPlayRecord(PlayRecord& record, const ExamTally& tally) {
  PlayRecord folded = record;
  AddExamToPlayRecord(folded, tally);
  const PlayRecordSave save = SavePlayRecord(folded);
  // Only code 0 commits the copy; on any other code the caller's record keeps its previous values.
  if (save) record = folded;
  return save;
}

}  // namespace app
