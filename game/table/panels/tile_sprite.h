// CTileSprite: one small tile picture, optionally darkened toward a tint,
// for the panels that show tiles outside the hand (result pages, records).
#pragma once

#include <cstdint>

#include "game/frame/task.h"
#include "game/rules/tiles.h"

namespace app {

class CTileSprite : public CTask {
 public:
  // Layers of the tile and of its tint, above the panels it sits on.
  static constexpr int kTileLayer = 520;
  static constexpr int kTintLayer = 521;

  // The tile (255 a face-down tile) with its top-left corner at (x, y); a
  // tint of 0 draws the tile as it is.
  CTileSprite(rules::TileId tile, int x, int y, std::uint32_t tint = 0);

  void OnDraw() override;

  rules::TileId GetTile() const { return tile_; }
  std::uint32_t GetStoredTint() const { return tint_; }

  // The colour subtracted over the tile for a tint: its colour bits
  // inverted, its alpha kept, so that subtracting it leaves the tint's hue.
  static std::uint32_t SubtractiveTint(std::uint32_t tint);

 private:
  rules::TileId tile_;
  int x_;
  int y_;
  std::uint32_t tint_;
};

}  // namespace app
