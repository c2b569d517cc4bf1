/*
 * Draws a silent button whose one picture, (sheet, 0, 0), never changes with its state, and draws
 * nothing while disabled.
 */
#include "game/widgets/flat_picture_button.h"

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"

namespace app {

CFlatPictureButton::CFlatPictureButton(POINT point, int sheet)
    : CButton(point, LoadedPictureSize(GetCurrentFrame()->GetImageStore().Get(sheet, 0, 0))), sheet(sheet) {
  SetSilent();
}

void CFlatPictureButton::OnDraw() {
  if (disabled) return;
  CGameFrame& frame = *GetContext();
  // Layer 100 puts it below the image and picture buttons, which draw on 1000.
  frame.GetRenderer().AddRotatedPlane(frame.GetImageStore().Get(sheet, 0, 0), x, y, 0, 100, table::PLANE_NORMAL);
}

}  // namespace app
