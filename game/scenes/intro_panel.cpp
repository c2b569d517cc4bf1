/*
 * Builds the welcome panel: the welcome sheet goes behind everything, then a two-button selector
 * whose buttons are pictures from one sheet. Each frame OnMove reads the selector's choice. The
 * menu button sets the leaving state. The campaign button opens the page and clears the choice, so
 * it can be chosen again.
 */
#include "game/scenes/intro_panel.h"

#include "game/frame/campaign_urls.h"
#include "game/frame/game_frame.h"
#include "game/scenes/background_picture.h"
#include "game/widgets/image_button.h"
#include "game/widgets/selector.h"

namespace app {
namespace {

constexpr int kWelcomeSheet = 47;
constexpr int kButtonSheet = 34;

struct IntroButton {
  int index;
  POINT point;
};

constexpr IntroButton kIntroButtons[2] = {{17, {100, 50}}, {18, {596, 645}}};

}  // namespace

CIntroPanel::CIntroPanel() {
  CopyToBackground(*GetContext(), kWelcomeSheet, 0, 0, 0, 0);
  selector_ = new CSelector(2, true, true);
  AttachTask(selector_, this);
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new CImageButton(kIntroButtons[i].point, kButtonSheet, kIntroButtons[i].index, -1, -1);
    AttachTask(buttons_[i], this);
    selector_->SetButton(i, buttons_[i]);
    buttons_[i]->pointerMark = true;
    if (!selector_->focusSet) selector_->GiveFocus(i);
  }
  selector_->chosen = -1;
}

void CIntroPanel::OnMove() {
  // Done is set one move after the choice, so the leaving state lasts exactly one frame.
  if (state_ == kLeaving) {
    done = true;
    return;
  }
  chosen_ = selector_->chosen;
  if (chosen_ == kToMenu) {
    state_ = kLeaving;
  } else if (chosen_ == kOpenCampaign) {
    OpenCampaignPage();
    chosen_ = -1;
    selector_->chosen = -1;
  }
}

}  // namespace app
