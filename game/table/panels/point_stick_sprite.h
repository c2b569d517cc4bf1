// CPointStickSprite: one point stick thrown onto the table. It flies to its
// target in a few frames, turning as it goes, and lands a little askew.
#pragma once

#include "game/frame/task.h"

namespace app {

class CPointStickSprite : public CTask {
 public:
  // The stick pictures: sheet 27, one index per kind.
  static constexpr int kSheet = 27;

  // A stick of picture `picture` lying at (x, y) across seat side q (0..3),
  // turned a little at random unless a Shift key is held (twice as much
  // with a Ctrl key).
  CPointStickSprite(int side, int x, int y, int picture, int z);

  void OnMove() override;
  void OnDraw() override;

  // Flies to a point a little away from where it lies in 3 frames; with
  // again it tosses once more, turned to the opposite side, on arrival.
  void Toss(bool again = false);
  // Flies to (x, y) in `frames` frames, keeping its angle.
  void FlyTo(int x, int y, int frames);
  bool IsFlying() const { return frames_left_ > 0; }

 private:
  void TossFrom(int side);

  int picture_;
  bool toss_again_ = false;
  int x_;
  int y_;
  int target_x_;
  int target_y_;
  // 1024ths of a turn.
  int angle_;
  int target_angle_;
  int z_;
  int side_;
  int frames_left_ = 0;
};

// A random int from low to high, both included, from the application's
// generator.
int RandomBetween(int low, int high);

}  // namespace app
