/*
 * Animates one point stick as a frame task. The constructor places it at its side's quarter-turn
 * angle, tilted at random unless Shift is held. Toss and FlyTo only set a target and a frame
 * count. OnMove then eases position and angle toward that target once per frame until the count
 * runs out. OnDraw blits the stick's picture at the current state.
 */
#include "game/table/panels/point_stick_sprite.h"

#include "game/frame/game_frame.h"
#include "game/rules/runtime_random.h"

namespace app {
namespace {

// DirectInput codes of the keys that change the throw.
constexpr int kKeyLeftShift = 0x2A;
constexpr int kKeyRightShift = 0x36;
constexpr int kKeyLeftControl = 0x1D;
constexpr int kKeyRightControl = 0x9D;
constexpr int kTossFrames = 3;

}  // namespace

// With (-31, 32) this takes the generator's value modulo 64, giving one of 64 values from -31 to
// 32.
int RandomBetween(int low, int high) { return low + rules::ApplicationRandom().Next() % (high - low + 1); }

// An angle of side * 256 is a quarter turn per side in 1024ths. Both angle_ and target_angle_
// start there, so a stick that is never tossed stays at rest.
CPointStickSprite::CPointStickSprite(int side, int x, int y, int picture, int z)
    : picture_(picture), x_(x), y_(y), target_x_(x), target_y_(y), angle_(side * 256), target_angle_(side * 256),
      z_(z), side_(side) {
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  // Holding Shift keeps the stick square to its side; otherwise it is tilted by up to about 32
  // steps, or about 64 with Ctrl.
  if (!keys.IsPress(kKeyLeftShift) && !keys.IsPress(kKeyRightShift)) {
    const bool wide = keys.IsPress(kKeyLeftControl) || keys.IsPress(kKeyRightControl);
    angle_ += wide ? RandomBetween(-63, 64) : RandomBetween(-31, 32);
  }
  // The target is set to the tilted angle so that the first OnMove does not turn the stick back to
  // the square angle.
  target_angle_ = angle_;
}

void CPointStickSprite::Toss(bool again) {
  toss_again_ = again;
  TossFrom(side_);
}

void CPointStickSprite::TossFrom(int side) {
  // A stick rolls further along its side's length than across it.
  const int along = RandomBetween(-15, 16);
  // The along-axis roll is chosen by the stick's own side_, not by the side passed in; only the
  // target angle follows `side`.
  target_x_ = x_ + RandomBetween(-23, 24) + (side_ % 2 == 1 ? along : 0);
  target_y_ = y_ + RandomBetween(-23, 24) + (side_ % 2 == 0 ? along : 0);
  target_angle_ = side * 256 + RandomBetween(-31, 32);
  frames_left_ = kTossFrames;
}

void CPointStickSprite::FlyTo(int x, int y, int frames) {
  target_x_ = x;
  target_y_ = y;
  target_angle_ = angle_;
  frames_left_ = frames;
}

void CPointStickSprite::OnMove() {
  if (frames_left_ <= 0) return;
  // Each frame covers 1/(frames_left_+1) of what remains. From 100 pixels away with 3 frames the
  // steps are 25, 25 and 25, and the last frame then snaps the stick onto the target.
  const int share = frames_left_ + 1;
  x_ += (target_x_ - x_) / share;
  y_ += (target_y_ - y_) / share;
  angle_ += (target_angle_ - angle_) / share;
  if (--frames_left_ > 0) return;
  x_ = target_x_;
  y_ = target_y_;
  angle_ = target_angle_;
  // The flag is cleared before the second toss, so Toss(true) produces exactly one extra toss,
  // turned toward the opposite side.
  if (toss_again_) {
    toss_again_ = false;
    TossFrom((side_ + 2) % 4);
  }
}

void CPointStickSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  frame->GetRenderer().AddImage(frame->GetImageStore().Get(kSheet, picture_), x_, y_, angle_, z_ + 50,
                                table::SHADOW_NEAR, 0, 0);
}

}  // namespace app
