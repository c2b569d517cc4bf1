// CPageButtonGroup: the three buttons of a records page as one group. It
// has no keyboard navigation of its own (each button carries its keys); it
// only reports which button was clicked.
#pragma once

#include "game/frame/task.h"

namespace app {

class CImageButton;

class CPageButtonGroup : public CTask {
 public:
  static constexpr int kButtonCount = 3;

  // Chosen becomes the first slot whose clicked flag is set, and stays as
  // it was when none is.
  void OnMove() override;

  // The slots, filled by the page; a page without a button leaves its slot
  // null. Each button is built with pointers to its clicked and hover flags.
  CImageButton* buttons[kButtonCount] = {};
  bool clicked[kButtonCount] = {};
  bool hover[kButtonCount] = {};
  // The chosen slot, -1 for none; the page sets it back to -1.
  int chosen = -1;
};

}  // namespace app
