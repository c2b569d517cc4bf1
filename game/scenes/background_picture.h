// The screens paint their still background by copying a picture of the image
// store onto the renderer's background plane and asking for a full redraw.
#pragma once

namespace app {

class CGameFrame;

// Copies picture (sheet, index, variant) onto the background plane with its
// top-left corner at (x, y) and sets the renderer's full redraw. A picture
// that did not load copies nothing; the redraw is asked all the same.
void CopyToBackground(CGameFrame& frame, int sheet, int index, int variant, int x, int y);

}  // namespace app
