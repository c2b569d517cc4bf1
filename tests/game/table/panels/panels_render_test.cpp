// The table panels in the running game, with the game's own data set: a
// test scene builds them, frames are captured, cropped and held to CRCs of
// renders that were looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/table_info_panel.h"
#include "game/table/panels/wall_view.h"
#include "tests/game/table/panels/dealt_wall.h"
#include "tests/game/frame/game_harness.h"

namespace app::harness {
namespace {

// The data set that the build made beside the game, found from this suite's
// place in the same build folder.
std::filesystem::path PanelsGameFolder() {
  // /proc/self/exe links to the running test binary. Two parent_path steps climb from the binary's
  // folder to its parent, where the data set is expected in "game".
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// What the test scene builds when the scene manager makes it.
std::function<void(CTask& scene)> panels_scene_builder;

CTask* MakePanelsScene(CGameFrame* frame, int) {
  table::CImageStore& store = frame->GetImageStore();
  // The image set is loaded only once per image store. The flag then lets later scenes built on
  // the same store skip the load.
  if (!store.loaded) {
    store.LoadTableImageSet();
    store.loaded = true;
  }
  auto* scene = new CTask;
  // Without a builder the scene stays empty.
  if (panels_scene_builder) panels_scene_builder(*scene);
  return scene;
}

// Left and top are inclusive, and right and bottom exclusive, as the copy loop in ExpectCropCrc
// reads them.
struct PanelsCrop {
  int left;
  int top;
  int right;
  int bottom;
};

class PanelsRenderTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // The assertion stops the test before any frame runs if the data set is missing.
    UseDataFolder(PanelsGameFolder());
    ASSERT_TRUE(std::filesystem::is_regular_file(DataFolder() / "image.kvd"))
        << "build the data set (target kv_data_set) first: " << DataFolder();
    saved_makers_ = GetSceneMakers().scenes;
    // The maker table is replaced as a whole, so SCENE_PRACTICE can only build the test scene. The
    // old table is saved so TearDown can put it back.
    GetSceneMakers().scenes = {{SCENE_PRACTICE, &MakePanelsScene}};
    StartAt(SCENE_PRACTICE);
    rules::CTable& table = GetGlobalTable();
    // The four up_mflg values are saved because the balloon test writes them into the global
    // table.
    saved_sex_ = {table.stats[0].up_mflg, table.stats[1].up_mflg, table.stats[2].up_mflg, table.stats[3].up_mflg};
  }
  void TearDown() override {
    // The builder is cleared so that a lambda holding a finished test's locals is never called
    // again.
    panels_scene_builder = nullptr;
    GetSceneMakers().scenes = saved_makers_;
    for (int seat = 0; seat < 4; ++seat) GetGlobalTable().stats[seat].up_mflg = saved_sex_[seat];
    GameHarness::TearDown();
  }

  // The panel of the table as the practice scene sets it up.
  CTableInfoPanel* AddInfoPanel(CTask& scene, int dealer) {
    // The dealer seat is set before the panel is built. The first dealer is set after it is
    // attached, and then ShowRound draws the round with both values in place.
    table_.dealerSeat = dealer;
    auto* panel = new CTableInfoPanel(table_, true);
    AttachTask(panel, &scene);
    table_.SetFirstDealer(dealer);
    panel->ShowRound();
    return panel;
  }

  // Compares the crop of a captured frame with its CRC; a mismatch leaves
  // the crop as PNG among the test's files and names it.
  void ExpectCropCrc(int frame, const PanelsCrop& crop, std::uint32_t crc, const std::string& name) {
    const auto captured = CapturedFrames().find(frame);
    // A frame is only in CapturedFrames if CaptureFrame asked for it before the run.
    ASSERT_NE(captured, CapturedFrames().end()) << name;
    const FrameImage& image = captured->second;
    // The crop size is right−left by bottom−top, so kPanelsCentreArea gives a 176 × 176 part.
    FrameImage part{crop.right - crop.left, crop.bottom - crop.top, {}};
    for (int y = crop.top; y < crop.bottom; ++y) {
      // Each source row starts y × width pixels in; the offset is computed as ptrdiff_t.
      const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
      part.pixels.insert(part.pixels.end(), row + crop.left, row + crop.right);
    }
    // On a mismatch the crop is written as a PNG under TempDir. ADD_FAILURE does not stop the
    // test, so the remaining crops are still compared.
    if (part.Crc() == crc) return;
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / ("panels_" + name + ".png");
    part.SavePng(path);
    ADD_FAILURE() << name << ": CRC 0x" << std::hex << part.Crc() << " instead of 0x" << crc << ", see "
                  << path.string();
  }

  TableInfoModel table_;
  std::map<int, SceneMaker> saved_makers_;
  std::array<int, 4> saved_sex_{};
};

constexpr PanelsCrop kPanelsWholeScreen = {0, 0, 1024, 768};
// The centre area is 176 pixels square around (384, 384): 296 + 88 = 384.
constexpr PanelsCrop kPanelsCentreArea = {296, 296, 472, 472};
constexpr PanelsCrop kPanelsEffectiveArea = {52, 112, 718, 452};

TEST_F(PanelsRenderTest, DealtTable) {
  CTableInfoPanel* info = nullptr;
  CWallView* wall = nullptr;
  rules::CPuzzleWall wallModel;
  panels_scene_builder = [&](CTask& scene) {
    // Seeding inside the builder makes whatever random values the scene draws while building
    // repeat on every run, which the fixed CRC relies on.
    rules::ApplicationRandom().Seed(1);
    info = AddInfoPanel(scene, 0);
    info->ShowKeyHelpForMode(0);
    wall = AttachDealtWall(scene, wallModel, 0, 123456789, 1, (7 - 1) % 4, 7);
    // Each of the 82 live draws on the model is matched by one TakeNextTile on the view, so the
    // two advance together.
    for (int n = 0; n < 82; ++n) {
      wallModel.DrawLive();
      wall->TakeNextTile();
    }
    for (int n = 0; n < 4; ++n) wall->DealStep(0, 0, false);
    auto* effective = new CEffectiveTilePanel;
    AttachTask(effective, &scene);
    // The copies add up to 4 + 3 + 2 + 4 + 3 + 1 = 17 across six kinds, the counts the summary
    // text states.
    for (const auto& [kind, copies] : {std::pair{1, 4}, {4, 3}, {12, 2}, {20, 4}, {27, 3}, {33, 1}}) {
      effective->AddEffectiveKind(kind, copies);
    }
    effective->SetEffectiveSummary("６種１７枚", false);
    effective->LayoutEffectiveList();
    effective->SetVisible(true);
  };
  // The speech is shown on frame 4, so its balloon is on screen by the capture on frame 12.
  AtFrame(4, [&] { info->ShowSeatSpeech(0, 5, 0); });
  CaptureFrame(12);
  Run(12);
  ASSERT_NE(wall, nullptr);
  ExpectCropCrc(12, kPanelsWholeScreen, 0x169a89dd, "dealt_table");
}

TEST_F(PanelsRenderTest, CentreAreaTurnsWithTheDealerAndShowsSticks) {
  CTableInfoPanel* info = nullptr;
  panels_scene_builder = [&](CTask& scene) { info = AddInfoPanel(scene, 0); };
  for (int dealer = 1; dealer < 4; ++dealer) {
    // Dealers 1, 2 and 3 are set on frames 5, 7 and 9, each captured one frame later. For example,
    // dealer 2 is set on frame 7 and captured on frame 8, which is 4 + 2 × 2.
    AtFrame(3 + 2 * dealer, [this, &info, dealer] {
      table_.dealerSeat = dealer;
      table_.SetFirstDealer(dealer);
    });
  }
  // Three sticks are set on frame 11 and captured on 12; twelve are set on frame 13 and captured
  // on 14.
  AtFrame(11, [&] { table_.stickCount = 3; });
  AtFrame(13, [&] { table_.stickCount = 12; });
  for (int frame : {4, 6, 8, 10, 12, 14}) CaptureFrame(frame);
  Run(14);
  // The CRCs are indexed by dealer, matching the captures on frames 4, 6, 8 and 10.
  const std::uint32_t crcs[] = {0x980214f4, 0x5349d683, 0x87d4a360, 0x7db26eca};
  for (int dealer = 0; dealer < 4; ++dealer) {
    ExpectCropCrc(4 + 2 * dealer, kPanelsCentreArea, crcs[dealer], "centre_dealer_" + std::to_string(dealer));
  }
  ExpectCropCrc(12, kPanelsCentreArea, 0x6b4dc480, "centre_three_sticks");
  ExpectCropCrc(14, kPanelsCentreArea, 0xea0fba74, "centre_twelve_sticks");
}

TEST_F(PanelsRenderTest, EffectiveTileListLayoutsFor15And16Entries) {
  CEffectiveTilePanel* effective = nullptr;
  panels_scene_builder = [&](CTask& scene) {
    effective = new CEffectiveTilePanel;
    AttachTask(effective, &scene);
    effective->SetVisible(true);
  };
  for (const int entries : {15, 16}) {
    AtFrame(entries == 15 ? 4 : 6, [&effective, entries] {
      // Resetting count empties the list before it is refilled, so the 16-entry layout does not
      // add to the 15 entries.
      effective->count = 0;
      // Kinds step by two from 0, and their copies cycle 1, 2, 3, 4.
      for (int i = 0; i < entries; ++i) effective->AddEffectiveKind(i * 2, i % 4 + 1);
      effective->SetEffectiveSummary(std::to_string(entries) + "種", entries == 16);
      effective->LayoutEffectiveList();
    });
  }
  CaptureFrame(5);
  CaptureFrame(7);
  Run(7);
  ExpectCropCrc(5, kPanelsEffectiveArea, 0x77b4cddf, "effective_15");
  ExpectCropCrc(7, kPanelsEffectiveArea, 0xd7949cf4, "effective_16");
}

TEST_F(PanelsRenderTest, BalloonsSpeakInTheSeatsVoiceAndSitInFrontOfIt) {
  rules::CTable& table = GetGlobalTable();
  // Seat 0 keeps the value saved in SetUp; only seats 1 to 3 are set here.
  table.stats[1].up_mflg = 1;
  table.stats[2].up_mflg = 0;
  table.stats[3].up_mflg = 1;
  CTableInfoPanel* info = nullptr;
  panels_scene_builder = [&](CTask& scene) { info = AddInfoPanel(scene, 0); };
  struct Case {
    int seat;
    int line;
    int style;
    int voice;  // -1 none
    ScreenPoint at;
  };
  // Styles 0, 1, 2 have balloon pictures 64, 96 and 128 high; line 9 sits
  // at the edge in the large style, the player's own balloon clear of the hand
  // and left of the river: its right edge 76 + 8 left of the centre line.
  const Case cases[] = {
      {0, 5, 0, 39, {384 - 84 - 64, 615}},  // the player, female: 24 + 3 x 5 + 0
      {1, 5, 0, 21, {639, 384}},  // male: 6 + 3 x 5 + 0
      {2, 4, 1, 37, {384, 145}},  // female: 24 + 3 x 4 + 1
      {3, 9, 0, -1, {105, 384}},  // line 9 has no voice
      {1, 6, 2, -1, {607, 384}},  // nor has any line above 5
  };
  std::vector<std::pair<ScreenPoint, int>> shown;
  // soundsBefore is taken just before each speech, so the check one frame later sees only the
  // sounds that speech played.
  std::size_t soundsBefore = 0;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    // Speech happens on frames 4, 6, 8, 10 and 12, and each check follows one frame later. That is
    // why the run lasts 5 + 2 × 5 = 15 frames.
    AtFrame(4 + 2 * i, [&, i] {
      const Case& c = cases[i];
      soundsBefore = Sounds().size();
      info->ShowSeatSpeech(c.seat, c.line, c.style);
      const CSpeechBalloon* balloon = info->SpeechSlot(c.seat)->Balloon();
      shown.push_back({{balloon->x, balloon->y}, balloon->style});
    });
    AtFrame(5 + 2 * i, [&, i] {
      const Case& c = cases[i];
      std::vector<int> played;
      for (std::size_t n = soundsBefore; n < Sounds().size(); ++n) played.push_back(Sounds()[n].slot);
      EXPECT_EQ(played, c.voice >= 0 ? std::vector<int>{c.voice} : std::vector<int>{}) << i;
    });
  }
  Run(5 + 2 * static_cast<int>(std::size(cases)));
  ASSERT_EQ(shown.size(), std::size(cases));
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].first, cases[i].at) << i;
  EXPECT_EQ(shown[3].second, 2);
}

TEST_F(PanelsRenderTest, WarningSoundNotForTheFirstValue) {
  CCountdownDigits* digits = nullptr;
  panels_scene_builder = [&](CTask& scene) {
    digits = new CCountdownDigits(400, 300, 3, nullptr);
    AttachTask(digits, &scene);
  };
  int afterBuild = -1;
  // Slot 105 is counted right after the digits are built, and then a new value is set. The final
  // count of one shows that only the changed value played the sound.
  AtFrame(4, [&] {
    afterBuild = static_cast<int>(
        std::count_if(Sounds().begin(), Sounds().end(), [](const SoundPlay& play) { return play.slot == 105; }));
    SetCountdownValue(*digits, 2, false);
  });
  Run(5);
  EXPECT_EQ(afterBuild, 0);
  EXPECT_EQ(std::count_if(Sounds().begin(), Sounds().end(), [](const SoundPlay& play) { return play.slot == 105; }), 1);
}

}  // namespace
}  // namespace app::harness
