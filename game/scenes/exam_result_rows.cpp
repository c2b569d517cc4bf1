/*
 * Turns an ExamTally into one result row's label and value markup and their positions. The label
 * comes from a fixed table, and the value comes from ValueText, which formats each tally field
 * with HundredthsText or FormatFigure and shows dashes where no win was recorded. Grades index a
 * sixteen-entry table whose last six entries are picture tags, and the grade row gets larger
 * markup and its own placement.
 */
#include "game/scenes/exam_result_rows.h"

#include <array>

#include "game/scenes/figure_text.h"

namespace app {
namespace {

constexpr char kRowPrefix[] = "<l0><s26><m><o><b><#000000>";
constexpr char kGradePrefix[] = "<l0><s64><m><o><b><#000000>";
constexpr char kRowEnd[] = "</#>\n";
constexpr char kNoTurns[] = "       --巡";

// Stored averages above 27 turns and a fewest-turns count of 28 are the
// values of an examination without a win.
constexpr int32_t kLastAverageTurns = 2700;

constexpr std::array<const char*, kGradeClassCount> kGradeEntries = {
    "　10級　 ", "　９級　 ", "　８級　 ", "　７級　 ", "　６級　 ", "　５級　 ", "　４級　 ", "　３級　 ",
    "　２級　 ", "　１級　 ", "<p45,0>",   "<p45,1>",   "<p45,2>",   "<p45,3>",   "<p45,4>",   "<p45,5>"};

constexpr std::array<const char*, kExamResultRowCount> kLabels = {
    "平均和了飜数", "平均和了点数", "平均和了巡", "和了率", "聴牌率",        "合計飜数",
    "合計点数",     "最高飜数",     "最速和了巡", "麻雀手順偏差値", "段位"};

std::string ValueText(int row, const ExamTally& tally) {
  switch (row) {
    case 0: return HundredthsText(tally.average_han, "飜");
    case 1: return HundredthsText(tally.average_points, "点");
    // Averages are kept in hundredths, so 2700 is 27.00 turns; anything above that shows dashes.
    case 2: return tally.average_turns <= kLastAverageTurns ? HundredthsText(tally.average_turns, "巡") : kNoTurns;
    case 3: return HundredthsText(tally.win_rate, "％");
    case 4: return HundredthsText(tally.tenpai_rate, "％");
    case 5: return FormatFigure("%9d飜", tally.han_sum);
    case 6: return FormatFigure("%9d点", tally.points_sum);
    case 7: return FormatFigure("%9d飜", tally.most_han);
    // A fewest-turns count at or above kWorstFewestTurns shows dashes instead of a number.
    case 8: return tally.fewest_turns < kWorstFewestTurns ? FormatFigure("%9d巡", tally.fewest_turns) : kNoTurns;
    case 9: return HundredthsText(tally.standard_score, "");
    default: return ExamGradeEntry(tally.grade_class);
  }
}

}  // namespace

// Entries 10 to 15 of kGradeEntries are the picture tags, so exactly those grades count as dan
// grades.
bool IsDanGrade(int grade) { return grade >= 10 && grade < kGradeClassCount; }

std::string ExamGradeEntry(int grade) {
  // The tally always holds a grade once graded; anything else shows nothing.
  return grade >= 0 && grade < kGradeClassCount ? kGradeEntries[grade] : "";
}

ExamResultRow BuildExamResultRow(int row, const ExamTally& tally) {
  ExamResultRow result;
  // row must be 0 to 10, because it indexes kLabels directly.
  result.label = kRowPrefix + std::string(kLabels[row]) + kRowEnd;
  result.label_x = 180;
  // Rows are 40 pixels apart starting at y 144, so row 10's label sits at 544.
  result.label_y = 144 + 40 * row;
  const std::string value = ValueText(row, tally);
  if (row == kExamGradeRow) {
    result.value = kGradePrefix + value + kRowEnd;
    result.value_x = 256;
    // A dan grade's picture sits 24 pixels below its label and a kyu grade's text 36 below, which
    // gives 568 or 580 for the grade row.
    result.value_y = result.label_y + (IsDanGrade(tally.grade_class) ? 24 : 36);
  } else {
    result.value = kRowPrefix + value + kRowEnd;
    result.value_x = 436;
    result.value_y = result.label_y;
  }
  return result;
}

}  // namespace app
