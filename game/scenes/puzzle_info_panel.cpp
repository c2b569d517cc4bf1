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
constexpr std::array<InfoButton, 2> kInfoButtons = {{
    {{814, 516}, CPuzzleInfoPanel::kMenuPicture, kKeyF4},
    {{814, 558}, CPuzzleInfoPanel::kAutoSortPicture, kKeyF9},
}};

}  // namespace

CPuzzleInfoPanel::CPuzzleInfoPanel() {
  for (size_t i = 0; i < kInfoButtons.size(); ++i) {
    const InfoButton& info = kInfoButtons[i];
    buttons[i] = new CPictureButton(info.point, info.picture, info.key, &pictureOffset[i], &clicked[i], &selected,
                                    &hover);
    AttachTask(buttons[i], this);
  }
  pictureOffset[kAutoSortButton] = GetContext()->GetGameData().Get()->auto_sort ? 1 : 0;
}

void CPuzzleInfoPanel::OnMove() {
  if (clicked[kMenuButton]) GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_MENU);
  if (clicked[kAutoSortButton]) {
    pictureOffset[kAutoSortButton] = 1 - pictureOffset[kAutoSortButton];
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
