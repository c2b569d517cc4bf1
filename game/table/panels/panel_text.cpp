/*
 * Applies a PanelTextStyle to a plane's font and renders the text, and turns numbers into the text
 * the panels show.
 */
#include "game/table/panels/panel_text.h"

namespace app {

bool RenderPanelText(CTextFastPlane& plane, const PanelTextStyle& style, const std::string& text) {
  tamskGameSDK3rd::Draw::CFont& font = plane.font;
  font.SetSize(style.size);
  // A weight or line pitch of zero leaves the font's current setting in place.
  if (style.linePitch > 0) font.SetLinePitch(style.linePitch);
  font.SetColor(style.colour);
  font.SetShadowColor(style.shadowColour);
  font.SetShadowOffset(style.shadowX, style.shadowY);
  font.SetFaceName(style.face);
  if (style.weight > 0) font.SetWeight(style.weight);
  font.SetText(text);
  // Returns true only when UpdateTextAlpha returns 0.
  return plane.UpdateTextAlpha() == 0;
}

std::string FullWidthNumber(int value) {
  // For example, 7 gives "７", while 12 gives "12" and -1 gives "-1".
  return value >= 0 && value <= 9 ? std::string(kFullWidthDigits[value]) : std::to_string(value);
}

}  // namespace app
