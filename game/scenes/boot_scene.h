// CBootScene: the first scene of a run. It shows the start-up picture
// centred on a white screen while the picture set loads, then asks for the
// title.
#pragma once

#include "game/frame/task.h"
#include "platform/windef.h"

namespace app {

class CGameFrame;

class CBootScene : public CTask {
 public:
  // Clears the display's back plane white and copies the start-up picture
  // onto it, centred.
  void OnPreDraw() override;
  // Frame 1 makes the loader, frame 3 asks for the title.
  void OnMove() override;

 private:
  int frame_ = 0;
};

// The top-left point of a w x h picture centred on the screen, the odd
// pixel of a difference going right and down.
POINT BootPicturePoint(int width, int height);

CTask* MakeBootScene(CGameFrame* frame, int command);

}  // namespace app
