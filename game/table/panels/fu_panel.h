// CFuPanel: one box of the fu row on the score-table page: a fu item (the
// base, tsumo, concealed ron or a wait) with its fu, or the total with its
// rounding.
#pragma once

#include <cstdint>

#include "game/frame/task.h"

namespace app {

enum FuItem : int {
  FU_BASE = 0,
  FU_TSUMO = 1,
  FU_CONCEALED_RON = 2,
  FU_SINGLE_WAIT = 3,
  FU_CLOSED_WAIT = 4,
  FU_EDGE_WAIT = 5,
  FU_TOTAL = 6,
};

class CFuPanel : public CTask {
 public:
  // An item box (FU_BASE to FU_EDGE_WAIT) or the total box of `fu`; with
  // open20 the total is an open hand's 20 fu counted as 30.
  CFuPanel(int x, int y, int item, int fu, bool open20);

  void OnDraw() override;

  int GetWidth() const { return width_; }

 private:
  int x_;
  int y_;
  int width_;
  int height_;
  std::uint32_t fill_;
};

}  // namespace app
