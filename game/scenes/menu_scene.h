// CMenuScene: the hub of the game. After the title it first shows the
// welcome panel and then the main menu; a screen returning to the menu
// gets the main menu at once.
#pragma once

#include "game/frame/task.h"

namespace app {

class CGameFrame;
class CIntroPanel;
class CMainMenuPanel;

class CMenuScene : public CTask {
 public:
  enum State { kMakeIntro = 0, kIntroShowing = 1, kMakeMainMenu = 2, kMainMenuShowing = 3 };

  explicit CMenuScene(State state) : state_(state) {}

  void OnMove() override;

 private:
  CIntroPanel* intro_ = nullptr;
  CMainMenuPanel* mainMenu_ = nullptr;
  State state_;
};

// The intro first for SCENE_MENU_INTRO, the main menu for any other command.
CTask* MakeMenuScene(CGameFrame* frame, int command);

}  // namespace app
