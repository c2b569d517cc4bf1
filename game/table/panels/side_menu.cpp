/*
 * Builds the right-edge button column from a fixed table and attaches the buttons and the optional
 * warning as child tasks. Each frame, presses become actions and the option pictures are copied
 * back to the buttons. Help and purchase open pages, quit queues a scene command, and the option
 * buttons change picture offsets and play the toggle sound.
 */
#include "game/table/panels/side_menu.h"

#include "game/frame/campaign_urls.h"
#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/frame/scene_command.h"
#include "game/widgets/label.h"
#include "game/widgets/picture_button.h"
#include "game/widgets/widget_text.h"

namespace app {
namespace {

constexpr SoundEffectId kToggleSound = 104;
// A key code of -1 gives the quit button no key.
constexpr int kNoKey = -1;

struct MenuButton {
  int picture;
  POINT point;
  int key;  // DirectInput: F1, F3, F5, F7, F8, F9
};
// Entries follow the Button enum, so an entry's index is its button id.
constexpr std::array<MenuButton, CSideMenu::kMaxButtons> kButtons = {{
    {0, {814, 168}, 0x3B},
    {4, {814, 216}, kNoKey},
    {5, {814, 264}, 0x3D},
    {6, {814, 312}, 0x3F},
    {8, {814, 360}, 0x41},
    {13, {846, 432}, 0x42},
    {11, {814, 472}, 0x43},
}};

}  // namespace

std::string SideMenuHelpUrl() { return kServiceHomeUrl + GetParamString("URL_S_HELP"); }

std::string SideMenuPurchaseUrl() { return kServiceHomeUrl + std::string("sys/") + GetParamString("URL_D_BUY"); }

// The short menu stops at kPurchase (index 2), three buttons; the full one at kAutoSort (index 6),
// all seven.
CSideMenu::CSideMenu(bool short_menu) : last_index_(short_menu ? kPurchase : kAutoSort) {
  const CGameData& data = *GetContext()->GetGameData().Get();
  picture_offset_[kCallMode] = 2;
  // Call mode starts at offset 2; automatic sorting starts from the game data's setting.
  picture_offset_[kAutoSort] = data.auto_sort ? 1 : 0;
  for (int i = 0; i <= last_index_; ++i) {
    const MenuButton& entry = kButtons[i];
    buttons_[i] = new CPictureButton(entry.point, entry.picture, entry.key);
    buttons_[i]->pictureOffset = picture_offset_[i];
    AttachTask(buttons_[i], this);
    // The warning stands just above the purchase button.
    if (i == kPurchase && data.player_points >= 0 && data.player_points < data.points_for_next_game) {
      warning_ = new CLabel(" 次局ポイント不足！", {802, 248}, 0, 1200, 20, 0, false, true, FACE_P_GOTHIC,
                            0xD0000000);
      AttachTask(warning_, this);
    }
  }
}

void CSideMenu::OnMove() {
  for (int i = 0; i <= last_index_; ++i) {
    // Clicks come first so that a changed offset reaches its button in the same frame.
    if (buttons_[i]->WentDown()) Click(i);
  }
  for (int i = 0; i <= last_index_; ++i) buttons_[i]->pictureOffset = picture_offset_[i];
  if (warning_ != nullptr) {
    warning_->SetVisible(blink_frame_ < kWarningShown);
    // With a 60-frame period and 30 shown, the warning is visible in frames 0..29 and hidden in
    // 30..59 of each cycle.
    blink_frame_ = (blink_frame_ + 1) % kWarningPeriod;
  }
}

void CSideMenu::Click(int button) {
  switch (button) {
    case kHelp: GetContext()->GetPageOpener().Open(SideMenuHelpUrl()); break;
    case kQuit: GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_QUIT); break;
    case kPurchase:
      GetContext()->GetPageOpener().Open(SideMenuPurchaseUrl());
      if (warning_ != nullptr) {
        // The pointer is cleared after Kill so that OnMove stops blinking it and GetWarning
        // reports null.
        warning_->Kill();
        warning_ = nullptr;
      }
      break;
    case kDiscardStyle:
      // XOR with 1 flips the offset between 0 and 1.
      picture_offset_[kDiscardStyle] ^= 1;
      PlaySE(kToggleSound);
      break;
    case kCallMode:
      // Pictures 9 and 10 in turn; after the call set, back to 9.
      picture_offset_[kCallMode] = picture_offset_[kCallMode] >= 2 ? 1 : picture_offset_[kCallMode] + 1;
      // Call mode and call set exclude each other: each press lights its own button and resets the
      // other.
      picture_offset_[kCallSet] = 0;
      PlaySE(kToggleSound);
      break;
    case kCallSet:
      picture_offset_[kCallSet] = 1;
      picture_offset_[kCallMode] = 0;
      PlaySE(kToggleSound);
      break;
    case kAutoSort:
      picture_offset_[kAutoSort] ^= 1;
      PlaySE(kToggleSound);
      break;
    default: break;
  }
}

}  // namespace app
