// COptionsSelector: the selector of the options screen. The two volume
// buttons form one row that the keyboard focus visits once (on the first of
// them), and Left and Right work the volume through those buttons' own keys
// only while that row has the focus.
#pragma once

#include "game/widgets/selector.h"

namespace app {

class COptionsSelector : public CSelector {
 public:
  // The index the keyboard passes over: the second volume button.
  static constexpr int kSkippedIndex = 1;

  explicit COptionsSelector(int count) : CSelector(count, false, false) {}

  void OnMove() override;

 private:
  // Tab (Shift for back), else Up or Down: -1, 0 or +1.
  int KeyStep() const;
  // The next non-null index from the focus by `step`, passing over the
  // second volume button and wrapping.
  int Stepped(int step) const;
};

}  // namespace app
