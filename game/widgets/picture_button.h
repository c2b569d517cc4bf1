// CPictureButton: a button drawn from the picture sheet of buttons, whose
// variants 0, 1 and 2 of a picture are its normal, hovered and pressed
// looks.
#pragma once

#include "game/widgets/button.h"

namespace app {

class CPictureButton : public CButton {
 public:
  static constexpr int kSheet = 34;
  // The hit area is the normal picture less these margins.
  static constexpr int kHitMarginX = 4;
  static constexpr int kHitMarginY = 6;

  // The hit area comes from picture (kSheet, pictureIndex, 0); a picture
  // that did not load gives an area of 0 x 0. `key` is a DirectInput code,
  // -1 for none.
  CPictureButton(POINT point, int pictureIndex, int key);

  void OnDraw() override;

  int pictureIndex;
  // Added to the picture index when drawing: owners switch pictures with it.
  int pictureOffset = 0;
};

}  // namespace app
