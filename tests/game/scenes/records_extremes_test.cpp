// Records and examination results at the ends of their ranges, as a damaged
// record file or a stray tally may hold them: every figure of the six
// records pages and of the eleven result rows is worked out without
// overflow, and both screens are walked with such values. Under the
// undefined-behaviour sanitizer any overflow stops the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/frame/play_record_file.h"
#include "game/frame/scene_command.h"
#include "game/scenes/exam_result_rows.h"
#include "game/scenes/exam_result_scene.h"
#include "game/scenes/records_page_content.h"
#include "game/scenes/records_scene.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr std::array<int32_t, 7> kExtremes = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};

using RecordValues = std::array<int32_t, kPlayRecordValueCount>;

// The record that a file of these values reads as.
PlayRecord RecordOfFile(const RecordValues& values) {
  PlayRecord record;
  std::memcpy(&record, values.data(), sizeof record);
  const PlayRecordBytes bytes = EncodePlayRecord(record);
  return DecodePlayRecord(bytes.data(), bytes.size()).value();
}

RecordValues DefaultValues() {
  PlayRecord record;
  SetPlayRecordDefaults(record);
  RecordValues values;
  std::memcpy(values.data(), &record, sizeof record);
  return values;
}

// The value text of a page's row: every second text after the heading and
// page name.
std::string RecordsValue(int page, const PlayRecord& record, size_t row) {
  return BuildRecordsPageContent(page, record).at(3 + 2 * row).markup;
}

TEST(RecordsExtremesTest, EveryFieldAtEachExtremeBuildsEveryPage) {
  std::vector<RecordValues> files;
  for (int field = 0; field < kPlayRecordValueCount; ++field) {
    for (const int32_t value : kExtremes) {
      RecordValues values = DefaultValues();
      values[static_cast<size_t>(field)] = value;
      files.push_back(values);
    }
  }
  for (const int32_t value : kExtremes) {
    RecordValues values;
    values.fill(value);
    files.push_back(values);
  }
  for (const RecordValues& values : files) {
    const PlayRecord record = RecordOfFile(values);
    for (int page = 0; page < kRecordsPageCount; ++page) EXPECT_GT(BuildRecordsPageContent(page, record).size(), 2u);
  }
}

TEST(RecordsExtremesTest, FiguresOfExtremeCountsAreExact) {
  struct Case {
    const char* what;
    RecordValues values;
    size_t row;  // of the overall page
    const char* text;
  };
  auto with = [](std::initializer_list<std::pair<size_t, int32_t>> fields) {
    RecordValues values = DefaultValues();
    for (const auto& [index, value] : fields) values[index] = value;
    return values;
  };
  // Indices: 16 examinations, 17 wins, 18 han, 19 points, 20 turns, 21 tenpai.
  const Case cases[] = {
      {"the most examinations", with({{16, kMax}}), 0, "2147483647回"},
      {"as many wins as examinations, the most of them", with({{16, kMax}, {17, kMax}}), 4, "    10.00％"},
      {"tenpai in every problem of one examination", with({{16, 1}, {21, 10}}), 5, "   100.00％"},
      {"the most han over one win", with({{17, 1}, {18, kMax}}), 1, "2147483647.00飜"},
      {"the least points over one win", with({{17, 1}, {19, kMin}}), 2, "-2147483648.00点"},
      {"the least turns over minus one win", with({{17, -1}, {20, kMin}}), 3, "2147483648.00巡"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordsValue(1, RecordOfFile(c.values), c.row), "<l0><s26><m><b><o><#000000>" + std::string(c.text) +
                                                                  "</#>\n")
        << c.what;
  }
}

// The tally's int fields, each of which a result row may read.
constexpr int32_t ExamTally::*kTallyFields[] = {
    &ExamTally::answered,      &ExamTally::tenpai_count,   &ExamTally::wins,          &ExamTally::han_sum,
    &ExamTally::points_sum,    &ExamTally::turns_sum,      &ExamTally::average_han,   &ExamTally::average_points,
    &ExamTally::average_turns, &ExamTally::win_rate,       &ExamTally::tenpai_rate,   &ExamTally::grade_class,
    &ExamTally::most_han,      &ExamTally::most_points,    &ExamTally::fewest_turns,  &ExamTally::weighted_total,
    &ExamTally::standard_score};

TEST(RecordsExtremesTest, EveryTallyFieldAtEachExtremeBuildsEveryResultRow) {
  for (const auto field : kTallyFields) {
    for (const int32_t value : kExtremes) {
      ExamTally tally{};
      ResetExamTally(tally);
      tally.*field = value;
      for (int row = 0; row < kExamResultRowCount; ++row) EXPECT_FALSE(BuildExamResultRow(row, tally).label.empty());
    }
  }
  ExamTally tally{};
  tally.average_points = kMin;
  EXPECT_EQ(BuildExamResultRow(1, tally).value, "<l0><s26><m><o><b><#000000>-21474836.48点</#>\n");
}

// The running screens with every value at one extreme: each records page is
// turned to, and the result screen reveals every row and makes its buttons.
class ExtremeScreensTest : public ScreensTest {
 protected:
  static constexpr std::array<int32_t, 3> kWholeValues = {kMin, -1, kMax};
};

TEST_F(ExtremeScreensTest, EveryRecordsPageShowsAnExtremeRecord) {
  StartAt(SCENE_RECORDS);
  for (const int32_t value : kWholeValues) {
    ForgetRecords();
    ForgetScripts();
    RecordValues values;
    values.fill(value);
    const PlayRecord record = RecordOfFile(values);
    AtFrame(1, [this, record] { Data().play_record = record; });
    std::vector<int> pages;
    int frame = 6;
    for (int turn = 0; turn < kRecordsPageCount; ++turn) {
      AtFrame(frame, [&pages] {
        if (const auto* scene = FindTask<CRecordsScene>()) pages.push_back(scene->GetPage());
      });
      PressKey(frame, kKeyEnter);
      frame += 4;
    }
    Run(frame);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4, 5})) << value;
  }
}

TEST_F(ExtremeScreensTest, TheResultScreenShowsAnExtremeTally) {
  constexpr int kFrames = 200;
  StartAt(SCENE_EXAM_RESULT);
  for (const int32_t value : kWholeValues) {
    ForgetRecords();
    ForgetScripts();
    ExamTally tally{};
    for (const auto field : kTallyFields) tally.*field = value;
    AtFrame(1, [this, tally] { Data().exam_tally = tally; });
    bool buttons = false;
    AtFrame(kFrames, [&buttons] {
      const auto* scene = FindTask<CExamResultScene>();
      buttons = scene != nullptr && scene->GetSelector() != nullptr;
    });
    Run(kFrames);
    EXPECT_TRUE(buttons) << value;
  }
}

}  // namespace
}  // namespace app
