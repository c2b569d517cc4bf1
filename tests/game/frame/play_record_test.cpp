#include "game/frame/play_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record_file.h"
#include "platform/test_support/save_fault_test_support.h"
#include "tests/game/frame/user_data_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app {
namespace {

using tamskGameSDK3rd::testing::ErrorLogCapture;

PlayRecord Defaults() {
  PlayRecord record;
  SetPlayRecordDefaults(record);
  return record;
}

// Every entry different, negative ones and both ends of the range included.
PlayRecord Distinct(int32_t seed) {
  std::array<int32_t, kPlayRecordValueCount> values;
  for (int i = 0; i < kPlayRecordValueCount; ++i) values[i] = (i - 61) * 35111 + seed;
  values[0] = INT_MIN;
  values[121] = INT_MAX;
  PlayRecord record;
  std::memcpy(&record, values.data(), sizeof record);
  return record;
}

using PlayRecordFileTest = UserDataTest;

TEST_F(PlayRecordFileTest, DefaultsAreWrittenAsScrambledLittleEndianValues) {
  const PlayRecord defaults = Defaults();
  EXPECT_EQ(defaults.best_average_turns, 2800);
  EXPECT_EQ(defaults.fewest_turns, 28);
  ASSERT_TRUE(SavePlayRecord(defaults));

  // Zero bytes come out as the key itself; entry 24 holds 2800 (F0 0A) and
  // entry 29 holds 28 (1C).
  const std::string file = ReadBytes(PlayRecordPath());
  ASSERT_EQ(file.size(), 488u);
  for (size_t i = 0; i < file.size(); ++i) {
    const uint8_t plain = i == 24 * 4 ? 0xF0 : i == 24 * 4 + 1 ? 0x0A : i == 29 * 4 ? 0x1C : 0;
    EXPECT_EQ(static_cast<uint8_t>(file[i]), plain ^ static_cast<uint8_t>(kPlayRecordKey[i % 22])) << i;
  }
}

TEST_F(PlayRecordFileTest, EveryValueRoundTrips) {
  for (const int32_t seed : {0, -77, 1234567}) {
    ASSERT_TRUE(SavePlayRecord(Distinct(seed)));
    PlayRecord loaded = Defaults();
    LoadPlayRecord(loaded);
    EXPECT_EQ(loaded, Distinct(seed)) << seed;
  }
  EXPECT_FALSE(Exists(BadPlayRecordPath()));
}

TEST_F(PlayRecordFileTest, AMissingFileLeavesTheRecord) {
  ErrorLogCapture log;
  PlayRecord record = Distinct(5);
  LoadPlayRecord(record);
  EXPECT_EQ(record, Distinct(5));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayRecordFileTest, AFileOfTheWrongSizeIsSetAsideAndLogged) {
  for (const size_t size : {size_t{0}, size_t{1}, size_t{487}, size_t{489}, size_t{4096}}) {
    ErrorLogCapture log;
    const std::string bytes(size, '\x5A');
    WriteBytes(PlayRecordPath(), bytes);
    PlayRecord record = Defaults();
    LoadPlayRecord(record);
    EXPECT_EQ(record, Defaults()) << size;
    EXPECT_FALSE(Exists(PlayRecordPath())) << size;
    EXPECT_EQ(ReadBytes(BadPlayRecordPath()), bytes) << size;
    ASSERT_EQ(log.lines().size(), 1u) << size;
    EXPECT_NE(log.lines()[0].find("kvv_play.dat"), std::string::npos) << size;
  }
}

TEST_F(PlayRecordFileTest, AFailedSaveKeepsTheOldFileAndLogs) {
  ASSERT_TRUE(SavePlayRecord(Distinct(1)));
  const std::string old_file = ReadBytes(PlayRecordPath());
  // A full disk: no byte of the new file can be written.
  EXPECT_EQ(platform::test_support::RunChildWithFileSizeLimit(0, [] { return SavePlayRecord(Distinct(2)) ? 1 : 0; }), 0);
  EXPECT_EQ(ReadBytes(PlayRecordPath()), old_file);

  // A folder that holds a folder in the record's place takes no record.
  std::filesystem::remove(Host(PlayRecordPath()));
  std::filesystem::create_directories(Host(PlayRecordPath() + "\\kept"));
  ErrorLogCapture log;
  EXPECT_FALSE(SavePlayRecord(Distinct(2)));
  EXPECT_TRUE(std::filesystem::is_directory(Host(PlayRecordPath() + "\\kept")));
  EXPECT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("kvv_play.dat"), std::string::npos);
}

// A process saving two records in turn is killed at random moments; the file
// always loads as one of them, never as anything else and never set aside.
TEST_F(PlayRecordFileTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  const PlayRecord first = Distinct(100);
  const PlayRecord second = Distinct(-100);
  ASSERT_TRUE(SavePlayRecord(first));
  bool saw_second = false;
  const int killed = platform::test_support::KillChildrenAtRandomMoments(
      120,
      [&] {
        for (;;) {
          SavePlayRecord(second);
          SavePlayRecord(first);
        }
      },
      [&] {
        PlayRecord loaded = Defaults();
        LoadPlayRecord(loaded);
        EXPECT_TRUE(loaded == first || loaded == second);
        EXPECT_FALSE(Exists(BadPlayRecordPath()));
        saw_second = saw_second || loaded == second;
        return saw_second;
      });
  EXPECT_EQ(killed, 120);
  EXPECT_TRUE(saw_second);
}

TEST(PlayRecordFoldTest, AnExaminationChangesTheRecord) {
  struct Case {
    const char* what;
    std::function<void(PlayRecord&)> before;
    std::function<void(ExamTally&)> exam;
    std::function<void(PlayRecord&)> change;  // besides one more examination
  };
  const Case cases[] = {
      {"no grade adds no grade count", [](PlayRecord&) {}, [](ExamTally&) {}, [](PlayRecord&) {}},
      {"a grade is counted", [](PlayRecord&) {}, [](ExamTally& t) { t.grade_class = 15; },
       [](PlayRecord& r) { r.exams_by_grade[15] = 1; }},
      {"totals add up",
       [](PlayRecord& r) { r.wins = 10; r.han_sum = 20; r.points_sum = 30; r.turns_sum = 40; r.tenpai_count = 50; },
       [](ExamTally& t) { t.wins = 1; t.han_sum = 2; t.points_sum = 3; t.turns_sum = 4; t.tenpai_count = 5; },
       [](PlayRecord& r) {
         r.wins = 11; r.han_sum = 22; r.points_sum = 33; r.turns_sum = 44; r.tenpai_count = 55;
         r.best_han_sum = 2; r.best_points_sum = 3;  // the examination's own sums
       }},
      {"sums stop at the int range", [](PlayRecord& r) { r.points_sum = INT_MAX - 5; },
       [](ExamTally& t) { t.points_sum = 100; },
       [](PlayRecord& r) { r.points_sum = INT_MAX; r.best_points_sum = 100; }},
      {"bests are raised",
       [](PlayRecord& r) { r.best_average_han = 500; r.most_han = 3; r.best_points_sum = 9000; },
       [](ExamTally& t) {
         t.average_han = 300; t.average_points = 400; t.win_rate = 500; t.tenpai_rate = 600;
         t.most_han = 7; t.most_points = 8000; t.han_sum = 9; t.points_sum = 10000;
       },
       [](PlayRecord& r) {
         r.best_average_points = 400; r.best_win_rate = 500; r.best_tenpai_rate = 600; r.most_han = 7;
         r.most_points = 8000; r.best_han_sum = 9; r.best_points_sum = 10000; r.han_sum = 9; r.points_sum = 10000;
       }},
      {"turns are lowered", [](PlayRecord& r) { r.fewest_turns = 12; },
       [](ExamTally& t) { t.average_turns = 1500; t.fewest_turns = 14; },
       [](PlayRecord& r) { r.best_average_turns = 1500; }},
      {"wind and dragon yaku count as id 21", [](PlayRecord& r) { r.yaku_counts[21] = 1; },
       [](ExamTally& t) { t.yaku_counts[17] = 1; t.yaku_counts[21] = 2; t.yaku_counts[27] = 3; t.yaku_counts[4] = 5; },
       [](PlayRecord& r) { r.yaku_counts[21] = 7; r.yaku_counts[4] = 5; }},
      {"counters stop at their caps",
       [](PlayRecord& r) { r.yaku_counts[40] = 9998; r.tile_counts[0] = 99990; r.tile_counts[33] = 5; },
       [](ExamTally& t) { t.yaku_counts[40] = 5; t.tile_counts[0] = 20; t.tile_counts[33] = 7; },
       [](PlayRecord& r) { r.yaku_counts[40] = 9999; r.tile_counts[0] = 99999; r.tile_counts[33] = 12; }},
  };
  for (const Case& c : cases) {
    PlayRecord record = Defaults();
    c.before(record);
    PlayRecord expected = record;
    ++expected.exams;
    c.change(expected);
    ExamTally tally;
    ResetExamTally(tally);
    c.exam(tally);
    AddExamToPlayRecord(record, tally);
    EXPECT_EQ(record, expected) << c.what;
  }
}

}  // namespace
}  // namespace app
