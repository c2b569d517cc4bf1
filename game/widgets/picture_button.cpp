#include "game/widgets/picture_button.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "game/widgets/button_behaviour.h"

namespace app {
namespace {

// The sheet holds the normal, hovered and pressed variants only: a selected
// button shows its pressed picture.
constexpr int kLastVariant = 2;

}  // namespace

CPictureButton::CPictureButton(POINT point, int pictureIndex, int key, const int* indexOffset, bool* clicked,
                               const bool* selectedSource, bool* hoverOut)
    : x(point.x),
      y(point.y),
      pictureIndex(pictureIndex),
      key(key),
      indexOffset_(indexOffset),
      clicked_(clicked),
      selectedSource_(selectedSource),
      hoverOut_(hoverOut) {
  const SIZE size = LoadedPictureSize(GetContext()->GetImageStore().Get(kSheet, pictureIndex, 0));
  width = std::max(0, static_cast<int>(size.cx) - kHitMarginX);
  height = std::max(0, static_cast<int>(size.cy) - kHitMarginY);
}

void CPictureButton::OnMove() {
  if (disabled) {
    hover = pressed = wasPressed = false;
    state = 0;
    return;
  }
  if (clicked_ != nullptr) *clicked_ = false;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  int px = 0;
  int py = 0;
  mouse.GetXY(px, py);
  const bool leftPush = mouse.IsLButtonPush();
  if (PointerInside(x, y, width, height, px, py)) {
    if (hoverOut_ != nullptr) *hoverOut_ = true;
    PointerOverButtonFlag = true;
    if (!hover) PlayButtonSound(*this, kButtonHoverSound);
    hover = true;
    pressed = FollowPress(pressed, mouse.IsLButton(), leftPush);
  } else {
    hover = pressed = false;
  }
  if (!leftPush) pressed = FollowKeys(pressed, keys, key);
  ReportPress(*this, pressed, wasPressed, clicked_);
  selected = selectedSource_ != nullptr && *selectedSource_;
  state = selected ? 3 : pressed ? 2 : hover ? 1 : 0;
}

void CPictureButton::OnDraw() {
  if (disabled) return;
  const int variant = std::min(BlinkLook(state, blink), kLastVariant);
  const int index = pictureIndex + (indexOffset_ != nullptr ? *indexOffset_ : 0);
  CGameFrame& frame = *GetContext();
  frame.GetRenderer().AddRotatedPlane(frame.GetImageStore().Get(kSheet, index, variant), x, y, 0, 1000,
                                      table::PLANE_NORMAL);
}

}  // namespace app
