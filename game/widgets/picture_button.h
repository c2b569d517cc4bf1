// CPictureButton: a button drawn from the picture sheet of buttons, whose
// variants 0, 1 and 2 of a picture are its normal, hovered and pressed
// looks. It goes down by the left mouse button over it or by its key and
// reports the click on the frame it goes down.
#pragma once

#include "game/frame/task.h"
#include "game/widgets/button_notify.h"
#include "platform/windef.h"

namespace app {

class CPictureButton : public CTask, public CButtonNotify {
 public:
  static constexpr int kSheet = 34;
  // The hit area is the normal picture less these margins.
  static constexpr int kHitMarginX = 4;
  static constexpr int kHitMarginY = 6;

  // The hit area comes from picture (kSheet, pictureIndex, 0); a picture
  // that did not load gives an area of 0 x 0. `key` is a DirectInput code,
  // -1 for none. The owner's flags, which may be null: indexOffset is added
  // to the picture index when drawing, clicked is true for the frame the
  // button goes down, selectedSource is copied into selected every frame,
  // hoverOut is set every frame the pointer is over the button.
  CPictureButton(POINT point, int pictureIndex, int key, const int* indexOffset, bool* clicked,
                 const bool* selectedSource, bool* hoverOut);

  void OnMove() override;
  void OnDraw() override;
  void SetBlink(bool value) override { blink = value; }

  // Look of this frame: 0 normal, 1 hovered, 2 pressed, 3 selected.
  int state = 0;
  bool hover = false;
  bool pressed = false;
  bool selected = false;
  bool wasPressed = false;
  // Ignores input and is not drawn; the owner sets it.
  bool disabled = false;
  int x, y;
  int width = 0, height = 0;
  int pictureIndex;
  int key;
  bool blink = false;

 private:
  const int* indexOffset_;
  bool* clicked_;
  const bool* selectedSource_;
  bool* hoverOut_;
};

}  // namespace app
