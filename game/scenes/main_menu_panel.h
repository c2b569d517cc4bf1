// CMainMenuPanel: the main menu's five choices (practice, examination,
// records, options, quit), each a label button beside a one-line
// description, and a banner that opens the campaign page.
#pragma once

#include "game/frame/task.h"

namespace app {

class CFlatPictureButton;
class CSelector;

class CMainMenuPanel : public CTask {
 public:
  enum Row { kPractice = 0, kExam = 1, kRecords = 2, kOptions = 3, kQuit = 4, kRowCount = 5 };

  CMainMenuPanel();
  void OnMove() override;

 private:
  int chosen_ = -1;
  CSelector* selector_;
  // Added to the layer of the descriptions.
  int zBase_ = 0;
  CFlatPictureButton* banner_;
};

}  // namespace app
