#include "game/scenes/page_button_group.h"

namespace app {

void CPageButtonGroup::OnMove() {
  for (int slot = 0; slot < kButtonCount; ++slot) {
    if (clicked[slot]) {
      chosen = slot;
      return;
    }
  }
}

}  // namespace app
