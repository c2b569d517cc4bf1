// CIntroPanel: the welcome panel shown once after the title, with two
// picture buttons: one goes on to the main menu, the other opens the
// campaign page in the browser and leaves the panel up.
#pragma once

#include "game/frame/task.h"

namespace app {

class CImageButton;
class CSelector;

class CIntroPanel : public CTask {
 public:
  enum Choice { kToMenu = 0, kOpenCampaign = 1 };

  CIntroPanel();
  void OnMove() override;

  // Set once the player has gone on; the menu scene then removes the panel.
  bool done = false;

 private:
  enum State { kWaiting = 0, kLeaving = 2 };

  State state_ = kWaiting;
  CImageButton* buttons_[2];
  CSelector* selector_;
  int chosen_ = -1;
};

}  // namespace app
