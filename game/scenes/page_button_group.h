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

  // Chosen becomes the first slot whose button went down in its last move,
  // and stays as it was when none did.
  void OnMove() override;

  // Enters the page's button into its slot. The group has no focus to give:
  // its buttons show no hover.
  void SetButton(int slot, CImageButton* button);

  // The slots, filled through SetButton; a page without a button leaves its
  // slot null.
  CImageButton* buttons[kButtonCount] = {};
  // The chosen slot, -1 for none; the page sets it back to -1.
  int chosen = -1;
};

}  // namespace app
