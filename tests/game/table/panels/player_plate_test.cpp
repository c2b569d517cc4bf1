// The player plates built from the seat records of four fixture seats: the
// texts and caps of the counters, the places turned for each seat, the level
// after the match, and the four plates as drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_makers.h"
#include "game/frame/task.h"
#include "game/rules/table.h"
#include "game/table/panels/player_plates.h"
#include "game/table/panels/table_info_panel.h"
#include "tests/game/frame/game_harness.h"
#include "tests/game/table/panels/info_panel_fixture.h"

namespace app {
namespace {

struct PlateSeat {
  const char* name;
  int level;
  int next_level;
  int medals;
  int belts;
  int flags;
};

// Seen from seat 2: position 0 is seat 2, then 3, 0 and 1.
constexpr int kPlateViewSeat = 2;
constexpr PlateSeat kPlateSeats[4] = {
    {"北家の人", 3, 4, 2, 0, 9},         // seat 0, position 2
    {"西家", 40, 40, 1000, 150, 100},    // seat 1, position 3
    {"あなた", 12, 13, 5, 1, 12},        // seat 2, position 0
    {"東家さん", 7, 8, 0, 2, 0},         // seat 3, position 1
};

// Fills the global table's seat records and puts them back afterwards.
class PlateTable {
 public:
  PlateTable() {
    rules::CTable& table = GetGlobalTable();
    table.viewSeat = kPlateViewSeat;
    for (int seat = 0; seat < 4; ++seat) {
      rules::CSeatStats& stats = table.stats[seat];
      const PlateSeat& s = kPlateSeats[seat];
      stats.up_unm = s.name;
      stats.up_lvl = s.level;
      stats.up_nlvl = s.next_level;
      stats.up_mdl = s.medals;
      stats.up_blt = s.belts;
      stats.up_hata = s.flags;
      for (int position = 0; position < 4; ++position) stats.up_r2i[position] = (kPlateViewSeat + position) % 4;
    }
  }
  ~PlateTable() {
    rules::CTable& table = GetGlobalTable();
    table.viewSeat = 0;
    for (int seat = 0; seat < 4; ++seat) {
      rules::CSeatStats& stats = table.stats[seat];
      stats.up_unm.clear();
      stats.up_lvl = 1;
      stats.up_nlvl = stats.up_mdl = stats.up_blt = stats.up_hata = 0;
      stats.up_r2i = {0, 1, 2, 3};
    }
  }
};

class PlatePanelTest : public InfoPanelFixture {};

TEST_F(PlatePanelTest, EachPositionShowsTheSeatSeenThereWithCappedCounters) {
  PlateTable table;
  BuildPlates(*panel_, GetGlobalTable());
  EXPECT_TRUE(panel_->PlatesShown());
  const struct {
    const char* name;
    const char* level;
    int medals;
    const char* medal_text;
    int belts;
    const char* flag_text;
  } expected[4] = {
      {"あなた", "Lv.12", 5, "×5", 1, "旗12"},
      {"東家さん", "Lv.7", 0, "×0", 2, "旗0"},
      {"北家の人", "Lv.3", 2, "×2", 0, "旗9"},
      {"西家", "Lv.40", 999, "×999", 99, "100"},
  };
  for (int position = 0; position < 4; ++position) {
    const SeatPlate& plate = panel_->Plate(position);
    EXPECT_EQ(plate.name.font.text, expected[position].name) << position;
    EXPECT_EQ(plate.level.font.text, expected[position].level) << position;
    EXPECT_EQ(plate.medals, expected[position].medals) << position;
    EXPECT_EQ(plate.medalCount.font.text, expected[position].medal_text) << position;
    EXPECT_EQ(plate.belts, expected[position].belts) << position;
    EXPECT_EQ(plate.flagCount.font.text, expected[position].flag_text) << position;
    EXPECT_EQ(plate.layerBase, 1) << "flipped by the build: " << position;
  }
}

TEST_F(PlatePanelTest, PlacesAreTheSeatZeroOffsetsTurnedForEachSeat) {
  PlateTable table;
  BuildPlates(*panel_, GetGlobalTable());
  // The player's plate: offsets from the centre (384, 384) as they are.
  const SeatPlate& mine = panel_->Plate(0);
  EXPECT_EQ(mine.namePos, (ScreenPoint{160, 736}));
  EXPECT_EQ(mine.levelPos, (ScreenPoint{80, 744}));
  // Five medals stand as a stack a little higher than single medals.
  EXPECT_EQ(mine.medalSlots[0], (ScreenPoint{0, 726}));
  EXPECT_EQ(mine.medalCountPos, (ScreenPoint{24, 738}));
  EXPECT_EQ(mine.beltPos, (ScreenPoint{73, 726}));
  EXPECT_EQ(mine.flagRowStart, (ScreenPoint{389, 732}));
  EXPECT_EQ(mine.flagDirection, (ScreenPoint{1, 0}));
  EXPECT_EQ(mine.flagBoxCorner, (ScreenPoint{468, 767}));
  // Position 2 has two single medals; the plate is turned half round.
  const SeatPlate& opposite = panel_->Plate(2);
  EXPECT_EQ(opposite.medalSlots[2], (ScreenPoint{720, 36}));
  EXPECT_EQ(opposite.medalCountPos, (ScreenPoint{744, 24}));
  EXPECT_EQ(opposite.flagDirection, (ScreenPoint{-1, 0}));
  // Position 1 on the right: a quarter turn.
  const SeatPlate& right = panel_->Plate(1);
  EXPECT_EQ(right.namePos, (ScreenPoint{736, 608}));
  EXPECT_EQ(right.flagDirection, (ScreenPoint{0, -1}));
}

TEST_F(PlatePanelTest, TheLevelAfterTheMatchReplacesTheLevelOfOnePlate) {
  PlateTable table;
  BuildPlates(*panel_, GetGlobalTable());
  RefreshLevelText(*panel_, GetGlobalTable(), 1);
  EXPECT_EQ(panel_->Plate(1).level.font.text, "Lv.8");
  EXPECT_EQ(panel_->Plate(1).levelPos, (ScreenPoint{744, 720}));
  EXPECT_EQ(panel_->Plate(1).layerBase, 0);
  EXPECT_EQ(panel_->Plate(0).level.font.text, "Lv.12");
}

// The four plates drawn on the table of the built data set.
class PlateDrawingTest : public harness::GameHarness {
 protected:
  static constexpr int kPlateCommand = 23;
  static CTableInfoPanel* drawn_panel;

  static CTask* MakePlateScene(CGameFrame*, int) {
    auto* scene = new CTask;
    drawn_panel = static_cast<CTableInfoPanel*>(AttachTask(new CTableInfoPanel(false), scene));
    return scene;
  }
  void TearDown() override {
    GetSceneMakers().scenes.erase(kPlateCommand);
    drawn_panel = nullptr;
    GameHarness::TearDown();
  }
};
CTableInfoPanel* PlateDrawingTest::drawn_panel = nullptr;

TEST_F(PlateDrawingTest, FourPlatesAsDrawn) {
  const std::filesystem::path built =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
  ASSERT_TRUE(std::filesystem::exists(built / "image.kvd"));
  UseDataFolder(built);
  GetSceneMakers().scenes[kPlateCommand] = &MakePlateScene;
  PlateTable table;
  AtFrame(1, [this] { Frame().GetImageStore().LoadTableImageSet(); });
  StartAt(kPlateCommand);
  AtFrame(4, [] { BuildPlates(*drawn_panel, GetGlobalTable()); });
  CaptureFrame(6);
  Run(6);
  ExpectFrameCrc(6, 0xe357fac2);
}

}  // namespace
}  // namespace app
