// CExpBarPanel: one rank's row of the after-match experience column, the
// gain counted up from 0 over about 30 frames; the player's row then shows
// the experience still needed for the next level and, when the level rose,
// the level-up banner. Every row also draws the flag column beside the
// ranking, whose rows fill one flag a frame.
#pragma once

#include "game/frame/task.h"
#include "game/table/panels/panel_text.h"
#include "platform/windef.h"

namespace app {

class CExpBarPanel : public CTask {
 public:
  static constexpr int kMaxFlagCount = 9;
  // The flag pictures: sheet, gain and loss index.
  static constexpr int kFlagSheet = 42;
  static constexpr int kFlagGainIndex = 0;
  static constexpr int kFlagLossIndex = 1;

  // The gain is reached in steps of target / 30, at least 1.
  CExpBarPanel(POINT point, int target, bool showNextLevel);

  void OnMove() override;
  void OnDraw() override;

  // A new gain, counted in steps of value / the player's "up_rtt" (value / 30
  // when that is 0), at least 1.
  void SetTarget(int value);

  CTextFastPlane text;
  int x, y;
  int current = 0;
  int step;
  int target;
  int layerToggle = 0;
  int flagCount = 0;
  bool showNextLevel;

 private:
  // The next-level line with its box, and the banner when the level rose.
  void ShowNextLevel();
  void DrawFlagColumn();
};

}  // namespace app
