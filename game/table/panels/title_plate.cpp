/*
 * Renders the title once into a text label and builds the bevelled plate around it in the
 * constructor, so OnDraw only adds the finished plate.
 */
#include "game/table/panels/title_plate.h"

#include "game/frame/game_frame.h"
#include "game/render/button_art.h"
#include "game/table/panels/panel_text.h"

namespace app {

CTitlePlate::CTitlePlate(const std::string& text, int x, int y) : plate(nullptr), x(x), y(y) {
  CTextFastPlane label(nullptr);
  RenderPanelText(label, PanelTextStyle{30, 0xFFFFFF, 0, 0, 0, kFacePGothic}, text);
  int w = 0;
  int h = 0;
  // If the label's size can't be read, the text size counts as zero and the plate is 32 by 41.
  if (label.GetSize(&w, &h) != 0) w = h = 0;
  table::BuildPlatePlane(plate, &label, w + 32, 41, 0xA3B2C3, 0x626D77, 4, 16);
}

void CTitlePlate::OnDraw() {
  GetContext()->GetRenderer().AddRotatedPlane(&plate, x, y, 0, kLayer, table::PLANE_NORMAL);
}

}  // namespace app
