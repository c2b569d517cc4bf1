/*
 * Attaches three child buttons at fixed points. On each move it turns their presses into window
 * messages or scene commands and decides whether the pointer is on the drag strip, storing that in
 * the shared CaptionDragFlag. The strip's left edge follows wholeWidthDrag_, set through
 * SetFullWidthDrag, and the banner's disabled flag follows SetCampaignLinkEnabled.
 */
#include "game/scenes/caption_buttons.h"

#include "game/frame/campaign_urls.h"
#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "game/frame/scene_command.h"
#include "game/widgets/flat_picture_button.h"
#include "game/widgets/picture_button.h"
#include "platform/user32.h"
#include "sdk/core/app_base.h"

namespace app {
namespace {

constexpr POINT kMinimisePoint{964, 1};
constexpr POINT kClosePoint{992, 1};
constexpr POINT kBannerPoint{816, 636};
constexpr int kMinimisePicture = 15;
constexpr int kClosePicture = 16;
constexpr int kSmallBannerSheet = 2;

}  // namespace

CCaptionButtons::CCaptionButtons()
    : minimiseButton_(new CPictureButton(kMinimisePoint, kMinimisePicture, -1)),
      closeButton_(new CPictureButton(kClosePoint, kClosePicture, -1)),
      linkButton_(new CFlatPictureButton(kBannerPoint, kSmallBannerSheet)) {
  // The buttons are attached as child tasks; the class keeps the raw pointers only to query their
  // state each move.
  for (CTask* button : {static_cast<CTask*>(minimiseButton_), static_cast<CTask*>(closeButton_),
                        static_cast<CTask*>(linkButton_)}) {
    AttachTask(button, this);
  }
}

void CCaptionButtons::OnMove() {
  CGameFrame& frame = *GetContext();
  const HWND window = frame.GetApp()->GetHWnd();
  // Quitting goes through the scene command queue instead of acting on the window directly.
  if (minimiseButton_->WentDown()) SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (closeButton_->WentDown()) frame.GetGameData().Get()->scene_commands.push_back(SCENE_QUIT);

  // Over a button the strip does not drag.
  if (!minimiseButton_->PointerOver() && !closeButton_->PointerOver()) {
    const int left = wholeWidthDrag_ ? 0 : kStripLeft;
    int x = 0;
    int y = 0;
    frame.GetMouseInput().GetXY(x, y);
    // The strip spans x from left (0 or kStripLeft) up to the screen width, and y from 0 to 31;
    // with the narrow strip, a pointer at (700, 10) is outside it.
    CaptionDragFlag = left <= x && x < CGameFrame::kScreenWidth && 0 <= y && y < kStripHeight;
    // The desktop moves the window with the pointer until the button is let
    // go, as for a caption of its own.
    if (CaptionDragFlag && frame.GetMouseInput().IsLButton()) {
      // This is sent only while the left button is held; HTCAPTION makes the system treat the
      // press as one on a caption.
      SendMessageA(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), 0);
    }
  }

  if (linkButton_->WentDown()) OpenCampaignPage();
}

void CCaptionButtons::SetCampaignLinkEnabled(bool enabled) { linkButton_->disabled = !enabled; }

CCaptionButtonsTask* MakeCaptionButtons(CGameFrame*) { return new CCaptionButtons; }

}  // namespace app
