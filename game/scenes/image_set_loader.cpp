#include "game/scenes/image_set_loader.h"

#include <string>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/scenes/background_picture.h"
#include "sdk/core/error_log.h"

namespace app {

CImageSetLoader::CImageSetLoader() {
  CGameFrame& frame = *GetContext();
  table::CImageStore& store = frame.GetImageStore();
  if (!store.loaded) {
    // A picture that fails to load stays an empty plane; the game goes on
    // without it, and the log names it.
    for (const std::string& name : store.LoadTableImageSet()) {
      tamskGameSDK3rd::CErrorLog::GetInstance().Out("LoadTableImageSet %sの読み込みに失敗", name.c_str());
    }
    store.loaded = true;
  }
  table::CSpriteRenderer& renderer = frame.GetRenderer();
  renderer.Init(CGameFrame::kScreenWidth, CGameFrame::kScreenHeight);
  CopyToBackground(frame, 0, 0, 0, 0, 0);
}

}  // namespace app
