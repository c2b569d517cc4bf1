/*
 * Builds the two picture buttons from kInfoButtons in Button order, and sets the sorting button's
 * picture offset from the game data's option. Each move, the menu button queues the menu command,
 * and the sorting button flips its offset between 0 and 1 with a sound. AutoSortOn reads that
 * offset, so the picture shown is the state.
 */
#include "game/scenes/puzzle_info_panel.h"

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/frame/sound_effect_list.h"
#include "game/widgets/picture_button.h"

namespace app {
namespace {

constexpr int kKeyF4 = 0x3E;
constexpr int kKeyF9 = 0x43;

struct InfoButton {
  POINT point;
  int picture;
  int key;
};
// The order must follow Button: index 0 is the menu button, 1 the sorting button.
constexpr std::array<InfoButton, 2> kInfoButtons = {{
    {{814, 516}, CPuzzleInfoPanel::kMenuPicture, kKeyF4},
    {{814, 558}, CPuzzleInfoPanel::kAutoSortPicture, kKeyF9},
}};

}  // namespace

CPuzzleInfoPanel::CPuzzleInfoPanel() {
  for (size_t i = 0; i < kInfoButtons.size(); ++i) {
    const InfoButton& info = kInfoButtons[i];
    buttons[i] = new CPictureButton(info.point, info.picture, info.key);
    AttachTask(buttons[i], this);
  }
  buttons[kAutoSortButton]->pictureOffset = GetContext()->GetGameData().Get()->auto_sort ? 1 : 0;
}

bool CPuzzleInfoPanel::AutoSortOn() const { return buttons[kAutoSortButton]->pictureOffset > 0; }

void CPuzzleInfoPanel::OnMove() {
  if (buttons[kMenuButton]->WentDown()) GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_MENU);
  if (buttons[kAutoSortButton]->WentDown()) {
    int& offset = buttons[kAutoSortButton]->pictureOffset;
    // 1 - offset swaps 0 and 1.
    offset = 1 - offset;
    PlaySE(kToggleSound);
  }
}

void CPuzzleInfoPanel::DisableButtons() {
  for (CPictureButton* button : buttons) button->disabled = true;
}

void CPuzzleInfoPanel::EnableButtons() {
  for (CPictureButton* button : buttons) button->disabled = false;
}

void CPuzzleInfoPanel::DisableAutoSortButton() { buttons[kAutoSortButton]->disabled = true; }

}  // namespace app
