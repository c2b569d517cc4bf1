// CCaptionButtons: the caption of the full window, which has none of its
// own. A minimise and a close button sit in the top right corner, the top
// strip drags the window, and a small banner at the bottom right opens the
// campaign page. The scene manager keeps it across scenes and sets per
// scene whether the strip spans the whole width and whether the banner
// shows.
#pragma once

#include "game/frame/scene_makers.h"

namespace app {

class CFlatPictureButton;
class CGameFrame;
class CPictureButton;

class CCaptionButtons : public CCaptionButtonsTask {
 public:
  // The strip's height, and where it starts unless it spans the whole width.
  static constexpr int kStripHeight = 32;
  static constexpr int kStripLeft = 768;

  CCaptionButtons();

  // Minimises, quits, drags or opens the campaign page, as the buttons and
  // the pointer ask.
  void OnMove() override;

  void SetCampaignLinkEnabled(bool enabled) override;
  void SetFullWidthDrag(bool full_width) override { wholeWidthDrag_ = full_width; }

 private:
  CPictureButton* minimiseButton_;
  CPictureButton* closeButton_;
  CFlatPictureButton* linkButton_;
  bool wholeWidthDrag_ = true;
};

CCaptionButtonsTask* MakeCaptionButtons(CGameFrame* frame);

}  // namespace app
