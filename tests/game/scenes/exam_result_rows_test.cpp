// The rows of the examination result from a fixture tally: values, dashes
// for an examination without a win, the grade entry and its place.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/exam_result_rows.h"
#include "tests/game/scenes/exam_tally_fixture.h"

namespace app {
namespace {

// Returns the bare value text of a row, after checking that the row is wrapped in its style prefix
// and the five-character closing "</#>\n". The grade row uses a different prefix from the other
// rows.
std::string ExamRowValue(int row, const ExamTally& tally) {
  const std::string markup = BuildExamResultRow(row, tally).value;
  const std::string prefix = row == kExamGradeRow ? "<l0><s64><m><o><b><#000000>" : "<l0><s26><m><o><b><#000000>";
  EXPECT_EQ(markup.substr(0, prefix.size()), prefix);
  EXPECT_EQ(markup.substr(markup.size() - 5), "</#>\n");
  // The length is the whole markup minus the prefix and the five closing characters, so only the
  // text between them is left.
  return markup.substr(prefix.size(), markup.size() - prefix.size() - 5);
}

TEST(ExamResultRows, TheFixtureTallyShowsItsValues) {
  const ExamTally tally = ExamTallyFixture();
  // The fixture's fixed-point fields are shown in hundredths. For example, average_han 312 shows
  // as "3.12" and average_points 745050 as "7450.50". Grade 4 shows as 6級.
  const char* const expected[kExamResultRowCount] = {
      "     3.12飜", "  7450.50点", "    11.33巡", "    60.00％", "    80.00％", "       19飜",
      "    44700点", "        7飜", "        6巡", "    57.12",   "　６級　 "};
  for (int row = 0; row < kExamResultRowCount; ++row) EXPECT_EQ(ExamRowValue(row, tally), expected[row]) << row;
}

TEST(ExamResultRows, AnExaminationWithoutAWinShowsDashesForTheTurns) {
  ExamTally tally{};
  ResetExamTally(tally);
  tally.average_turns = kWorstAverageTurns;
  tally.fewest_turns = kWorstFewestTurns;
  EXPECT_EQ(ExamRowValue(2, tally), "       --巡");
  EXPECT_EQ(ExamRowValue(8, tally), "       --巡");
  EXPECT_EQ(ExamRowValue(0, tally), "     0.00飜");
  // The last values that still show.
  tally.average_turns = 2700;
  tally.fewest_turns = 27;
  // 2700 hundredths shows as 27.00, still a number rather than dashes.
  EXPECT_EQ(ExamRowValue(2, tally), "    27.00巡");
  EXPECT_EQ(ExamRowValue(8, tally), "       27巡");
}

TEST(ExamResultRows, RowsStandFortyPixelsApartAndTheGradeLower) {
  ExamTally tally = ExamTallyFixture();
  const ExamResultRow first = BuildExamResultRow(0, tally);
  EXPECT_EQ(first.label, "<l0><s26><m><o><b><#000000>平均和了飜数</#>\n");
  EXPECT_EQ((std::pair{first.label_x, first.label_y}), (std::pair{180, 144}));
  EXPECT_EQ((std::pair{first.value_x, first.value_y}), (std::pair{436, 144}));
  // Row 9's label sits at 504 = 144 + 9 × 40, so the rows stand 40 pixels apart from row 0's 144.
  const ExamResultRow ninth = BuildExamResultRow(9, tally);
  EXPECT_EQ(ninth.label, "<l0><s26><m><o><b><#000000>麻雀手順偏差値</#>\n");
  EXPECT_EQ(ninth.label_y, 504);

  // A kyu grade's text stands 36 pixels below its label, a dan picture 24.
  const ExamResultRow kyu = BuildExamResultRow(kExamGradeRow, tally);
  EXPECT_EQ((std::pair{kyu.value_x, kyu.value_y}), (std::pair{256, 580}));
  // A grade_class of 12 is a dan grade, so its entry becomes the picture markup "<p45,2>", whose
  // index is 12 − 10.
  tally.grade_class = 12;
  const ExamResultRow dan = BuildExamResultRow(kExamGradeRow, tally);
  EXPECT_EQ((std::pair{dan.value_x, dan.value_y}), (std::pair{256, 568}));
  EXPECT_EQ(ExamRowValue(kExamGradeRow, tally), "<p45,2>");
}

// Grades 0 to 9 are kyu and read 10 − grade, so grade 0 reads 10級 and grade 9 reads １級. Grades 10
// to 15 are dan, with picture index grade − 10. Anything outside 0 to 15 gives an empty entry and
// is not dan.
TEST(ExamResultRows, GradeEntriesCoverSixteenGradesAndNothingElse) {
  const struct {
    int grade;
    const char* entry;
    bool dan;
  } cases[] = {{0, "　10級　 ", false}, {9, "　１級　 ", false}, {10, "<p45,0>", true},
               {15, "<p45,5>", true},    {-1, "", false},          {16, "", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExamGradeEntry(c.grade), c.entry) << c.grade;
    EXPECT_EQ(IsDanGrade(c.grade), c.dan) << c.grade;
  }
}

}  // namespace
}  // namespace app
