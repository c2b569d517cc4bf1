// CFarewellDialog: the thank-you dialog of the online table with an OK
// button (or Enter); closing it tells the owner.
#pragma once

#include <functional>

#include "game/frame/task.h"

namespace app {

class CTextButton;

class CFarewellDialog : public CTask {
 public:
  // `closed` (may be empty) is called once, when the dialog closes.
  explicit CFarewellDialog(std::function<void()> closed);

  void OnMove() override;
  void OnDraw() override;

 private:
  CTextButton* okButton_;
  std::function<void()> closed_;
};

}  // namespace app
