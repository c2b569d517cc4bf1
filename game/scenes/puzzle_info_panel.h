// CPuzzleInfoPanel: the two picture buttons at the right edge of the puzzle
// table: F4 leaves the problem for the menu, F9 turns the automatic sorting
// of the hand on and off. The scene reads the sorting choice every frame.
#pragma once

#include <array>

#include "game/frame/task.h"

namespace app {

class CPictureButton;

class CPuzzleInfoPanel : public CTask {
 public:
  enum Button : int { kMenuButton = 0, kAutoSortButton = 1 };
  static constexpr int kMenuPicture = 4;
  static constexpr int kAutoSortPicture = 11;  // 12 while sorting is on
  static constexpr int kToggleSound = 104;

  // The sorting starts as the game data's option.
  CPuzzleInfoPanel();

  void OnMove() override;
  void DisableButtons();
  void EnableButtons();
  // Once the problem has ended the sorting no longer changes.
  void DisableAutoSortButton();

  // The sorting button shows picture kAutoSortPicture + 1 while it is on.
  bool AutoSortOn() const;

  std::array<CPictureButton*, 2> buttons{};
};

}  // namespace app
