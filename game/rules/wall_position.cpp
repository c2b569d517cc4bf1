/*
 * Converts between wall indices 0-135 and side/stack/upper positions, derives the break from two
 * dice, and saves the three fields under keys y, t and u.
 */
#include "game/rules/wall_position.h"

#include "game/rules/bit_stream.h"

namespace rules {

CWallPosition CWallPosition::FromIndex(int32_t index) {
  const int32_t i = FloorMod(index, WALL_TILE_COUNT);
  // Example: index 35 gives side 3, stack 0, lower; IndexAt(0) on that position gives 34 + 0 + 1 =
  // 35 again.
  return CWallPosition(4 - i / 34, (i % 34) / 2, (i % 2 == 0) ? 1 : 0);
}

int32_t CWallPosition::IndexAt(int32_t offset) const {
  // 64-bit sums: y and t may come from a loaded state with any value.
  const int64_t block = FloorMod(4 - static_cast<int64_t>(y), 4);
  return FloorMod(static_cast<int64_t>(offset) + (u ? 0 : 1) + block * 34 + static_cast<int64_t>(t) * 2,
                  WALL_TILE_COUNT);
}

CWallPosition WallBreakFromDice(int32_t d0, int32_t d1, int32_t dealerIndex, bool fromDealer) {
  const int64_t sum = static_cast<int64_t>(d0) + d1;
  // Example: dice 3 and 4 give k = 2, which is side 3 from dealer index 1, at stack 7.
  const int32_t k = FloorMod(sum - 1, 4);
  const int32_t side = fromDealer ? FloorMod(static_cast<int64_t>(k) + dealerIndex, 4) : k;
  return CWallPosition(side, static_cast<int32_t>(sum), 1);
}

void CWallPosition::Save(KeyValueMap& map) const {
  BitStreamWriteInt32(map["y"], y);
  BitStreamWriteInt32(map["t"], t);
  BitStreamWriteBool(map["u"], u != 0);
}

void CWallPosition::Load(KeyValueMap& map) {
  BitStreamReadInt32(map["y"], 0, y);
  BitStreamReadInt32(map["t"], 0, t);
  bool upper = false;
  BitStreamReadBool(map["u"], 0, upper);
  u = upper ? 1 : 0;
}

}  // namespace rules
