/*
 * Builds the three looks once, at construction, from the caption and colours. Each draw then adds
 * the plane for the current look, and nothing while the button is disabled.
 */
#include "game/widgets/text_button.h"

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/widget_text.h"

namespace app {

CTextButton::CTextButton(POINT point, const std::string& caption, int key, std::optional<SIZE> size, int fontSize,
                         std::uint32_t colourA, std::uint32_t colourB)
    : CButton(point, size.value_or(kCaptionButtonSize), key) {
  MakeCaptionButtonPlanes(planes_, caption, fontSize, width, height, colourA, colourB);
}

void CTextButton::OnDraw() {
  if (disabled) return;
  GetContext()->GetRenderer().AddRotatedPlane(&planes_[DrawnLook()], x, y, 0, 1000, table::PLANE_NORMAL);
}

}  // namespace app
