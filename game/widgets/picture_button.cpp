/*
 * Picture buttons of sheet kSheet. The hit area is the normal picture shrunk by fixed margins, and
 * drawing takes the variant DrawnLook picks.
 */
#include "game/widgets/picture_button.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"

namespace app {
namespace {

SIZE HitSize(CGameFrame& frame, int pictureIndex) {
  const SIZE size = LoadedPictureSize(frame.GetImageStore().Get(CPictureButton::kSheet, pictureIndex, 0));
  // The margins never make the size negative: a 3 x 5 picture gives 0 x 0, and a 100 x 40 one
  // gives 96 x 34.
  return {std::max(0, static_cast<int>(size.cx) - CPictureButton::kHitMarginX),
          std::max(0, static_cast<int>(size.cy) - CPictureButton::kHitMarginY)};
}

}  // namespace

CPictureButton::CPictureButton(POINT point, int pictureIndex, int key)
    : CButton(point, HitSize(*GetCurrentFrame(), pictureIndex), key), pictureIndex(pictureIndex) {}

void CPictureButton::OnDraw() {
  if (disabled) return;
  CGameFrame& frame = *GetContext();
  // pictureOffset changes only the drawn picture; the hit area stays that of pictureIndex.
  frame.GetRenderer().AddRotatedPlane(frame.GetImageStore().Get(kSheet, pictureIndex + pictureOffset, DrawnLook()), x,
                                      y, 0, 1000, table::PLANE_NORMAL);
}

}  // namespace app
