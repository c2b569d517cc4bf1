// CFlatPictureButton: a silent mouse button that shows the same picture in
// every state, picture 0 of its own sheet.
#pragma once

#include "game/widgets/button.h"

namespace app {

class CFlatPictureButton : public CButton {
 public:
  // The hit area is the size of picture (sheet, 0, 0), 0 x 0 when it did
  // not load.
  CFlatPictureButton(POINT point, int sheet);

  void OnDraw() override;

  int sheet;
};

}  // namespace app
