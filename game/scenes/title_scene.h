// CTitleScene: the title picture in the round window. The logo drops in at
// frame 15; from frame 30 a prompt to click pulses under a white veil beside
// the version. A click or Enter (without Space) asks for the menu with its
// welcome panel, from the first frame on.
#pragma once

#include "game/frame/task.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

class CGameFrame;

class CTitleScene : public CTask {
 public:
  static constexpr int kLogoFrame = 15;
  static constexpr int kPromptFrame = 30;
  static constexpr int kVersionX = 700;
  static constexpr int kVersionY = 580;

  CTitleScene();
  void OnMove() override;
  void OnDraw() override;

 private:
  tamskGameSDK3rd::Draw::CTextFastPlane prompt_;
  tamskGameSDK3rd::Draw::CTextFastPlane version_;
  int promptX_ = 0;
  int promptY_ = 0;
  int promptWidth_ = 0;
  int promptHeight_ = 0;
  int frame_ = 0;
  int pulse_ = 0;  // 0..65535
};

// The alpha (0 to 255) of the veil over the prompt at a pulse count: 0 at
// pulse 0, 255 at pulse 32, over a period of 64 frames.
int TitleVeilAlpha(int pulse);

CTask* MakeTitleScene(CGameFrame* frame, int command);

}  // namespace app
