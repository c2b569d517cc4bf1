/*
 * Draws one meld as a row of small tile images from its own copy of the meld. The constructor
 * fixes the tile count and shifts the starting x by meld size and origin. OnDraw then places the
 * tiles left to right, turning the called tile a quarter turn and replacing the outer two tiles of
 * a concealed kan with NO_TILE.
 */
#include "game/table/panels/explanation_meld_sprite.h"

#include "game/frame/game_frame.h"

namespace app {
namespace {

constexpr int kTileLayer = 521;
constexpr int kQuarterTurnAngle = 256;

// A pair has two tiles, a kan four, and every other meld type three.
int TileCountOf(const rules::CMeld& meld) {
  switch (meld.typ) {
    case rules::TOITSU: return 2;
    case rules::KANTSU: return 4;
    default: return 3;
  }
}

}  // namespace

CMeldSprite::CMeldSprite(const rules::CMeld& meld, int x, int y)
    : meld_(meld), count_(TileCountOf(meld)), x_(x), y_(y) {
  const bool from_hand = meld.frm == rules::FROM_OWN_HAND;
  // Start offsets: a concealed four-tile meld moves 5 pixels right, a concealed triplet 20 and a
  // called triplet 15; called kans and pairs stay put.
  if (count_ == 4 && from_hand) x_ += 5;
  if (count_ == 3) x_ += from_hand ? 20 : 15;
}

void CMeldSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  const bool concealed_kan = rules::IsConcealedKan(meld_);
  const bool called = meld_.frm != rules::FROM_OWN_HAND;
  int x = x_;
  for (int i = 0; i < count_; ++i) {
    rules::TileId tile = meld_.ctt[i];
    if (concealed_kan && (i == 0 || i == 3)) tile = rules::NO_TILE;
    table::CFastPlane* picture = frame->GetImageStore().GetTileImage(tile, true, false, false);
    // A tile lying on its side takes 40 pixels and sits 42 lower; an upright tile takes 30. For
    // example, a called triplet with the called tile in the middle advances 30 + 40 + 30 pixels.
    if (called && tile == meld_.tgt) {
      // The called tile lies on its side.
      renderer.AddRotatedPlane(picture, x, y_ + 42, kQuarterTurnAngle, kTileLayer, table::PLANE_NORMAL);
      x += 40;
    } else {
      renderer.AddRotatedPlane(picture, x, y_, 0, kTileLayer, table::PLANE_NORMAL);
      x += 30;
    }
  }
}

}  // namespace app
