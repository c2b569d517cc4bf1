#include "game/widgets/selector.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/image_button.h"
#include "game/widgets/key_codes.h"

namespace app {

CSelector::CSelector(int count, bool vertical, bool both)
    : count(std::clamp(count, 0, kMaxButtons)), vertical(vertical), both(both) {}

void CSelector::GiveFocus(int index) {
  if (index < 0 || index >= count) return;
  focus = index;
  focusSet = true;
  if (buttons[index] != nullptr) Focus(*buttons[index]);
}

int CSelector::KeyStep() const {
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  int step = 0;
  if (keys.IsPush(KEY_TAB)) {
    step = keys.IsPress(KEY_LEFT_SHIFT) || keys.IsPress(KEY_RIGHT_SHIFT) ? -1 : 1;
  } else if (vertical || both) {
    if (keys.IsPush(KEY_UP)) {
      step = -1;
    } else if (keys.IsPush(KEY_DOWN)) {
      step = 1;
    }
  }
  if (!vertical || both) {
    if (keys.IsPush(KEY_LEFT)) {
      step -= 1;
    } else if (keys.IsPush(KEY_RIGHT)) {
      step += 1;
    }
  }
  return step;
}

int CSelector::Stepped(int step) const {
  int n = focus;
  if (step == 0) return n;
  for (int tries = 0; tries <= count; ++tries) {
    n += step;
    if (n < 0) {
      n = count - 1;
    } else if (n >= count) {
      n = 0;
    }
    if (buttons[n] != nullptr) break;
  }
  return n;
}

void CSelector::Focus(CImageButton& button) {
  button.hover = true;
  button.armed = true;
  GetContext()->GetMouseInput().GetXY(button.pressX, button.pressY);
  PlayButtonSound(*this, kButtonHoverSound);
}

void CSelector::OnMove() {
  if (chosen != -1 || focus < 0 || focus >= count) return;
  int n = Stepped(KeyStep());
  if (const bool* pointed = std::find(hover, hover + count, true); pointed != hover + count) {
    n = static_cast<int>(pointed - hover);
  }
  if (n != focus) {
    if (buttons[focus] != nullptr) buttons[focus]->hover = false;
    if (buttons[n] != nullptr) Focus(*buttons[n]);
    focus = n;
  } else {
    const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
    if ((keys.IsPush(KEY_ENTER) || keys.IsPush(KEY_PAD_ENTER)) && !keys.IsPress(KEY_SPACE)) {
      clicked[focus] = true;
      chosen = focus;
    } else if (const bool* hit = std::find(clicked, clicked + count, true); hit != clicked + count) {
      chosen = static_cast<int>(hit - clicked);
    }
  }
  if (buttons[focus] != nullptr && !buttons[focus]->hover) Focus(*buttons[focus]);
}

}  // namespace app
