// CRiichiStick: the 1000-point stick that a riichi declaration throws from
// the declaring seat's edge of the table towards its centre: it flies in,
// bounces, settles near the centre and clicks down, with a sound at each
// stage and one more when it is taken away.
#pragma once

#include "game/scenes/glide.h"
#include "game/frame/task.h"
#include "game/table/panels/point_stick_sprite.h"

namespace app {

class CRiichiStick : public CTask {
 public:
  static constexpr int kSheet = CPointStickSprite::kSheet;
  static constexpr int kPicture = 1;
  static constexpr int kThrowSoundFirst = 88;  // 88..91, one at random
  static constexpr int kSettleSound = 85;
  static constexpr int kRemoveSound = 43;
  static constexpr int kStartRadius = 343;
  static constexpr int kBounceRadius = 220;
  static constexpr int kRestRadius = 70;

  // At the seat's edge, turned to the seat, at rest.
  explicit CRiichiStick(int seat);
  ~CRiichiStick() override;

  void OnMove() override;
  void OnDraw() override;

  bool moving = false;
  bool bounceAfter = false;
  Glide glide;  // the centre and the angle (1024 per turn)
  int seat;
  int steps = 0;
  int frame = 0;  // frames counted at rest

 private:
  // Sets the target to the point at `radius` in the seat's direction.
  void AimAt(int radius);
  // A small hop about the current point, turned back square to the table.
  void Bounce();
};

}  // namespace app
