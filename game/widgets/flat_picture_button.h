// CFlatPictureButton: a silent mouse button that shows the same picture in
// every state, picture 0 of its own sheet.
#pragma once

#include "game/frame/task.h"
#include "platform/windef.h"

namespace app {

class CFlatPictureButton : public CTask {
 public:
  // The hit area is the size of picture (sheet, 0, 0), 0 x 0 when it did
  // not load. clicked (the owner's, may be null) is true for the frame the
  // button goes down.
  CFlatPictureButton(POINT point, int sheet, bool* clicked);

  void OnMove() override;
  void OnDraw() override;

  // 0 normal, 1 hovered, 2 pressed.
  int state = 0;
  bool hover = false;
  bool pressed = false;
  bool wasPressed = false;
  bool disabled = false;
  int x, y;
  int width = 0, height = 0;
  int sheet;

 private:
  bool* clicked_;
};

}  // namespace app
