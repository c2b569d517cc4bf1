#include "game/scenes/page_button_group.h"

#include "game/widgets/image_button.h"

namespace app {

void CPageButtonGroup::SetButton(int slot, CImageButton* button) {
  if (slot < 0 || slot >= kButtonCount) return;
  buttons[slot] = button;
  if (button != nullptr) button->SetHoverKeptByGroup();
}

void CPageButtonGroup::OnMove() {
  for (int slot = 0; slot < kButtonCount; ++slot) {
    if (buttons[slot] != nullptr && buttons[slot]->WentDown()) {
      chosen = slot;
      return;
    }
  }
}

}  // namespace app
