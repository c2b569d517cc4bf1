// CScatterPanel: point sticks thrown onto the table from a seat's side, one
// or two a frame, kind by kind, with a clatter that grows with their number;
// they can be tossed again or gathered toward a seat.
#pragma once

#include <array>
#include <vector>

#include "game/frame/sound_effect_list.h"
#include "game/frame/task.h"

namespace app {

class CPointStickSprite;

// The clatter of n sticks.
SoundEffectId StickSound(int sticks);

class CScatterPanel : public CTask {
 public:
  static constexpr int kStickKinds = 4;

  // Sticks of the four kinds thrown from seat side `seat` (0..3).
  CScatterPanel(int seat, const std::array<int, kStickKinds>& counts);
  // The clatter of the sticks not thrown.
  ~CScatterPanel() override;

  void OnMove() override;

  // The sticks' three operations, which nothing in the game calls yet: kept
  // with the panel for a table that shows its point payments.
  bool AnyFlying() const;
  void TossAgain();
  // Every stick flies in 8 frames to a point between the seat's start
  // point and the table's centre.
  void GatherToward(int seat);

 private:
  int RemainingSticks() const;

  int start_x_;
  int start_y_;
  std::array<int, kStickKinds> counts_;
  int kind_ = 0;
  int next_z_ = 10;
  int seat_;
  std::vector<CPointStickSprite*> sticks_;
};

}  // namespace app
