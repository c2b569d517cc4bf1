// The event interface that every part of a table implements. The table hands
// each event, in a fixed order, to its referee, round information, wall and
// the per-seat parts; each part updates only its own state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/tiles.h"

namespace rules {

// A seat at the table, 0-3.
using SeatIndex = int;
inline constexpr int SEAT_COUNT = 4;

constexpr bool IsSeat(int seat) { return static_cast<unsigned>(seat) < SEAT_COUNT; }

// The four seats, each once: a seat order read from outside text.
constexpr bool IsPermutationOfSeats(const std::array<int32_t, SEAT_COUNT>& order) {
  std::array<bool, SEAT_COUNT> seen{};
  for (int32_t seat : order) {
    if (!IsSeat(seat) || seen[seat]) return false;
    seen[seat] = true;
  }
  return true;
}

// Every handler defaults to doing nothing, so each part overrides only the
// events it acts on. `actor` is 1 when the receiving part belongs to the
// event's seat (or is not a per-seat part), else 0.
class CTableListener {
 public:
  virtual ~CTableListener() = default;

  virtual void OnGameStart() {}
  virtual void OnGameSetup() {}
  virtual void OnSeatsDecided() {}
  virtual void OnHandCounted() {}
  virtual void OnHandSettled() {}
  virtual void OnExhaustiveDraw() {}
  virtual void OnWin(const std::vector<SeatIndex>& /*winners*/, uint8_t /*nagashi*/) {}
  virtual void OnGameEnd() {}
  virtual void OnHandStart() {}
  virtual void OnDealCount(SeatIndex /*seat*/, uint8_t /*actor*/, int32_t /*count*/) {}
  virtual void OnDeal(SeatIndex /*seat*/, uint8_t /*actor*/, const TileVector& /*tiles*/) {}
  virtual void OnDraw(SeatIndex /*seat*/, uint8_t /*actor*/, TileId /*tile*/) {}
  virtual void OnDiscard(SeatIndex /*seat*/, uint8_t /*actor*/, int32_t /*unused*/, TileId /*tile*/) {}
  virtual void OnPon(SeatIndex /*seat*/, uint8_t /*actor*/, TileId /*called*/, int32_t /*unused*/,
                     const TileId* /*handTiles*/) {}
  virtual void OnChi(SeatIndex /*seat*/, uint8_t /*actor*/, TileId /*called*/, int32_t /*unused*/,
                     const TileId* /*handTiles*/) {}
  virtual void OnAnkan(SeatIndex /*seat*/, uint8_t /*actor*/, int32_t /*unused*/, const TileId* /*tiles*/) {}
  virtual void OnKakan(SeatIndex /*seat*/, uint8_t /*actor*/, int32_t /*unused*/, TileId /*added*/) {}
  virtual void OnMinkan(SeatIndex /*seat*/, uint8_t /*actor*/, TileId /*called*/, int32_t /*unused*/,
                        const TileId* /*handTiles*/) {}
  virtual void OnReach(SeatIndex /*seat*/, uint8_t /*actor*/) {}

 protected:
  CTableListener() = default;
};

}  // namespace rules
