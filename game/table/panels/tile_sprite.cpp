#include "game/table/panels/tile_sprite.h"

#include "game/frame/game_frame.h"

namespace app {

CTileSprite::CTileSprite(rules::TileId tile, int x, int y, std::uint32_t tint)
    : tile_(tile), x_(x), y_(y), tint_(tint == 0 ? 0 : SubtractiveTint(tint)) {}

std::uint32_t CTileSprite::SubtractiveTint(std::uint32_t tint) {
  return (0xFFFFFFu - (tint & 0xFFFFFFu)) | (tint & 0xFF000000u);
}

void CTileSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  // The tint darkens the face inside the tile's one-pixel edge.
  if (tint_ != 0) renderer.AddRect(x_ + 1, y_ + 1, 30, 40, tint_, table::RECT_SUB, kTintLayer);
  // The table model of this build has no alternative tile back, so a
  // face-down tile shows the standard back.
  table::CFastPlane* picture = frame->GetImageStore().GetTileImage(tile_, true, false, false);
  renderer.AddRotatedPlane(picture, x_, y_, 0, kTileLayer, table::PLANE_NORMAL);
}

}  // namespace app
