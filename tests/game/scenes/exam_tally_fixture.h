// A finished examination's tally with known values, for the tests of the
// examination result rows and of the screen that shows them.
#pragma once

#include "game/frame/exam_tally.h"

namespace app {

inline ExamTally ExamTallyFixture(int grade = 4) {
  ExamTally tally{};
  ResetExamTally(tally);
  tally.answered = kExamProblemCount;
  tally.average_han = 312;
  tally.average_points = 745050;
  tally.average_turns = 1133;
  tally.win_rate = 6000;
  tally.tenpai_rate = 8000;
  tally.han_sum = 19;
  tally.points_sum = 44700;
  tally.most_han = 7;
  tally.fewest_turns = 6;
  tally.standard_score = 5712;
  tally.grade_class = grade;
  return tally;
}

}  // namespace app
