// The 56 yaku: ids, names and han in a concealed and in an open hand.
#pragma once

#include <bitset>

namespace rules {

enum YakuId : int {
  YAKU_DORA = 0,
  YAKU_AKA_DORA = 1,
  YAKU_URA_DORA = 2,
  YAKU_NAGASHI_MANGAN = 3,
  YAKU_RIICHI = 4,
  YAKU_DOUBLE_RIICHI = 5,
  YAKU_IPPATSU = 6,
  YAKU_MENZEN_TSUMO = 7,
  YAKU_HAITEI = 8,
  YAKU_HOUTEI = 9,
  YAKU_CHANKAN = 10,
  YAKU_RINSHAN = 11,
  YAKU_PURE_NINE_GATES = 12,
  YAKU_THIRTEEN_ORPHANS_13_WAIT = 13,
  YAKU_TENHOU = 14,
  YAKU_CHIIHOU = 15,
  YAKU_RENHOU = 16,
  YAKU_DOUBLE_EAST = 17,  // 17-20: double wind east, south, west, north
  YAKU_EAST = 21,         // 21-24: wind east, south, west, north
  YAKU_WHITE = 25,        // 25-27: white, green, red dragon
  YAKU_GREEN = 26,
  YAKU_RED = 27,
  YAKU_SMALL_THREE_DRAGONS = 28,
  YAKU_BIG_THREE_DRAGONS = 29,
  YAKU_SMALL_FOUR_WINDS = 30,
  YAKU_BIG_FOUR_WINDS = 31,
  YAKU_ALL_HONOURS = 32,
  YAKU_ALL_SIMPLES = 33,
  YAKU_PINFU = 34,
  YAKU_CHANTA = 35,
  YAKU_JUNCHAN = 36,
  YAKU_PURE_STRAIGHT = 37,
  YAKU_MIXED_TRIPLE_SEQUENCE = 38,
  YAKU_TRIPLE_TRIPLETS = 39,
  YAKU_ALL_TRIPLETS = 40,
  YAKU_ALL_TERMINALS_AND_HONOURS = 41,
  YAKU_ALL_TERMINALS = 42,
  YAKU_FOUR_KANS = 43,
  YAKU_THREE_CONCEALED_TRIPLETS = 44,
  YAKU_THREE_KANS = 45,
  YAKU_FOUR_CONCEALED_TRIPLETS = 46,
  YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT = 47,
  YAKU_IIPEIKOU = 48,
  YAKU_RYANPEIKOU = 49,
  YAKU_HALF_FLUSH = 50,
  YAKU_FULL_FLUSH = 51,
  YAKU_ALL_GREEN = 52,
  YAKU_NINE_GATES = 53,
  YAKU_SEVEN_PAIRS = 54,
  YAKU_THIRTEEN_ORPHANS = 55,
};

constexpr int kYakuCount = 56;

// Bit i set when YakuId i applies; a position outside 0-55 throws
// std::out_of_range.
using YakuSet = std::bitset<kYakuCount>;

// The yaku's Shift_JIS name; an empty text outside 0-55.
const char* YakuName(int id);
// Han from the closed column when `closed` is non-zero, else from the open
// one (0: not allowed open); 0 outside 0-55. 13 or more is a yakuman.
int YakuHan(int id, unsigned char closed);
bool IsYakuman(int id);

}  // namespace rules
