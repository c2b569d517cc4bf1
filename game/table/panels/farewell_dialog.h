// CFarewellDialog: the thank-you dialog of the online table with an OK
// button (or Enter); closing it tells the owner.
#pragma once

#include "game/frame/task.h"

namespace app {

class CTextButton;

class CFarewellDialog : public CTask {
 public:
  // On closing, *closed becomes true and, when given, *count 0.
  CFarewellDialog(int* count, bool* closed);

  void OnMove() override;
  void OnDraw() override;

 private:
  int* count_;
  CTextButton* okButton_;
  bool* closed_;
};

}  // namespace app
