// CPageButtonGroup: the three buttons of a records page as one group. It
// has no keyboard navigation of its own (each button carries its keys); it
// only reports which button was clicked.
#pragma once

#include "game/frame/task.h"
#include "game/frame/task_ref.h"

namespace app {

class CImageButton;

class CPageButtonGroup : public CTask {
 public:
  static constexpr int kButtonCount = 3;

  // Chosen becomes the first slot whose button went down in its last move,
  // and stays as it was when none did.
  void OnMove() override;

  // Enters the page's button into its slot. The group has no focus to give:
  // its buttons show no hover. The buttons are the page's: the group holds
  // checked references to them.
  void SetButton(int slot, CImageButton* button);
  // The button of a slot; null when the page has none there or it has been
  // killed.
  CImageButton* Button(int slot) const;
  // The chosen slot, -1 for none; the page sets it back to -1.
  int chosen = -1;

 private:
  CTaskRef<CImageButton> buttons_[kButtonCount];
};

}  // namespace app
