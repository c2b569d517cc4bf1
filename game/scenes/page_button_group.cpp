/*
 * Keeps checked references to three buttons and, each move, records the first slot whose button
 * went down. Out-of-range slots are ignored when setting and read as null, as does a slot whose
 * button is gone.
 */
#include "game/scenes/page_button_group.h"

#include "game/widgets/image_button.h"

namespace app {

void CPageButtonGroup::SetButton(int slot, CImageButton* button) {
  if (slot < 0 || slot >= kButtonCount) return;
  buttons_[slot] = CTaskRef<CImageButton>(button);
  if (button != nullptr) button->SetHoverKeptByGroup();
}

CImageButton* CPageButtonGroup::Button(int slot) const {
  return slot >= 0 && slot < kButtonCount ? buttons_[slot].Get() : nullptr;
}

void CPageButtonGroup::OnMove() {
  for (int slot = 0; slot < kButtonCount; ++slot) {
    if (const CImageButton* button = Button(slot); button != nullptr && button->WentDown()) {
      chosen = slot;
      return;
    }
  }
}

}  // namespace app
