/*
 * Prepares each hand-panel test. SetUp copies the three data-set archives from the built game's
 * folder into the harness's data folder. The helpers schedule their work through AtFrame, so it
 * happens only when Run reaches the given frame. MakePanelAt builds the info panel and a hand
 * panel over a fresh model; the input, check and sound helpers act on that panel, and RowOf and
 * SelectedPosition read its display order back.
 */
#include "tests/game/table/hand/hand_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/frame/game_frame.h"
#include "game/frame/task.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/table_info_panel.h"

namespace app::hand_testing {
namespace {

// The data set lies beside the game, which the build puts in
// game of the build folder, two levels above this suite.
std::filesystem::path HandHarnessGameFolder() {
  std::error_code error;
  // The error_code overload does not throw. If the link cannot be read, the path is empty and the
  // result is just "game", which the existence check in SetUp then tests.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return exe.parent_path().parent_path() / "game";
}

}  // namespace

void HandHarness::SetUp() {
  GameHarness::SetUp();
  const std::filesystem::path from = HandHarnessGameFolder();
  for (const char* name : {"image.kvd", "audio.kvd", "param.kvd"}) {
    // ASSERT_TRUE returns from SetUp on the first missing archive, so no later archive is copied.
    ASSERT_TRUE(std::filesystem::exists(from / name)) << (from / name) << ": build the kv_data_set target";
    // Overwriting replaces a copy already in the data folder instead of making copy_file throw.
    std::filesystem::copy_file(from / name, DataFolder() / name, std::filesystem::copy_options::overwrite_existing);
  }
}

void HandHarness::MakePanelAt(int frame, const rules::TileVector& tiles, std::function<void(CHandPanel&)> setup,
                              int mode) {
  // Tiles and setup are copied into the closure because it runs later, when Run reaches the frame.
  AtFrame(frame, [this, tiles, setup, mode] {
    Frame().GetImageStore().LoadTableImageSet();
    infoPanel = new CTableInfoPanel(true);
    AttachTask(infoPanel, GetTaskRegistry()->root);
    // A deque keeps earlier models at their addresses as it grows, so panels made by earlier calls
    // keep a live model.
    CHandModel& model = models_.emplace_back();
    model.inputEnabled = true;
    panel = new CHandPanel(model, infoPanel, mode, true, clock);
    AttachTask(panel, GetTaskRegistry()->root);
    for (const rules::TileId tile : tiles) panel->AddTile(tile, false);
    panel->SetAutoPlay(false);
    if (setup) setup(*panel);
  });
}

void HandHarness::MouseAt(int frame, int x, int y) {
  AtFrame(frame, [this, x, y] {
    Video().InjectMouse(GameWindow(), platform::NativeEvent::Kind::kMouseMove, x, y);
  });
}

void HandHarness::ButtonAt(int frame, bool left, bool down, int x, int y) {
  using platform::NativeEvent;
  AtFrame(frame, [this, left, down, x, y] {
    Video().InjectMouse(GameWindow(), down ? NativeEvent::Kind::kButtonDown : NativeEvent::Kind::kButtonUp, x, y,
                        left ? NativeEvent::Button::kLeft : NativeEvent::Button::kRight);
  });
}

void HandHarness::TapKey(int frame, int dik_code) {
  KeyAt(frame, dik_code, true);
  KeyAt(frame + 1, dik_code, false);
}

void HandHarness::CheckAt(int frame, std::function<void(CHandPanel&)> check) {
  AtFrame(frame, [this, check] {
    ASSERT_NE(panel, nullptr);
    check(*panel);
  });
}

void HandHarness::RecordSoundsBetween(int from, int to, std::vector<int>& slots) {
  // Both closures share the count through the pointer. The first stores how many sounds exist at
  // `from`; the second copies the slots of those added since. `slots` must outlive the run to
  // `to`.
  auto start = std::make_shared<std::size_t>(0);
  AtFrame(from, [this, start] { *start = Sounds().size(); });
  AtFrame(to, [this, start, &slots] {
    for (std::size_t i = *start; i < Sounds().size(); ++i) slots.push_back(Sounds()[i].slot);
  });
}

rules::TileVector HandHarness::RowOf(const CHandPanel& panel) {
  rules::TileVector row(panel.TileCount(), rules::NO_TILE);
  for (int s = 0; s < panel.TileCount(); ++s) {
    const int p = panel.Slot(s).displayPos;
    if (p >= 0 && p < panel.TileCount()) row[p] = panel.SpriteOfSlot(s)->tile;
  }
  return row;
}

int HandHarness::SelectedPosition(const CHandPanel& panel) {
  const int slot = Model().SelectedSlot();
  return slot < 0 ? -1 : panel.Slot(slot).displayPos;
}

}  // namespace app::hand_testing
