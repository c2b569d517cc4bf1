#include "game/widgets/flat_picture_button.h"

#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "game/widgets/button_behaviour.h"

namespace app {

CFlatPictureButton::CFlatPictureButton(POINT point, int sheet, bool* clicked)
    : x(point.x), y(point.y), sheet(sheet), clicked_(clicked) {
  const SIZE size = LoadedPictureSize(GetContext()->GetImageStore().Get(sheet, 0, 0));
  width = size.cx;
  height = size.cy;
}

void CFlatPictureButton::OnMove() {
  if (disabled) {
    hover = pressed = wasPressed = false;
    state = 0;
    return;
  }
  if (clicked_ != nullptr) *clicked_ = false;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  int px = 0;
  int py = 0;
  mouse.GetXY(px, py);
  if (PointerInside(x, y, width, height, px, py)) {
    PointerOverButtonFlag = true;
    hover = true;
    pressed = FollowPress(pressed, mouse.IsLButton(), mouse.IsLButtonPush());
  } else {
    hover = pressed = false;
  }
  if (pressed && !wasPressed && clicked_ != nullptr) *clicked_ = true;
  wasPressed = pressed;
  state = pressed ? 2 : hover ? 1 : 0;
}

void CFlatPictureButton::OnDraw() {
  if (disabled) return;
  CGameFrame& frame = *GetContext();
  frame.GetRenderer().AddRotatedPlane(frame.GetImageStore().Get(sheet, 0, 0), x, y, 0, 100, table::PLANE_NORMAL);
}

}  // namespace app
