/*
 * Keeps one fixed 136-entry tile array and three counters. Live draws advance from the front,
 * while replacement draws and indicator reveals read fixed places near the back. Shuffle rebuilds
 * the sorted wall before swapping, so it also clears every counter.
 */
#include "game/rules/puzzle_wall.h"

#include <utility>

namespace rules {
namespace {

constexpr int kShufflePasses = 1000;

CPuzzleWall::Tiles SortedTiles() {
  CPuzzleWall::Tiles tiles{};
  for (int copy = 0; copy < 4; ++copy) {
    // Copy-major order: index copy * KIND_COUNT + kind holds that copy of that kind.
    for (int kind = 0; kind < KIND_COUNT; ++kind) tiles[static_cast<size_t>(copy * KIND_COUNT + kind)] = MakeTileId(copy, kind);
  }
  return tiles;
}

}  // namespace

CPuzzleWall::CPuzzleWall() : tiles_(SortedTiles()) {}

CPuzzleWall::CPuzzleWall(const Tiles& tiles) : tiles_(tiles) {}

void CPuzzleWall::Shuffle(CRuntimeRandom& random, int seed, int extraPasses) {
  *this = CPuzzleWall();
  // A negative seed leaves the generator where it was, so the swaps continue its current sequence.
  if (seed >= 0) random.Seed(static_cast<std::uint32_t>(seed));
  for (int pass = 0; pass < kShufflePasses * (extraPasses + 1); ++pass) {
    const int a = random.Next() % kTileCount;
    const int b = random.Next() % kTileCount;
    std::swap(tiles_[static_cast<size_t>(a)], tiles_[static_cast<size_t>(b)]);
  }
}

TileId CPuzzleWall::DrawLive() {
  if (LiveLeft() <= 0) return NO_TILE;
  return tiles_[static_cast<size_t>(liveDrawn_++)];
}

TileId CPuzzleWall::DrawReplacement() {
  if (replacementsDrawn_ >= kMaxReplacements) return NO_TILE;
  // The upper then the lower tile of the last stack, then of the one before.
  const int index = kTileCount - 1 - (replacementsDrawn_ ^ 1);
  ++replacementsDrawn_;
  return tiles_[static_cast<size_t>(index)];
}

TileId CPuzzleWall::RevealIndicator() {
  if (indicatorsShown_ >= kMaxIndicators) return NO_TILE;
  return DoraIndicator(indicatorsShown_++);
}

}  // namespace rules
