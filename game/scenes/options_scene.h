// COptionsScene: the options screen. Two buttons step the master volume of
// the sound effects (0 to 9), one erases the play records after asking, one
// goes back to the menu. The volume lasts for the run; it is not saved.
#pragma once

#include "game/frame/task.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

class CGameFrame;
class COptionsSelector;

class COptionsScene : public CTask {
 public:
  enum Choice { kVolumeDown = 0, kVolumeUp = 1, kClearRecords = 2, kBack = 3 };

  COptionsScene();
  void OnMove() override;
  void OnDraw() override;

 private:
  // Renders "音量 n" for the current volume and reads its size.
  void RenderVolume();
  void AskAndEraseRecords();

  tamskGameSDK3rd::Draw::CTextFastPlane volumeText_;
  int textWidth_ = 0;
  int textHeight_ = 0;
  // Flips with every volume change, so that the new text is a new sprite.
  int zToggle_ = 0;
  int volume_;
  COptionsSelector* selector_;
};

CTask* MakeOptionsScene(CGameFrame* frame, int command);

}  // namespace app
