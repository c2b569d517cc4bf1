/*
 * Keeps a hand's wall as 136 tile ids, with a second shuffled order in spareTiles. The listener
 * callbacks keep track of which ids are unseen, which each seat holds and what lies in each river.
 * Deal reads the hands and the dead wall at offsets from a break position. The Place functions
 * write kinds into an all-NO_TILE wall, which FillUnknown then completes. RebuildFromRivers uses
 * up the bookkeeping to lay out a new order. The shared random source is reseeded in the
 * constructor.
 */
#include "game/rules/wall.h"

#include <algorithm>

namespace rules {

namespace {

// Negative offsets wrap through IndexAt to the 14 indices before the break: -1 to -4 hold
// replacement tiles, and -5 to -14 alternate ura and dora indicators.
constexpr int kDoraOffsets[CWall::kDoraCount] = {-6, -8, -10, -12, -14};
constexpr int kUraOffsets[CWall::kDoraCount] = {-5, -7, -9, -11, -13};
constexpr int kReplacementOffsets[CWall::kReplacementCount] = {-2, -1, -4, -3};

// A block's odd (lower) indices come before its even (upper) ones: block 0 gives 1, 3, ..., 33
// then 0, 2, ..., 32, and block 1 starts at 35.
std::array<int, WALL_TILE_COUNT> BuildPlacementOrder() {
  std::array<int, WALL_TILE_COUNT> order{};
  int n = 0;
  for (int block = 0; block < 4; ++block) {
    for (int s = 0; s < 17; ++s) order[n++] = 34 * block + 2 * s + 1;
    for (int s = 0; s < 17; ++s) order[n++] = 34 * block + 2 * s;
  }
  return order;
}

}  // namespace

const std::array<int, WALL_TILE_COUNT> WallPlacementOrder = BuildPlacementOrder();

CWall::CWall(CTable* owner, CRuntimeRandom& random) : table(owner), random_(random) {
  random_.Seed(SecondsSinceEpoch());
  FillInOrder(tiles);
  FillInOrder(spareTiles);
  Shuffle(tiles);
  Shuffle(spareTiles);
}

void CWall::FillInOrder(TileVector& target) {
  target.clear();
  for (int copy = 0; copy < 4; ++copy)
    for (TileKind kind = 0; kind < KIND_COUNT; ++kind) target.push_back(MakeTileId(copy, kind));
}

template <typename Container>
void CWall::ShuffleRange(Container& target) {
  // Swaps each slot k with a random slot in 0..k; it is templated so the same pass shuffles
  // vectors and deques.
  for (size_t k = 1; k < target.size(); ++k) std::swap(target[k], target[random_.Next() % (k + 1)]);
}

void CWall::Shuffle(TileVector& target) { ShuffleRange(target); }

void CWall::Reset() {
  for (int seat = 0; seat < SEAT_COUNT; ++seat) {
    riverTiles[seat].clear();
    knownTiles[seat].clear();
  }
  FillInOrder(tiles);
  FillInOrder(spareTiles);
  unseenTiles.insert(tiles.begin(), tiles.end());
  Shuffle(tiles);
  Shuffle(spareTiles);
}

void CWall::Deal(const CWallPosition& wallBreak, std::array<TileVector, SEAT_COUNT>& hands) {
  // A wall of the wrong size is refilled unshuffled, so every index that IndexAt returns below is
  // in range.
  if (tiles.size() != WALL_TILE_COUNT) FillInOrder(tiles);
  auto at = [&](int offset) { return tiles[wallBreak.IndexAt(offset)]; };
  doraIndicators.clear();
  uraIndicators.clear();
  replacementTiles.clear();
  for (int i = 0; i < kDoraCount; ++i) {
    doraIndicators.push_back(at(kDoraOffsets[i]));
    uraIndicators.push_back(at(kUraOffsets[i]));
  }
  for (int offset : kReplacementOffsets) replacementTiles.push_back(at(offset));
  for (auto& hand : hands) hand.clear();
  // n runs over offsets 0-52 (kDealtTiles): three passes of four tiles per hand, then one tile
  // each, then a 14th tile for hands[0] at offset 52; the other hands keep 13.
  int n = 0;
  for (int round = 0; round < 3; ++round)
    for (auto& hand : hands)
      for (int k = 0; k < 4; ++k) hand.push_back(at(n++));
  for (auto& hand : hands) hand.push_back(at(n++));
  hands[0].push_back(at(n++));
}

void CWall::OnDeal(SeatIndex seat, uint8_t, const TileVector& dealt) {
  if (!IsSeat(seat)) return;
  // A set with fewer than 84 ids is refilled with all 136 before this seat's dealt tiles are
  // removed from it.
  if (unseenTiles.size() < 84) {
    TileVector all;
    FillInOrder(all);
    unseenTiles.insert(all.begin(), all.end());
  }
  for (TileId tile : dealt) {
    unseenTiles.erase(tile);
    knownTiles[seat].insert(tile);
  }
}

void CWall::OnDraw(SeatIndex seat, uint8_t, TileId tile) {
  if (tile == NO_TILE || !IsSeat(seat)) return;
  unseenTiles.erase(tile);
  knownTiles[seat].insert(tile);
}

void CWall::OnDiscard(SeatIndex seat, uint8_t, int32_t, TileId tile) {
  if (!IsSeat(seat)) return;
  knownTiles[seat].erase(tile);
  riverTiles[seat].push_back(tile);
}

// Only the first river, in seat order, whose last tile is the called id loses that tile. The
// caller gets the id in its known set even when no river ended with it.
void CWall::TakeCalledTile(SeatIndex seat, TileId called) {
  for (auto& river : riverTiles) {
    if (!river.empty() && river.back() == called) {
      river.pop_back();
      break;
    }
  }
  if (IsSeat(seat)) knownTiles[seat].insert(called);
}

void CWall::OnPon(SeatIndex seat, uint8_t, TileId called, int32_t, const TileId*) { TakeCalledTile(seat, called); }
void CWall::OnChi(SeatIndex seat, uint8_t, TileId called, int32_t, const TileId*) { TakeCalledTile(seat, called); }
void CWall::OnMinkan(SeatIndex seat, uint8_t, TileId called, int32_t, const TileId*) {
  TakeCalledTile(seat, called);
}

void CWall::ResetBookkeeping() {
  for (int seat = 0; seat < SEAT_COUNT; ++seat) {
    riverTiles[seat].clear();
    knownTiles[seat].clear();
    // The seat number serves as the copy, so the four passes put all 136 ids back into
    // unseenTiles.
    for (TileKind kind = 0; kind < KIND_COUNT; ++kind) unseenTiles.insert(MakeTileId(seat, kind));
  }
}

void CWall::SetAllUnknown() { tiles.assign(WALL_TILE_COUNT, NO_TILE); }

bool CWall::PlaceSeatTiles(const CWallPosition& wallBreak, const std::vector<TileKind>& kinds, int position) {
  if (position < 0 || position > 3) return false;
  if (tiles.size() != WALL_TILE_COUNT) SetAllUnknown();
  std::vector<TileKind> padded(kinds);
  padded.resize(std::max<size_t>(padded.size(), position < 2 ? 31 : 30), NO_TILE);
  const size_t count = position < 2 ? 31 : 30;
  for (size_t i = 0; i < count; ++i) {
    // Entries 0-11 follow the deal's three passes (16 offsets per pass, 4 per position). Later
    // entries take every fourth offset from 48 + position. Example: position 0 gets 0-3, 16-19,
    // 32-35, then 48, 52, ..., 120. With 31, 31, 30 and 30 entries, the four positions fill the
    // live offsets 0-121 once each.
    const int number = i < 12 ? 16 * static_cast<int>(i / 4) + 4 * position + static_cast<int>(i % 4)
                              : 48 + position + 4 * static_cast<int>(i - 12);
    tiles[wallBreak.IndexAt(number)] = padded[i];
  }
  return true;
}

void CWall::PlaceDeadWall(const CWallPosition& wallBreak, const std::vector<TileKind>& dora,
                          const std::vector<TileKind>& ura, const std::vector<TileKind>& replacements) {
  if (tiles.size() != WALL_TILE_COUNT) SetAllUnknown();
  auto entry = [](const std::vector<TileKind>& kinds, size_t i) { return i < kinds.size() ? kinds[i] : NO_TILE; };
  for (int i = 0; i < kDoraCount; ++i) {
    tiles[wallBreak.IndexAt(kDoraOffsets[i])] = entry(dora, i);
    tiles[wallBreak.IndexAt(kUraOffsets[i])] = entry(ura, i);
  }
  for (int i = 0; i < kReplacementCount; ++i) tiles[wallBreak.IndexAt(kReplacementOffsets[i])] = entry(replacements, i);
}

bool CWall::FillUnknown() {
  if (tiles.size() != WALL_TILE_COUNT) return false;
  std::array<int, KIND_COUNT> counts{};
  for (TileId entry : tiles) {
    if (entry == NO_TILE) continue;
    const TileKind kind = KindOf(entry);
    // KindOf accepts an entry that is a full tile id as well as a bare kind. Every entry is
    // checked before any is written.
    if (!IsPlayKind(kind) || ++counts[kind] > 4) return false;
  }
  std::vector<TileKind> missing;
  // The gaps are filled in ascending kind order, not shuffled: the first NO_TILE gets the lowest
  // kind still short.
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) missing.insert(missing.end(), 4 - counts[kind], kind);
  size_t next = 0;
  for (TileId& entry : tiles)
    if (entry == NO_TILE) entry = missing[next++];
  std::array<int, KIND_COUNT> copies{};
  // Copies are numbered in wall order, so the first five of characters met becomes id 4, the red
  // five.
  for (TileId& entry : tiles) {
    const TileKind kind = KindOf(entry);
    entry = MakeTileId(copies[kind]++, kind);
  }
  return true;
}

void CWall::PlaceNext(std::deque<TileId>& work, int& placed) {
  // With six or fewer tiles queued, or on three draws in four, the queue is rotated by 0-3 tiles
  // instead of placing one. Otherwise its front tile takes the next WallPlacementOrder slot.
  if (work.size() <= 6 || (random_.Next() & 3) != 0) {
    for (int moves = random_.Next() & 3; moves > 0; --moves) {
      work.push_back(work.front());
      work.pop_front();
    }
  } else if (placed < WALL_TILE_COUNT) {
    spareTiles[WallPlacementOrder[placed++]] = work.front();
    work.pop_front();
  }
}

void CWall::RebuildFromRivers() {
  // After this swap, spareTiles is the zero-filled build target and tiles holds the spare order.
  // The final swap puts the rebuilt order in tiles and the spare order back in spareTiles.
  std::swap(tiles, spareTiles);
  spareTiles.assign(WALL_TILE_COUNT, 0);
  int placed = 0;
  std::deque<TileId> work;
  auto add = [&](TileId tile) {
    work.push_back(tile);
    PlaceNext(work, placed);
  };
  // Rivers are drained oldest first, in rounds of up to six tiles per seat, until all are empty.
  while (std::any_of(riverTiles.begin(), riverTiles.end(), [](const auto& river) { return !river.empty(); })) {
    for (auto& river : riverTiles)
      for (int k = 0; k < 6 && !river.empty(); ++k) {
        const TileId tile = river.front();
        river.pop_front();
        add(tile);
      }
  }
  std::deque<TileId> unseen(unseenTiles.begin(), unseenTiles.end());
  ShuffleRange(unseen);
  for (TileId tile : unseen) add(tile);
  // Known tiles go in ascending id order per seat, and the known sets are emptied; unseenTiles is
  // not cleared.
  for (auto& known : knownTiles) {
    for (TileId tile : known) add(tile);
    known.clear();
  }
  // Tiles still queued are shuffled and fill the remaining slots; any slot never reached keeps 0.
  ShuffleRange(work);
  for (TileId tile : work) {
    if (placed >= WALL_TILE_COUNT) break;
    spareTiles[WallPlacementOrder[placed++]] = tile;
  }
  // The rebuilt order is the wall to play; the previous order stays spare.
  std::swap(tiles, spareTiles);
}

}  // namespace rules
