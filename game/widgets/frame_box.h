// A box of plain rectangles: a one-pixel border around a filled inside.
#pragma once

#include <cstdint>

namespace table {
class CSpriteRenderer;
}

namespace app {

// Adds five rectangles of rectMode on layer z: the left and right edges at
// full height and the top and bottom edges between them in `border`, then
// the inside (width - 2 by height - 2) in `fill`. Colours are 0xAARRGGBB.
void DrawFrameBox(table::CSpriteRenderer& renderer, int x, int y, int width, int height, std::uint32_t fill,
                  std::uint32_t border, int rectMode, int z);

}  // namespace app
