/*
 * Animates the riichi stick. OnMove runs a glide while one is under way; otherwise it counts
 * frames at rest, starting the throw at 0, the settle at 1 and the click sound at 7. Points come
 * from the rotation table, a quarter turn per seat about the table centre, and the random source
 * picks the throw sound, the landing angles and the hop.
 */
#include "game/scenes/riichi_stick.h"

#include "game/frame/game_frame.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/panel_sound.h"
#include "game/render/render_tables.h"

namespace app {
namespace {

constexpr int kCentre = 384;
constexpr int kLayer = 100;
constexpr int kQuarter = 256;

struct StickPoint {
  int x, y;
};

// The point at `radius` from the table centre towards the seat; seat 0 lies
// below the centre, seat 1 to its right.
StickPoint SeatDirectionPoint(int seat, int radius) {
  const table::RotationEntry& r = table::RotationAt(seat * kQuarter);
  // The >> 16 takes the table's sin and cos as fixed point with 16 fraction bits, scaling them by
  // the radius.
  return {kCentre + ((radius * r.sin) >> 16), kCentre + ((radius * r.cos) >> 16)};
}

// Half a turn from the seat, give or take a few steps.
int FacingAngle(int seat) { return ((seat + 2) % 4) * kQuarter + 8 - rules::ApplicationRandom().Next() % 16; }

}  // namespace

CRiichiStick::CRiichiStick(int seat) : seat(seat) {
  const StickPoint start = SeatDirectionPoint(seat, kStartRadius);
  glide = {start.x, start.y, seat * kQuarter, start.x, start.y, seat * kQuarter};
}

CRiichiStick::~CRiichiStick() {
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Play(kRemoveSound);
}

void CRiichiStick::AimAt(int radius) {
  const StickPoint target = SeatDirectionPoint(seat, radius);
  glide.targetX = target.x;
  glide.targetY = target.y;
}

void CRiichiStick::OnMove() {
  if (moving) {
    // A finished throw chains into a bounce, and the bounce's own end clears moving without
    // another one.
    if (GlideStep(glide, steps)) {
      moving = false;
      if (bounceAfter) {
        Bounce();
        bounceAfter = false;
      }
    }
    return;
  }
  // The count stops at 8, so after the click the stick stays still until it is removed.
  if (frame >= 8) return;
  switch (frame) {
    case 0:
      PlaySE(kThrowSoundFirst + rules::ApplicationRandom().Next() % 4);
      AimAt(kBounceRadius);
      steps = 4;
      moving = true;
      bounceAfter = true;
      glide.targetAngle = FacingAngle(seat);
      break;
    case 1:
      AimAt(kRestRadius);
      steps = 5;
      moving = true;
      bounceAfter = false;
      glide.targetAngle = FacingAngle(seat);
      break;
    case 7:
      PlaySE(kSettleSound);
      break;
    default:
      break;
  }
  ++frame;
}

void CRiichiStick::Bounce() {
  rules::CRuntimeRandom& random = rules::ApplicationRandom();
  glide.targetX = glide.x;
  glide.targetY = glide.y;
  steps = 2;
  moving = true;
  glide.targetAngle = ((seat + 2) % 4) * kQuarter;
  // The hop goes along the stick's length, then a little either way.
  if (seat % 2 == 0) {
    // The length offset spans -15..16 pixels; the two lines below then add -3..4 on each axis.
    glide.targetY += 16 - random.Next() % 32;
  } else {
    glide.targetX += 16 - random.Next() % 32;
  }
  glide.targetX += 4 - random.Next() % 8;
  glide.targetY += 4 - random.Next() % 8;
}

void CRiichiStick::OnDraw() {
  CGameFrame& context = *GetContext();
  context.GetRenderer().AddImage(context.GetImageStore().Get(kSheet, kPicture, 0), glide.x, glide.y, glide.angle,
                                 kLayer + seat, table::SHADOW_NEAR, 0, 0);
}

}  // namespace app
