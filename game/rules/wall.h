// The 136 tiles of one hand in wall order: the deal from the break, the dead
// wall (dora and ura-dora indicators, kan replacement tiles) and the
// bookkeeping of unseen tiles, tiles known in each hand and each river.
#pragma once

#include <array>
#include <deque>
#include <set>
#include <vector>

#include "game/rules/runtime_random.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"
#include "game/rules/wall_position.h"

namespace rules {

class CTable;

// The placement order of a rebuilt wall: per block, its 17 lower tiles, then
// its 17 upper tiles.
extern const std::array<int, WALL_TILE_COUNT> WallPlacementOrder;

class CWall : public CTableListener {
 public:
  static constexpr int kDoraCount = 5;
  static constexpr int kReplacementCount = 4;
  static constexpr int kDealtTiles = 53;

  TileVector tiles;
  TileVector spareTiles;
  std::array<std::deque<TileId>, SEAT_COUNT> riverTiles;
  std::set<TileId> unseenTiles;
  std::array<std::set<TileId>, SEAT_COUNT> knownTiles;
  TileVector doraIndicators;
  TileVector uraIndicators;
  TileVector replacementTiles;
  CTable* table = nullptr;

  // Fills and shuffles both tile vectors; `random` is reseeded with the
  // current time in seconds first, as every new wall is.
  explicit CWall(CTable* owner, CRuntimeRandom& random = ApplicationRandom());

  // Fresh bookkeeping and two fresh shuffles of the 136 tiles.
  void Reset();
  // Deals four hands (dealer first) from the break and fills the dead wall.
  void Deal(const CWallPosition& wallBreak, std::array<TileVector, SEAT_COUNT>& hands);

  void OnDeal(SeatIndex seat, uint8_t actor, const TileVector& dealt) override;
  void OnDraw(SeatIndex seat, uint8_t actor, TileId tile) override;
  void OnDiscard(SeatIndex seat, uint8_t actor, int32_t unused, TileId tile) override;
  void OnPon(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnChi(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnMinkan(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;

  // Set-ups of a wall from known hands. Entries of the placed vectors are
  // kinds or NO_TILE until FillUnknown turns them into tile ids.
  void ResetBookkeeping();
  void SetAllUnknown();
  // Places the kinds of the seat at deal position `position` (0 = dealer)
  // onto its live-wall numbers; false for a position outside 0-3.
  bool PlaceSeatTiles(const CWallPosition& wallBreak, const std::vector<TileKind>& kinds, int position);
  void PlaceDeadWall(const CWallPosition& wallBreak, const std::vector<TileKind>& dora,
                     const std::vector<TileKind>& ura, const std::vector<TileKind>& replacements);
  // Fills NO_TILE entries with the missing kinds and numbers the copies in
  // wall order. False, with the wall unchanged, when the placed kinds hold an
  // entry that is no kind or more than four of a kind.
  bool FillUnknown();
  // Places the river tiles, the unseen tiles and the known tiles into a new
  // wall order in `tiles`; at most 136 tiles are placed.
  void RebuildFromRivers();

 private:
  void FillInOrder(TileVector& target);
  void Shuffle(TileVector& target);
  template <typename Container>
  void ShuffleRange(Container& target);
  void TakeCalledTile(SeatIndex seat, TileId called);
  void PlaceNext(std::deque<TileId>& work, int& placed);

  CRuntimeRandom& random_;
};

}  // namespace rules
