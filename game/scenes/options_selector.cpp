#include "game/scenes/options_selector.h"

#include "game/frame/game_frame.h"
#include "game/frame/sound_effect_list.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/image_button.h"
#include "game/widgets/key_codes.h"

namespace app {

int COptionsSelector::KeyStep() const {
  const auto& keys = GetContext()->GetKeyInput();
  if (keys.IsPush(KEY_TAB)) return keys.IsPress(KEY_LEFT_SHIFT) || keys.IsPress(KEY_RIGHT_SHIFT) ? -1 : 1;
  if (keys.IsPush(KEY_UP)) return -1;
  if (keys.IsPush(KEY_DOWN)) return 1;
  return 0;
}

int COptionsSelector::Stepped(int step) const {
  int n = focus;
  for (int tries = 0; tries <= count; ++tries) {
    n += step;
    if (n == kSkippedIndex) n = step + 1;
    if (n < 0) n = count - 1;
    else if (n >= count) n = 0;
    if (Button(n) != nullptr) break;
  }
  return n;
}

void COptionsSelector::OnMove() {
  if (chosen != -1 || focus < 0) return;
  // Left and Right are the volume buttons' keys: live only on their row.
  const bool volume_row = focus == 0 || focus == 1;
  for (int i = 0; i < 2 && i < count; ++i) {
    if (CImageButton* button = Button(i)) button->keysEnabled = volume_row;
  }

  const int step = KeyStep();
  int n = focus;
  if (step != 0) {
    n = Stepped(step);
  } else if (const int pointed = FirstPointedAt(); pointed >= 0) {
    n = pointed;
  }

  if (n != focus) {
    MoveFocus(n, step != 0 ? FocusCause::kKeys : FocusCause::kPointer);
  } else {
    const auto& keys = GetContext()->GetKeyInput();
    if ((keys.IsPush(KEY_ENTER) || keys.IsPush(KEY_PAD_ENTER)) && !keys.IsPress(KEY_SPACE)) {
      PlayButtonSound(*this, kButtonClickSound);
      chosen = focus;
    }
  }
  // A click counts on the frame the pointer brings the focus as well; a
  // button clicked through its own key takes the focus.
  if (const int hit = chosen == -1 ? FirstWentDown() : -1; hit >= 0) {
    chosen = hit;
    if (hit != focus) MoveFocus(hit, FocusCause::kKeys);
  }

  if (CImageButton* focused = Button(focus); focused != nullptr && !focused->hover) {
    Focus(*focused, FocusCause::kKeys);
  }
}

}  // namespace app
