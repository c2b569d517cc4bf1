/*
 * Builds a bordered box out of five plain rectangles handed to the sprite renderer.
 */
#include "game/widgets/frame_box.h"

#include "game/render/sprite_renderer.h"

namespace app {

void DrawFrameBox(table::CSpriteRenderer& renderer, int x, int y, int width, int height, std::uint32_t fill,
                  std::uint32_t border, int rectMode, int z) {
  renderer.AddRect(x, y, 1, height, border, rectMode, z);
  renderer.AddRect(x + width - 1, y, 1, height, border, rectMode, z);
  // The top and bottom edges start one pixel in, so the corners are not drawn twice: a 10 x 4 box
  // gets edges 8 wide.
  renderer.AddRect(x + 1, y, width - 2, 1, border, rectMode, z);
  renderer.AddRect(x + 1, y + height - 1, width - 2, 1, border, rectMode, z);
  renderer.AddRect(x + 1, y + 1, width - 2, height - 2, fill, rectMode, z);
}

}  // namespace app
