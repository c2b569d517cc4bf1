/*
 * Configures fonts for widget text and renders a caption into a text plane.
 * MakeCaptionButtonPlanes hands that plane to table::MakeButtonPlanes to draw a button's three
 * looks from it. RenderCaption sets the text, size, colours and face before UpdateTextAlpha
 * renders, so the plane reflects them.
 */
#include "game/widgets/widget_text.h"

#include "game/render/button_art.h"

namespace app {

void SetWidgetFace(CFont& font, int face) {
  // The text layer lists its faces Gothic first: fixed, proportional, then
  // the Mincho pair.
  static constexpr int kFontKinds[] = {2, 3, 0, 1};
  // Through the table, FACE_GOTHIC (2) gives kind 0 and FACE_P_MINCHO (1) gives 3; any index
  // outside 0..3, such as 4 or -1, gives -1.
  font.SetFaceKind(face >= FACE_MINCHO && face <= FACE_P_GOTHIC ? kFontKinds[face] : -1);
}

void SetPlainWhiteText(CFont& font, const std::string& text, int fontSize) {
  font.SetText(text);
  font.SetSize(fontSize);
  font.SetColor(0xFFFFFF);
  font.SetShadowColor(0);
  font.SetShadowOffset(0, 0);
}

void RenderCaption(CTextFastPlane& plane, const std::string& caption, int fontSize) {
  SetPlainWhiteText(plane.font, caption, fontSize);
  SetWidgetFace(plane.font, FACE_GOTHIC);
  plane.UpdateTextAlpha();
}

void MakeCaptionButtonPlanes(CFastPlane planes[3], const std::string& caption, int fontSize, int width,
                             int height, std::uint32_t colourA, std::uint32_t colourB) {
  // The label lives only for this call; the button planes are drawn from it before it goes.
  CTextFastPlane label(nullptr);
  RenderCaption(label, caption, fontSize);
  table::MakeButtonPlanes(planes, &label, width, height, colourA, colourB);
}

}  // namespace app
