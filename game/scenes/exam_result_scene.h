// The examination result screen: the graded tally revealed one row at a
// time, each with a sound, ending with the grade (a dan grade as a picture
// under a seal); then the player takes the examination again or returns to
// the menu.
#pragma once

#include "game/frame/task.h"

namespace app {

class CGameFrame;
class CSelector;

class CExamResultScene : public CTask {
 public:
  enum Choice { kRetry = 0, kMenu = 1 };
  // Frames before the first row.
  static constexpr int kFirstWait = 10;

  CExamResultScene();
  void OnMove() override;

  // Rows revealed so far, the seal counted as the twelfth.
  int GetRowsShown() const { return rows_shown_; }
  // Null until every row is shown.
  CSelector* GetSelector() const { return selector_; }

 private:
  enum State { kStart, kRevealing, kChoosing };

  void AddStatRow(int row);
  void MakeButtons();
  // Reveals the next row or the seal, with its sound and the wait after it.
  void RevealNext(int grade);

  State state_ = kStart;
  int chosen_ = -1;
  int timer_ = 0;
  int rows_shown_ = 0;
  CSelector* selector_ = nullptr;
};

CTask* MakeExamResultScene(CGameFrame* frame, int command);

}  // namespace app
