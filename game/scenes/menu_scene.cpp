/*
 * A four-state machine: each making state attaches its panel and moves on to its showing state.
 * The intro stays until its done flag, is killed, and the main menu follows and stays.
 * MakeMenuScene picks the first state from the command.
 */
#include "game/scenes/menu_scene.h"

#include "game/frame/scene_command.h"
#include "game/scenes/intro_panel.h"
#include "game/scenes/main_menu_panel.h"

namespace app {

void CMenuScene::OnMove() {
  switch (state_) {
    case kMakeIntro:
      intro_ = new CIntroPanel;
      AttachTask(intro_, this);
      state_ = kIntroShowing;
      break;
    case kIntroShowing:
      if (intro_->done) {
        intro_->Kill();
        intro_ = nullptr;
        state_ = kMakeMainMenu;
      }
      break;
    case kMakeMainMenu:
      mainMenu_ = new CMainMenuPanel;
      AttachTask(mainMenu_, this);
      state_ = kMainMenuShowing;
      break;
    case kMainMenuShowing:
      break;
  }
}

CTask* MakeMenuScene(CGameFrame*, int command) {
  return new CMenuScene(command == SCENE_MENU_INTRO ? CMenuScene::kMakeIntro : CMenuScene::kMakeMainMenu);
}

}  // namespace app
