#include "game/widgets/text_button.h"

#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/widget_text.h"

namespace app {

CTextButton::CTextButton(POINT point, const std::string& caption, int key, bool* clicked, bool* hoverOut,
                         std::optional<SIZE> size, int fontSize, std::uint32_t colourA, std::uint32_t colourB)
    : x(point.x),
      y(point.y),
      width(size.value_or(kCaptionButtonSize).cx),
      height(size.value_or(kCaptionButtonSize).cy),
      fontSize(fontSize),
      colourA(colourA),
      colourB(colourB),
      key(key),
      clicked_(clicked),
      hoverOut_(hoverOut) {
  MakeCaptionButtonPlanes(planes_, caption, fontSize, width, height, colourA, colourB);
}

void CTextButton::OnMove() {
  // A disabled button keeps its flags, a click of the frame before included:
  // owners clear what they have read.
  if (disabled) return;
  if (clicked_ != nullptr) *clicked_ = false;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  int px = 0;
  int py = 0;
  mouse.GetXY(px, py);
  const bool leftPush = mouse.IsLButtonPush();
  if (PointerInside(x, y, width, height, px, py)) {
    PointerOverButtonFlag = true;
    if (hoverOut_ != nullptr) *hoverOut_ = !hover;
    if (!hover) PlayButtonSound(*this, kButtonHoverSound);
    hover = true;
    pressed = FollowPress(pressed, mouse.IsLButton(), leftPush);
  } else {
    // With a hoverOut the hover stays until the owner raises the flag.
    if (hoverOut_ == nullptr || *hoverOut_) hover = false;
    pressed = false;
  }
  if (!leftPush) pressed = FollowKeys(pressed, keys, key);
  ReportPress(*this, pressed, wasPressed, clicked_);
  state = pressed ? 2 : hover ? 1 : 0;
}

void CTextButton::OnDraw() {
  if (disabled) return;
  GetContext()->GetRenderer().AddRotatedPlane(&planes_[BlinkLook(state, blink)], x, y, 0, 1000,
                                              table::PLANE_NORMAL);
}

}  // namespace app
