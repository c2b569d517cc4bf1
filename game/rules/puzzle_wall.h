// CPuzzleWall: the wall of a practice or examination problem. It holds the
// 136 tiles in the order they leave the wall, shuffled reproducibly from the
// problem's number, and counts what has left it: live tiles from the front,
// replacement tiles for kans from the dead wall's end, and the dora
// indicators turned up. The wall view on the table screen draws it.
//
// Deal indices count tiles in the order they leave: 0..121 are the live
// wall, 122..135 the dead wall, whose indicators lie at 130, 128, ... (dora)
// and 131, 129, ... (ura-dora) and whose replacements are 134, 135, 132, 133.
#pragma once

#include <array>

#include "game/rules/runtime_random.h"
#include "game/rules/tiles.h"

namespace rules {

class CPuzzleWall {
 public:
  static constexpr int kTileCount = 136;
  static constexpr int kLiveWallEnd = 122;
  static constexpr int kMaxReplacements = 4;
  static constexpr int kMaxIndicators = 5;
  using Tiles = std::array<TileId, kTileCount>;

  // Sorted (copy by copy, kind by kind), nothing taken.
  CPuzzleWall();
  // In the given order, nothing taken.
  explicit CPuzzleWall(const Tiles& tiles);

  // Sorted, the generator reseeded when seed >= 0, then 1000 x (extraPasses
  // + 1) swaps of two places the generator picks; nothing taken.
  void Shuffle(CRuntimeRandom& random, int seed, int extraPasses);

  // The next live tile, which leaves the wall; NO_TILE once none is left.
  TileId DrawLive();
  // The next replacement tile, which leaves the dead wall; NO_TILE after
  // the fourth.
  TileId DrawReplacement();
  // Turns up the next dora indicator and answers it; NO_TILE after the
  // fifth.
  TileId RevealIndicator();

  // Live tiles not yet drawn: each replacement drawn shortens the live wall
  // by one.
  int LiveLeft() const { return kLiveWallEnd - replacementsDrawn_ - liveDrawn_; }
  int LiveDrawn() const { return liveDrawn_; }
  int ReplacementsDrawn() const { return replacementsDrawn_; }
  int IndicatorsShown() const { return indicatorsShown_; }
  // Dora and ura-dora indicator k (0..4), shown or not.
  TileId DoraIndicator(int k) const { return tiles_[static_cast<size_t>(kFirstDoraIndex - 2 * k)]; }
  TileId UraIndicator(int k) const { return tiles_[static_cast<size_t>(kFirstDoraIndex + 1 - 2 * k)]; }
  // The indicator turned up last; NO_TILE before the first.
  TileId LastIndicator() const { return indicatorsShown_ > 0 ? DoraIndicator(indicatorsShown_ - 1) : NO_TILE; }
  const Tiles& AllTiles() const { return tiles_; }

 private:
  static constexpr int kFirstDoraIndex = 130;

  Tiles tiles_{};
  int liveDrawn_ = 0;
  int replacementsDrawn_ = 0;
  int indicatorsShown_ = 0;
};

}  // namespace rules
