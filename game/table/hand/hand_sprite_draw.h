// Drawing shared by the hand's tile and meld sprites: the layer and blend of
// their pictures, and the dora badge above a tile.
#pragma once

#include <algorithm>

#include "game/render/image_store.h"
#include "game/render/sprite_renderer.h"

namespace app::hand_draw {

inline constexpr int kLayer = 210;
inline constexpr int kBlendNormal = 1;
inline constexpr int kDoraBadgeSheet = 16;
// Four indicators and a red five make at most 5 dora on one tile.
inline constexpr int kDoraBadges = 5;

// The badge of a tile worth `doraCount` (1 or more) dora; (x, y) is the
// badge's left edge and the tile's top.
inline void AddDoraBadge(table::CSpriteRenderer& renderer, table::CImageStore& store, int doraCount, int x, int y) {
  renderer.AddRotatedPlane(store.Get(kDoraBadgeSheet, std::min(doraCount, kDoraBadges) - 1), x, y - 13, 0, kLayer,
                           kBlendNormal);
}

}  // namespace app::hand_draw
