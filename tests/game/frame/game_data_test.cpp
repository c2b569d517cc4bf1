/*
 * Tests CGameData's starting values, including the play record it loads from the user-data folder
 * and a reset exam tally. It also covers the sharing and checked access of CGameDataHandle, and
 * checks that ApplySavedTable acts once for each time the flag is set.
 */
#include <gtest/gtest.h>

#include "game/frame/game_data.h"
#include "game/frame/play_record_file.h"
#include "sdk/core/exceptions.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

class GameDataTest : public UserDataTest {};

TEST_F(GameDataTest, StartsWithTheDocumentedValuesAndTheStoredPlayRecord) {
  PlayRecord stored{};
  SetPlayRecordDefaults(stored);
  stored.exams = 7;
  // Saved before the data is built, so the record the data loads must equal it.
  ASSERT_TRUE(SavePlayRecord(stored));

  CGameData data;
  EXPECT_TRUE(data.scene_commands.empty());
  EXPECT_EQ(data.current_command, 0);
  EXPECT_TRUE(data.auto_sort);
  EXPECT_EQ(data.player_points, -1);
  EXPECT_EQ(data.points_for_next_game, 80);
  EXPECT_EQ(data.countdown_handover, -1);
  EXPECT_FALSE(data.saved_table_present);
  EXPECT_FALSE(data.seat_values_pending);
  EXPECT_EQ(data.play_record, stored);
  ExamTally reset{};
  ResetExamTally(reset);
  EXPECT_EQ(data.exam_tally, reset);
}

TEST_F(GameDataTest, HandleDeletesTheDataOnceWhenTheLastCopyGoes) {
  CGameDataHandle first = MakeGameDataHandle(new CGameData, true);
  CGameData* data = first.Get();
  {
    CGameDataHandle second = first;
    // Release empties only this copy: second still holds the data, and dropping second is the one
    // delete.
    first.Release();
    EXPECT_EQ(second.Get(), data);
    EXPECT_THROW(first.Get(), tamskGameSDK3rd::OKR::CNullPointerException);
  }
  // Under the address sanitizer a second delete or a leak fails the run.
}

TEST_F(GameDataTest, CheckedAccessRefusesAnEmptyHandleAndAnIndexBeyondTheElement) {
  CGameDataHandle empty;
  EXPECT_THROW(empty.Get(), tamskGameSDK3rd::OKR::CNullPointerException);
  CGameDataHandle handle = MakeGameDataHandle(new CGameData, true);
  // The handle holds a single element, so only index 0 passes the bounds check.
  EXPECT_THROW(handle.Get(1), tamskGameSDK3rd::OKR::CIndexOutOfBoundsException);
  EXPECT_THROW(handle.Get(-1), tamskGameSDK3rd::OKR::CIndexOutOfBoundsException);
}

TEST_F(GameDataTest, SavedTableIsAppliedOnceWhenPresent) {
  CGameData data;
  EXPECT_FALSE(ApplySavedTable(data));
  data.saved_table_present = true;
  // True once, clearing the flag, so a second call finds nothing to apply.
  EXPECT_TRUE(ApplySavedTable(data));
  EXPECT_FALSE(data.saved_table_present);
  EXPECT_FALSE(ApplySavedTable(data));
}

}  // namespace
}  // namespace app
