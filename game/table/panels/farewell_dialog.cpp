/*
 * Shows the thank-you message with an OK button. The constructor attaches the label and button and
 * plays sound 98. OnMove waits for the button, reports the close to the owner and kills the
 * dialog. OnDraw only draws the 512 x 512 faded backdrop behind the children.
 */
#include "game/table/panels/farewell_dialog.h"

#include <utility>

#include "game/frame/game_frame.h"
#include "game/widgets/faded_panel.h"
#include "game/widgets/key_codes.h"
#include "game/widgets/label.h"
#include "game/widgets/text_button.h"
#include "game/widgets/widget_text.h"

namespace app {

CFarewellDialog::CFarewellDialog(std::function<void()> closed) : closed_(std::move(closed)) {
  AttachTask(new CLabel("おつかれさまでした。\n\nまたのご来店を、\nお待ちしております。\n\nありがとうございました。",
                        {160, 180}, 0, 1010, 48, 54, false, false, FACE_P_MINCHO, 0xD0000000),
             this);
  okButton_ = new CTextButton({264, 540}, "ＯＫ (Enter)", KEY_ENTER, SIZE{240, 64}, 32, 0x798AA6, 0x43546C);
  AttachTask(okButton_, this);
  PlaySE(98);
}

void CFarewellDialog::OnMove() {
  if (!okButton_->WentDown()) return;
  // The callback runs before Kill, so the owner is told while the dialog is still alive.
  if (closed_) closed_();
  Kill();
}

void CFarewellDialog::OnDraw() { DrawFadedPanel(GetContext()->GetRenderer(), 128, 128, 512, 512, 0xE0000000, 1000); }

}  // namespace app
