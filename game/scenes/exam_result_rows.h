// The eleven rows of the examination result, worked out from the graded
// tally: each row's label and value markup and their places, the grade row
// larger and under a rule. The result screen reveals them one by one.
#pragma once

#include <string>

#include "game/frame/exam_tally.h"

namespace app {

inline constexpr int kExamResultRowCount = 11;
inline constexpr int kExamGradeRow = 10;

struct ExamResultRow {
  std::string label;
  int label_x = 0;
  int label_y = 0;
  std::string value;
  int value_x = 0;
  int value_y = 0;
};

// Row 0 to 10 of the tally.
ExamResultRow BuildExamResultRow(int row, const ExamTally& tally);

// The grade's text, or for a dan grade (10 to 15) its picture tag; empty for
// a grade outside 0 to 15.
std::string ExamGradeEntry(int grade);

// Grades 10 to 15 are shown as pictures with a seal after the rows.
bool IsDanGrade(int grade);

}  // namespace app
