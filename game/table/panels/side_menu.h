// CSideMenu: the column of picture buttons at the right edge of the online
// table: help, quit, purchase, and the option toggles (discard style, call
// modes, automatic sorting), with a blinking warning while the player's
// points do not reach the next game.
#pragma once

#include <array>
#include <string>

#include "game/frame/task.h"

namespace app {

class CLabel;
class CPictureButton;

// The pages the menu opens: our service's address and the parameter text
// that names the page. The platform opens nothing but http and https.
std::string SideMenuHelpUrl();
std::string SideMenuPurchaseUrl();

class CSideMenu : public CTask {
 public:
  static constexpr int kMaxButtons = 7;
  static constexpr int kWarningPeriod = 60;
  static constexpr int kWarningShown = 30;

  enum Button : int { kHelp, kQuit, kPurchase, kDiscardStyle, kCallMode, kCallSet, kAutoSort };

  // Help, quit and purchase when short; all seven otherwise.
  explicit CSideMenu(bool short_menu);

  // Acts on the buttons that went down; the buttons show the pictures of
  // the options as they now stand.
  void OnMove() override;

  int GetButtonCount() const { return last_index_ + 1; }
  // Added to each button's picture index.
  int GetPictureOffset(int button) const { return picture_offset_[button]; }
  // Null once the purchase page has been opened, or when the points suffice.
  CLabel* GetWarning() const { return warning_; }

 private:
  void Click(int button);

  std::array<int, kMaxButtons> picture_offset_{};
  std::array<CPictureButton*, kMaxButtons> buttons_{};
  int last_index_;
  CLabel* warning_ = nullptr;
  int blink_frame_ = 0;
};

}  // namespace app
