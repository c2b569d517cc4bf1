/*
 * Tests the play record from its in-memory checks to its file on disk. SetPlayRecordDefaults gives
 * the base record, and EncodePlayRecord and DecodePlayRecord convert it to and from the scrambled
 * byte layout that SavePlayRecord writes and LoadPlayRecord reads. When the file is missing,
 * LoadPlayRecord leaves the record untouched. When the file has the wrong size, holds implausible
 * values or is no regular file, it moves the file aside under the next free damaged number and
 * logs both places. IsPlausiblePlayRecord sets the bounds a loaded record must meet, and
 * AddExamToPlayRecord folds one examination's ExamTally into the totals, bests and capped
 * counters.
 */
#include "game/frame/play_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record_file.h"
#include "platform/test_support/named_pipe_test_support.h"
#include "platform/test_support/save_fault_test_support.h"
#include "tests/game/frame/user_data_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app {
namespace {

using tamskGameSDK3rd::testing::ErrorLogCapture;

// The base that Plausible and every fold case start from.
PlayRecord Defaults() {
  PlayRecord record;
  SetPlayRecordDefaults(record);
  return record;
}

// Every entry different, negative ones and both ends of the range included.
PlayRecord Distinct(int32_t seed) {
  // Entry i starts as (i - 61) * 35111 + seed, so entries lie 35111 apart and those below 61 are
  // negative; with seed 0, entry 60 is -35111. Entries 0 and 121 are then set to the int extremes,
  // and the array is copied into the record byte for byte, sizeof record bytes.
  std::array<int32_t, kPlayRecordValueCount> values;
  for (int i = 0; i < kPlayRecordValueCount; ++i) values[i] = (i - 61) * 35111 + seed;
  values[0] = INT_MIN;
  values[121] = INT_MAX;
  PlayRecord record;
  std::memcpy(&record, values.data(), sizeof record);
  return record;
}

// A record that play can make, its values varied by the seed: 4 + seed
// examinations, half their problems won.
PlayRecord Plausible(int32_t seed) {
  // With seed 0 this gives 4 examinations, all in grade class 0, and 20 wins. The yaku counts from
  // id 3 up get (id + seed) % 20, while those below 3 keep their defaults.
  PlayRecord record = Defaults();
  record.exams = 4 + seed;
  record.exams_by_grade[static_cast<size_t>(seed % kGradeClassCount)] = record.exams;
  record.wins = 5 * record.exams;
  record.tenpai_count = 30 + seed;
  record.han_sum = 77 + seed;
  record.points_sum = 123400 + seed;
  record.turns_sum = 301 + seed;
  record.best_average_han = 412 + seed;
  record.best_average_points = 1123456 + seed;
  record.best_average_turns = 975 + seed;
  record.best_win_rate = 6000 + seed;
  record.best_tenpai_rate = 9000 + seed;
  record.most_han = 13 + seed;
  record.most_points = 32000 + seed;
  record.fewest_turns = 4 + seed;
  record.best_han_sum = 38 + seed;
  record.best_points_sum = 98700 + seed;
  for (int id = 3; id < rules::kYakuCount; ++id) record.yaku_counts[static_cast<size_t>(id)] = (id + seed) % 20;
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) record.tile_counts[static_cast<size_t>(kind)] = kind * 101 + seed;
  return record;
}

using PlayRecordFileTest = UserDataTest;

// The defaults are zero apart from the turn limits checked here, so the file shows the key almost
// bare.
TEST_F(PlayRecordFileTest, DefaultsAreWrittenAsScrambledLittleEndianValues) {
  const PlayRecord defaults = Defaults();
  EXPECT_EQ(defaults.best_average_turns, 2800);
  EXPECT_EQ(defaults.fewest_turns, 28);
  ASSERT_TRUE(SavePlayRecord(defaults));

  // Zero bytes come out as the key itself; entry 24 holds 2800 (F0 0A) and
  // entry 29 holds 28 (1C).
  const std::string file = ReadBytes(PlayRecordPath());
  // That is four bytes for each of 122 values, the last being entry 121, which Distinct sets.
  ASSERT_EQ(file.size(), 488u);
  for (size_t i = 0; i < file.size(); ++i) {
    // 2800 is 0x0AF0, so byte 96 (entry 24 times 4) holds F0 and byte 97 holds 0A, and 28 is 0x1C
    // at byte 116. Every other plain byte is zero.
    const uint8_t plain = i == 24 * 4 ? 0xF0 : i == 24 * 4 + 1 ? 0x0A : i == 29 * 4 ? 0x1C : 0;
    // The key index is the byte's position in the whole file modulo 22, not its place within a
    // value.
    EXPECT_EQ(static_cast<uint8_t>(file[i]), plain ^ static_cast<uint8_t>(kPlayRecordKey[i % 22])) << i;
  }
}

// The bytes never touch the disk. Because every Distinct entry differs, a layout that swapped,
// dropped or truncated an entry would fail the comparison.
TEST(PlayRecordFileLayoutTest, EveryValueRoundTripsThroughTheFileLayout) {
  for (const int32_t seed : {0, -77, 1234567}) {
    const PlayRecordBytes bytes = EncodePlayRecord(Distinct(seed));
    EXPECT_EQ(DecodePlayRecord(bytes.data(), bytes.size()), Distinct(seed)) << seed;
  }
}

// Each seed saves over the previous file, and the defaults record it loads into must be
// overwritten entirely. No load may set a file aside.
TEST_F(PlayRecordFileTest, APlausibleRecordLoadsAsSaved) {
  for (const int32_t seed : {0, 3, 7}) {
    const PlayRecord saved = Plausible(seed);
    ASSERT_TRUE(IsPlausiblePlayRecord(saved)) << seed;
    ASSERT_TRUE(SavePlayRecord(saved));
    PlayRecord loaded = Defaults();
    const PlayRecordLoad load = LoadPlayRecord(loaded);
    EXPECT_EQ(loaded, saved) << seed;
    EXPECT_FALSE(load.damaged) << seed;
  }
  EXPECT_FALSE(Exists(DamagedPlayRecordPath(1)));
}

// Distinct(5) holds negative values, yet with no file the load leaves it as it is, reports no
// damage and logs nothing.
TEST_F(PlayRecordFileTest, AMissingFileLeavesTheRecord) {
  ErrorLogCapture log;
  PlayRecord record = Distinct(5);
  EXPECT_FALSE(LoadPlayRecord(record).damaged);
  EXPECT_EQ(record, Distinct(5));
  EXPECT_TRUE(log.lines().empty());
}

// The log line of a damaged record moved aside, naming both files by their
// places on disk.
std::string MovedAsideLine(const std::string& record, const char* what, const std::string& kept) {
  // what is "大きさ" for a wrong size, "値" for implausible values and "種類" for what is no regular
  // file, as the cases pass it.
  return "LoadPlayRecord " + record + "の" + what + "が不正、" + kept + "へ移動";
}

// Damaged files in a row, of the wrong size or with values that no play
// makes: each leaves the record as it was and is kept under its own number,
// none overwriting an earlier one, and the log says where, on the disk.
TEST_F(PlayRecordFileTest, EachDamagedFileIsKeptUnderItsOwnNumber) {
  // A properly encoded file of the right size that fails only the plausibility check.
  PlayRecord negative = Plausible(1);
  negative.points_sum = -1;
  const PlayRecordBytes scrambled_negative = EncodePlayRecord(negative);
  // 487, 4096 and 0 bytes each differ from the 488 that a record takes.
  const struct {
    std::string bytes;
    const char* what;
  } contents[] = {
      {std::string(487, '\x5A'), "大きさ"},
      {std::string(reinterpret_cast<const char*>(scrambled_negative.data()), scrambled_negative.size()), "値"},
      {std::string(4096, '\x00'), "大きさ"},
      {std::string(), "大きさ"},
  };
  // Damaged file n must be kept as number n, so the copies fill numbers 1 to 4 in order and no
  // later one overwrites an earlier one. Each time, the record in memory stays Plausible(2).
  for (size_t n = 1; n <= std::size(contents); ++n) {
    ErrorLogCapture log;
    WriteBytes(PlayRecordPath(), contents[n - 1].bytes);
    PlayRecord record = Plausible(2);
    const PlayRecordLoad load = LoadPlayRecord(record);
    EXPECT_EQ(record, Plausible(2)) << n;
    EXPECT_TRUE(load.damaged) << n;
    EXPECT_EQ(load.kept_as, DamagedPlayRecordPath(static_cast<int>(n))) << n;
    // The file is moved, not copied: nothing remains at the record's path.
    EXPECT_FALSE(Exists(PlayRecordPath())) << n;
    EXPECT_EQ(log.lines(), std::vector<std::string>{MovedAsideLine(Place(PlayRecordPath()), contents[n - 1].what,
                                                                   Place(DamagedPlayRecordPath(static_cast<int>(n))))})
        << n;
  }
  // Every kept copy still holds its bytes unchanged.
  for (size_t n = 1; n <= std::size(contents); ++n) {
    EXPECT_EQ(ReadBytes(DamagedPlayRecordPath(static_cast<int>(n))), contents[n - 1].bytes) << n;
  }
  // A number already taken by some other file is passed over, not replaced.
  WriteBytes(DamagedPlayRecordPath(6), "other");
  // With 1 to 4 already used and 5 and 6 held by other files, the wrong-size "x" must land at
  // number 7, and neither of the other files changes.
  WriteBytes(PlayRecordPath(), "x");
  WriteBytes(DamagedPlayRecordPath(5), "taken");
  PlayRecord record = Defaults();
  EXPECT_EQ(LoadPlayRecord(record).kept_as, DamagedPlayRecordPath(7));
  EXPECT_EQ(ReadBytes(DamagedPlayRecordPath(5)), "taken");
  EXPECT_EQ(ReadBytes(DamagedPlayRecordPath(6)), "other");
  EXPECT_EQ(ReadBytes(DamagedPlayRecordPath(7)), "x");
}

// A named pipe (which a blocking open would wait on for ever) or a folder
// where the record belongs holds no record: it is moved aside as a damaged
// file is, whole, and the next save makes the record anew.
TEST_F(PlayRecordFileTest, WhatIsNoRegularFileIsMovedAsideAsDamaged) {
  // Each case must take the next number, so the pipe goes to 1 and the folder to 2.
  const std::filesystem::path record = Host(PlayRecordPath());
  const struct {
    const char* what;
    std::function<void()> make;
    std::filesystem::file_type type;
  } cases[] = {
      {"a pipe", [&] { ASSERT_TRUE(platform::test_support::MakeNamedPipe(record)); }, std::filesystem::file_type::fifo},
      {"a folder", [&] { std::filesystem::create_directories(record / "inside"); },
       std::filesystem::file_type::directory},
  };
  for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n) {
    const auto& c = cases[n - 1];
    // An ASSERT inside the pipe lambda ends only that lambda, not the test.
    c.make();
    ErrorLogCapture log;
    PlayRecord loaded = Plausible(2);
    const PlayRecordLoad load = LoadPlayRecord(loaded);
    EXPECT_EQ(loaded, Plausible(2)) << c.what;
    EXPECT_TRUE(load.damaged) << c.what;
    EXPECT_EQ(load.kept_as, DamagedPlayRecordPath(n)) << c.what;
    // symlink_status looks at the moved object without following it, so the pipe must arrive as a
    // fifo and the folder as a directory.
    EXPECT_EQ(std::filesystem::symlink_status(Host(DamagedPlayRecordPath(n))).type(), c.type) << c.what;
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{MovedAsideLine(Place(PlayRecordPath()), "種類", Place(DamagedPlayRecordPath(n)))})
        << c.what;
    // Once the object has been moved, the path is free, so a save succeeds and loads back
    // undamaged.
    ASSERT_TRUE(SavePlayRecord(Plausible(3))) << c.what;
    EXPECT_FALSE(LoadPlayRecord(loaded).damaged) << c.what;
    EXPECT_EQ(loaded, Plausible(3)) << c.what;
    // This removes the record just saved, so that the next case can place its own object at the
    // path.
    std::filesystem::remove(record);
  }
  // The folder moved as a whole, still holding its inside folder.
  EXPECT_TRUE(std::filesystem::is_directory(Host(DamagedPlayRecordPath(2)) / "inside"));
}

// Rates are in hundredths of a percent, so 10000 means 100 percent. Average turns are bounded by
// 2800 and fewest turns by 28, the defaults. Yaku counts stop at 9999 and tile counts below
// 100000. The grade counts, summed without overflow, may not exceed the examinations.
TEST(PlayRecordPlausibilityTest, ValuesThatNoPlayMakesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(PlayRecord&)> change;
    bool plausible;
  };
  // Plausible(0) has 4 examinations, 40 problems: 20 wins and 30 tenpai.
  const Case cases[] = {
      {"as played", [](PlayRecord&) {}, true},
      {"a negative sum", [](PlayRecord& r) { r.han_sum = -1; }, false},
      {"a negative best", [](PlayRecord& r) { r.best_points_sum = INT_MIN; }, false},
      {"a negative tile count", [](PlayRecord& r) { r.tile_counts[33] = -5; }, false},
      {"every problem won", [](PlayRecord& r) { r.wins = r.tenpai_count = 40; }, true},
      {"more wins than problems", [](PlayRecord& r) { r.wins = 41; }, false},
      {"more tenpai than problems", [](PlayRecord& r) { r.tenpai_count = 41; }, false},
      {"wins of a record without examinations", [](PlayRecord& r) { r.exams = 0; r.exams_by_grade = {}; }, false},
      {"no more grades than examinations", [](PlayRecord& r) { r.exams_by_grade = {}; r.exams_by_grade[15] = 4; },
       true},
      {"more grades than examinations", [](PlayRecord& r) { r.exams_by_grade[0] += 1; }, false},
      {"grades that overflow when added", [](PlayRecord& r) { r.exams_by_grade.fill(INT_MAX); }, false},
      {"a win rate of 100 percent", [](PlayRecord& r) { r.best_win_rate = 10000; }, true},
      {"a win rate above 100 percent", [](PlayRecord& r) { r.best_win_rate = 10001; }, false},
      {"a tenpai rate above 100 percent", [](PlayRecord& r) { r.best_tenpai_rate = 10001; }, false},
      {"an average of more turns than a problem has", [](PlayRecord& r) { r.best_average_turns = 2801; }, false},
      {"fewest turns above a problem's", [](PlayRecord& r) { r.fewest_turns = 29; }, false},
      {"a yaku count at its cap", [](PlayRecord& r) { r.yaku_counts[4] = 9999; }, true},
      {"a yaku count above its cap", [](PlayRecord& r) { r.yaku_counts[4] = 10000; }, false},
      {"a tile count above its cap", [](PlayRecord& r) { r.tile_counts[0] = 100000; }, false},
      {"sums stopped at the int range", [](PlayRecord& r) { r.points_sum = r.best_points_sum = INT_MAX; }, true},
  };
  // Each case changes one thing in Plausible(0), so a refusal can only come from that change.
  for (const Case& c : cases) {
    PlayRecord record = Plausible(0);
    c.change(record);
    EXPECT_EQ(IsPlausiblePlayRecord(record), c.plausible) << c.what;
  }
  EXPECT_TRUE(IsPlausiblePlayRecord(Defaults()));
}

TEST_F(PlayRecordFileTest, AFailedSaveKeepsTheOldFileAndLogs) {
  // Distinct(1) is written even though it is implausible, since saving does not check the values.
  ASSERT_TRUE(SavePlayRecord(Distinct(1)));
  const std::string old_file = ReadBytes(PlayRecordPath());
  // A full disk: no byte of the new file can be written.
  EXPECT_EQ(platform::test_support::RunChildWithFileSizeLimit(0, [] { return SavePlayRecord(Distinct(2)).code; }), 3);
  EXPECT_EQ(ReadBytes(PlayRecordPath()), old_file);

  // A folder that holds a folder in the record's place takes no record.
  std::filesystem::remove(Host(PlayRecordPath()));
  // A folder that is not empty stands at the record's place, and the failed save must leave it
  // with its contents.
  std::filesystem::create_directories(Host(PlayRecordPath() + "\\kept"));
  ErrorLogCapture log;
  EXPECT_FALSE(SavePlayRecord(Distinct(2)));
  EXPECT_TRUE(std::filesystem::is_directory(Host(PlayRecordPath() + "\\kept")));
  // Each line names the record by its place on disk, never by its drive
  // path, which no one finds on disk.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back(), "SavePlayRecord " + Place(PlayRecordPath()) + "の保存に失敗");
  for (const std::string& line : log.lines()) {
    EXPECT_NE(line.find(Place(PlayRecordPath())), std::string::npos) << line;
    EXPECT_EQ(line.find("C:"), std::string::npos) << line;
  }
}

// A process saving two records in turn is killed at random moments; the file
// always loads as one of them, never as anything else and never set aside.
TEST_F(PlayRecordFileTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  // The first record is saved before any child starts, so every check finds a complete file.
  const PlayRecord first = Plausible(1);
  const PlayRecord second = Plausible(5);
  ASSERT_TRUE(SavePlayRecord(first));
  bool saw_second = false;
  // 120 children each loop, saving second and then first, until they are killed. After each kill
  // the file must load as one of the two records, and nothing may have been set aside.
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
        EXPECT_FALSE(Exists(DamagedPlayRecordPath(1)));
        saw_second = saw_second || loaded == second;
        return saw_second;
      });
  // Every child must have been killed, and at least one check must have found second in the file.
  EXPECT_EQ(killed, 120);
  EXPECT_TRUE(saw_second);
}

// Each case builds its expected record from the record before the fold: one more examination plus
// the case's own changes. An examination left as ResetExamTally made it changes nothing else.
TEST(PlayRecordFoldTest, AnExaminationChangesTheRecord) {
  struct Case {
    const char* what;
    std::function<void(PlayRecord&)> before;
    std::function<void(ExamTally&)> exam;
    std::function<void(PlayRecord&)> change;  // besides one more examination
  };
  // In the turn case, the record's fewest_turns of 12 beats the examination's 14 and stays, while
  // the default average of 2800 falls to 1500. Wind and dragon yaku 17, 21 and 27 add 1 + 2 + 3 to
  // id 21, so 1 becomes 7. The capped counters go 9998 + 5 to 9999 and 99990 + 20 to 99999, while
  // 5 + 7 = 12 stays below its cap. In the int-range case, INT_MAX - 5 + 100 stops at INT_MAX, and
  // best_points_sum takes the examination's own 100.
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
         // An average_han of 300 is below the record's 500, so best_average_han stays. The other
         // bests were lower in the record and take the examination's values.
         t.average_han = 300; t.average_points = 400; t.win_rate = 500; t.tenpai_rate = 600;
         t.most_han = 7; t.most_points = 8000; t.han_sum = 9; t.points_sum = 10000;
       },
       [](PlayRecord& r) {
         // The sums rise by the examination's own han_sum and points_sum, from defaults that are
         // zero.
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
    // The tally is reset before the case fills it, so that fields a case leaves alone read as an
    // empty examination.
    ResetExamTally(tally);
    c.exam(tally);
    AddExamToPlayRecord(record, tally);
    EXPECT_EQ(record, expected) << c.what;
  }
}

}  // namespace
}  // namespace app
