// CImageSetLoader: loads the picture set of the screens once, while the boot
// scene shows, and readies the renderer with the title picture. Its work is
// all in its constructor; it does nothing per frame.
#pragma once

#include "game/frame/task.h"

namespace app {

class CImageSetLoader : public CTask {
 public:
  CImageSetLoader();
};

}  // namespace app
