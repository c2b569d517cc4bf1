// The hand panel in the running game: the headless harness with the data
// set's archives, the table pictures loaded, and a CHandPanel attached to
// the root with a given hand. Checks run inside the frames, while the
// panel lives; what a frame's action reads is the state the frame before
// left.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/tiles.h"
#include "game/table/hand/hand_panel.h"
#include "tests/game/frame/game_harness.h"
#include "tests/platform/manual_clock.h"

namespace app::hand_testing {

class HandHarness : public harness::GameHarness {
 protected:
  static constexpr int kRowX = 42;
  static constexpr int kRowY = 646;
  static constexpr int kStride = 48;

  void SetUp() override;

  // At `frame`: the table pictures are loaded, the table information panel
  // is made and the hand panel (in `mode`, with its effective-tile panel,
  // on `clock`) holding `tiles` in slot order, the player playing and input
  // enabled; `setup` then adjusts it.
  void MakePanelAt(int frame, const rules::TileVector& tiles, std::function<void(CHandPanel&)> setup = {},
                   int mode = CHandPanel::MODE_PUZZLE);
  // The pointer over the middle of display position p's tile.
  static int TileCentreX(int p) { return kRowX + kStride * p + kStride / 2; }
  static constexpr int kTileCentreY = kRowY + 30;

  void MouseAt(int frame, int x, int y);
  void ButtonAt(int frame, bool left, bool down, int x, int y);
  // Down at `frame`, up at `frame + 1`.
  void TapKey(int frame, int dik_code);
  // Runs `check` at the start of `frame`, with the panel.
  void CheckAt(int frame, std::function<void(CHandPanel&)> check);
  // Sound slots started from the start of frame `from` to the start of
  // frame `to` (recorded when the run reaches `to`).
  void RecordSoundsBetween(int from, int to, std::vector<int>& slots);

  // The tiles by display position.
  static rules::TileVector RowOf(const CHandPanel& panel);
  // The display position of the selected tile, -1 none.
  int SelectedPosition(const CHandPanel& panel);

  CHandPanel* panel = nullptr;
  CTableInfoPanel* infoPanel = nullptr;
  platform::ManualClock clock;
  // The model of the panel made last; each panel gets its own.
  CHandModel& Model() { return models_.back(); }

 private:
  std::deque<CHandModel> models_;
};

}  // namespace app::hand_testing
