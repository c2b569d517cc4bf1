/*
 * Runs the boot scene. OnPreDraw paints the back plane white and centres the start-up picture on
 * it, while OnMove counts frames to start the image-set loader and then queue the title command.
 */
#include "game/scenes/boot_scene.h"

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/image_set_loader.h"

namespace app {

POINT BootPicturePoint(int width, int height) {
  return {(CGameFrame::kScreenWidth - width) / 2, (CGameFrame::kScreenHeight - height) / 2};
}

void CBootScene::OnPreDraw() {
  CGameFrame* frame = GetContext();
  tamskGameSDK3rd::Draw::CFastPlane* back = frame->GetDisplay()->GetSecondary();
  back->SetFillColor(0xffffffff);
  back->Clear(nullptr);
  tamskGameSDK3rd::Draw::CFastPlane& picture = frame->GetStartupPlane();
  int width = 0;
  int height = 0;
  // A nonzero size result leaves the screen plain white.
  if (picture.GetSize(&width, &height) != 0) return;
  const POINT point = BootPicturePoint(width, height);
  back->BltPlane(&picture, point.x, point.y);
}

void CBootScene::OnMove() {
  // frame_ counts OnMove calls from 0, so the loader starts on the second call and the title is
  // asked for on the fourth. The counter keeps rising afterwards, so each step fires once.
  if (frame_ == 1) AttachTask(new CImageSetLoader, this);
  if (frame_ == 3) GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_TITLE);
  ++frame_;
}

CTask* MakeBootScene(CGameFrame*, int) { return new CBootScene; }

}  // namespace app
