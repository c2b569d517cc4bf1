/*
 * Keeps a laid-out CRichText and adds it to the frame's renderer at its stored position and layer
 * on every draw.
 */
#include "game/widgets/text_block.h"

#include "game/frame/game_frame.h"

namespace app {

CTextBlock::CTextBlock(POINT point, const std::string& markup, int width, int z)
    : text(markup, width), x(point.x), y(point.y), z(z) {}

void CTextBlock::OnDraw() { text.AddToRenderer(&GetContext()->GetRenderer(), x, y, z); }

}  // namespace app
