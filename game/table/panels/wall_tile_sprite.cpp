/*
 * Moves and draws one wall tile. OnMove steps an armed flight towards its target and ends it
 * exactly on the target. OnDraw shows the face when the tile is turned up and at rest, or always
 * when alwaysFaceUp is set; otherwise it shows the back. The position and state fields are public
 * and set from outside; FlyTo only arms the flight. Drawing only adds images and rectangles to the
 * frame's renderer.
 */
#include "game/table/panels/wall_tile_sprite.h"

#include "game/frame/game_frame.h"
#include "game/table/panels/panel_sound.h"
#include "game/render/sprite_record.h"

namespace app {
namespace {

constexpr int kLowerLayer = 20;
constexpr int kUpperLayer = 25;
// A flying tile is drawn above every tile at rest.
constexpr int kFlyingLayerRise = 15;
constexpr int kCastShadowSheet = 10;
constexpr int kFirstDealSound = 55;

// At these two angles the tile lies across, so its face box is 39 by 29 instead of 29 by 39.
bool LiesAcross(int angle) { return angle == 256 || angle == 768; }

}  // namespace

CWallTileSprite::CWallTileSprite(int x, int y, int angle, bool upper, bool altBack, rules::CRuntimeRandom& random)
    : x(x),
      y(y),
      homeX(x),
      homeY(y),
      targetX(x),
      targetY(y),
      angle(angle),
      layer(upper ? kUpperLayer : kLowerLayer),
      shadowMode(upper ? table::SHADOW_FAR : table::SHADOW_NEAR),
      upper(upper),
      altBack(altBack) {
  // A few tiles sit slightly out of line, across the wall's direction.
  if (random.Next() % 17 < 3) {
    // The jitter shifts the tile across the wall's line, on x for a tile lying across and on y
    // otherwise.
    jitter = random.Next() % 5 - 2;
    if (LiesAcross(angle)) {
      this->x += jitter;
    } else {
      this->y += jitter;
    }
  }
  subX = random.Next() % 65535;
  subY = random.Next() % 65535;
}

void CWallTileSprite::FlyTo(int toX, int toY, int frames, bool sound, bool shadow) {
  targetX = toX;
  targetY = toY;
  framesLeft = frames;
  soundOnArrival = sound;
  castShadow = shadow;
  flying = true;
}

void CWallTileSprite::OnMove() {
  if (!flying) return;
  const int n = framesLeft;
  // Each frame covers 1/(n+1) of the remaining distance, so the speed stays even. For 100 pixels
  // with framesLeft 4, the tile moves 20 pixels on each of five frames. The final n = 0 step
  // divides by one.
  x += (targetX - x) / (n + 1);
  y += (targetY - y) / (n + 1);
  if (n > 0) {
    framesLeft = n - 1;
    return;
  }
  x = targetX;
  y = targetY;
  flying = false;
  // The cast shadow lasts only for the flight; once landed, the tile draws with its resting shadow
  // mode.
  castShadow = false;
  if (soundOnArrival) PlayRandomPanelSound(*this, kFirstDealSound, 3);
}

void CWallTileSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  const int z = flying ? layer + kFlyingLayerRise : layer;
  // A turned-up tile still in flight shows its back; alwaysFaceUp shows the face regardless.
  if ((revealed && !flying) || alwaysFaceUp) {
    if (highlight != 0) {
      const int width = LiesAcross(angle) ? 39 : 29;
      const int height = LiesAcross(angle) ? 29 : 39;
      // Subtracting the inverted colour multiplies the face towards the tint.
      const std::uint32_t colour = (highlight & 0xFF000000u) | (0xFFFFFFu - (highlight & 0xFFFFFFu));
      renderer.AddRect(x - width / 2, y - height / 2, width, height, colour, table::RECT_SUB, z + 1);
    }
    renderer.AddImage(store.GetTileImage(code, true, false, false), x, y, angle, z, shadowMode, 0, 0);
    return;
  }
  // While casting its own shadow, the back drops the renderer's shadow. The shadow sheet is then
  // added 5 pixels down and right, one layer below.
  renderer.AddImage(store.GetTileImage(255, true, false, altBack), x, y, angle, z,
                    castShadow ? table::SHADOW_NONE : shadowMode, subX, subY);
  if (castShadow) {
    renderer.AddImage(store.Get(kCastShadowSheet, 0), x + 5, y + 5, angle, z - 1, table::SHADOW_NONE, 0, 0);
  }
}

}  // namespace app
