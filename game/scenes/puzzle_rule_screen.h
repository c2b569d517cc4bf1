// CPuzzleRuleScreen: the rules of the practice or the examination, shown
// over the table before the first problem of a series, with a button to
// start and one to go back to the menu.
#pragma once

#include "game/frame/task.h"

namespace app {

class CTextButton;

class CPuzzleRuleScreen : public CTask {
 public:
  enum Result : int { kWaiting = -1, kStart = 0, kBack = 1 };

  // mode 0 practice, 1 examination: chooses the title and rules texts.
  explicit CPuzzleRuleScreen(int mode);

  // Start wins over back when both go down in one frame; back pushes the
  // menu command once per click.
  void OnMove() override;
  void OnDraw() override;

  int result = kWaiting;
  int mode;

 private:
  CTextButton* startButton_;
  CTextButton* backButton_;
};

}  // namespace app
