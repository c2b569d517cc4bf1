/*
 * Draws a panel in OnDraw as one blended frame box, with its own border, fill and layer.
 */
#include "game/widgets/panel.h"

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"

namespace app {

CPanel::CPanel(int x, int y, int width, int height, int z, std::uint32_t border, std::uint32_t fill)
    : x(x), y(y), width(width), height(height), z(z), border(border), fill(fill) {}

void CPanel::OnDraw() {
  DrawFrameBox(GetContext()->GetRenderer(), x, y, width, height, fill, border, table::RECT_BLEND, z);
}

}  // namespace app
