/*
 * Copies a stored picture onto the renderer's background plane and flags a full redraw.
 */
#include "game/scenes/background_picture.h"

#include "game/frame/game_frame.h"

namespace app {

void CopyToBackground(CGameFrame& frame, int sheet, int index, int variant, int x, int y) {
  table::CSpriteRenderer& renderer = frame.GetRenderer();
  tamskGameSDK3rd::Draw::CFastPlane* picture = frame.GetImageStore().Get(sheet, index, variant);
  int width = 0;
  int height = 0;
  // A GetSize result of 0 means a usable picture; any other result skips the copy.
  if (picture != nullptr && picture->GetSize(&width, &height) == 0) renderer.backgroundPlane.BltPlane(picture, x, y);
  renderer.fullRedraw = true;
}

}  // namespace app
