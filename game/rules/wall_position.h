// A place in the 136-tile wall as side, stack and upper/lower tile.
#pragma once

#include <cstdint>

#include "game/rules/serializable.h"

namespace rules {

inline constexpr int WALL_TILE_COUNT = 136;

// Wall index i lies in block i / 34; side y names block (4 - y) mod 4, so
// sides 0 and 4 are the same. Within a block, stack s holds index 2s (upper)
// and 2s + 1 (lower).
class CWallPosition : public CSerializable {
 public:
  int32_t y = 0;  // side: 1-4 when made from an index, 0-3 when set directly
  int32_t t = 0;  // stack within the side, 0-16
  uint8_t u = 0;  // 1 for the upper tile of the stack

  CWallPosition() = default;
  CWallPosition(int32_t side, int32_t stack, uint8_t upper) : y(side), t(stack), u(upper) {}
  static CWallPosition FromIndex(int32_t index);

  // The wall index `offset` tiles after this position, in 0-135.
  int32_t IndexAt(int32_t offset) const;
  CWallPosition Advanced(int32_t offset) const { return FromIndex(IndexAt(offset)); }

  void Save(KeyValueMap& map) const override;
  void Load(KeyValueMap& map) override;
};

// The wall break thrown by two dice: side (d0 + d1 - 1) mod 4, counted from
// the dealer's side when `fromDealer` is set, stack d0 + d1, upper tile.
CWallPosition WallBreakFromDice(int32_t d0, int32_t d1, int32_t dealerIndex, bool fromDealer);

// The non-negative remainder of value modulo divisor (divisor > 0).
constexpr int32_t FloorMod(int64_t value, int32_t divisor) {
  int64_t r = value % divisor;
  return static_cast<int32_t>(r < 0 ? r + divisor : r);
}

}  // namespace rules
