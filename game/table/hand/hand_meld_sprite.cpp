/*
 * Draws one declared meld and animates it. SlideTo starts a slide that OnMove eases toward the
 * target. Once the meld rests, OnMove counts kTurnFrames more frames before it turns the taken
 * tile sideways with a sound. OnDraw lays the tiles left to right, each advancing by its upright
 * or sideways stride.
 */
#include "game/table/hand/hand_meld_sprite.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/table/hand/hand_sound.h"
#include "game/table/hand/hand_sprite_draw.h"

namespace app {
namespace {

using hand_draw::kBlendNormal;
using hand_draw::kLayer;
constexpr int kQuarterTurn = 256;
using hand_sounds::kShortSlideSound;

}  // namespace

CHandMeldSprite::CHandMeldSprite(const rules::CMeld& meld, int x, int y)
    : kind(meld.typ), takenTile(meld.tgt), source(meld.frm), x(x), y(y) {
  FillTiles(meld);
}

void CHandMeldSprite::FillTiles(const rules::CMeld& meld) {
  count = meld.typ == rules::KANTSU ? 4 : 3;
  std::copy(std::begin(meld.ctt), std::end(meld.ctt), tiles.begin());
  width = 0;
  // The tile matching takenTile counts the sideways stride and every other tile the upright one,
  // so a called pon is 40 + 30 + 30 = 100 wide.
  for (int i = 0; i < count; ++i) width += tiles[i] == takenTile ? kSidewaysStride : kUprightStride;
}

void CHandMeldSprite::Refill(const rules::CMeld& meld) { FillTiles(meld); }

void CHandMeldSprite::SlideTo(int target) {
  targetX = target;
  sliding = true;
  frames = kTurnFrames;
}

void CHandMeldSprite::OnMove() {
  if (sliding) {
    // Dividing the remaining distance by frames + 1 gives even steps: 120 pixels with frames 3, 2,
    // 1, 0 moves 30 each frame, and the step taken at frames 0 covers whatever is left.
    x += (targetX - x) / (frames + 1);
    if (frames > 0) {
      --frames;
    } else {
      x = targetX;
      sliding = false;
      // Coming to rest restarts the countdown that turns the taken tile.
      frames = kTurnFrames;
    }
  } else if (frames > 0 && --frames == 0) {
    turned = true;
    PlayHandSoundOf(*this, kShortSlideSound, 3);
  }
}

bool CHandMeldSprite::IsSideways(int i) const {
  // A meld from the own hand never shows a tile sideways, and a taken tile lies sideways only
  // after the turn.
  return tiles[i] == takenTile && source != rules::FROM_OWN_HAND && turned;
}

void CHandMeldSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CImageStore& store = frame->GetImageStore();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  int cx = x;
  const int top = y + kFootDrop;
  for (int i = 0; i < count; ++i) {
    rules::TileId t = tiles[i];
    // A closed kan shows its two outer tiles face down.
    if (source == rules::FROM_OWN_HAND && kind == rules::KANTSU && (i == 0 || i == 3)) t = rules::NO_TILE;
    const bool sideways = IsSideways(i);
    if (doraCounts[i] > 0) hand_draw::AddDoraBadge(renderer, store, doraCounts[i], sideways ? cx + 8 : cx + 3, top);
    if (sideways) {
      // Turned a quarter about the corner put on the bottom row.
      renderer.AddRotatedPlane(store.GetTileImage(t, true, false, false), cx, top + kSidewaysStride - 1, kQuarterTurn,
                               kLayer, kBlendNormal);
      cx += kSidewaysStride;
    } else {
      renderer.AddRotatedPlane(store.GetTileImage(t, true, false, false), cx, top, 0, kLayer, kBlendNormal);
      cx += kUprightStride;
    }
  }
}

}  // namespace app
