/*
 * Holds the per-kind tables behind the inline accessors of tiles.h, one row per table kind (38,
 * flowers included) in kind order, plus text helpers and two tile-removal helpers. The accessors
 * range-check a kind before reading a row, and the text helpers fall back to "ｘ" or "unknown" for
 * values outside their tables.
 */
#include "game/rules/tiles.h"

#include <algorithm>

namespace rules {

namespace {
// Each honour byte sets ONE_SEVEN_NINE, TERMINAL_OR_HONOUR and HONOUR (together 0x07) plus its
// group bit, e.g. 0x17 = 0x10 | 0x07 for a wind.
constexpr std::uint8_t kWind = 0x17;
constexpr std::uint8_t kDragon = 0x27;
constexpr std::uint8_t kFlower = 0x47;
const char* const kNoKindName = "ｘ";

// The unsigned cast makes a negative value fail the same bound check as one past the end.
template <std::size_t N>
std::string NameOrUnknown(const char* const (&names)[N], int value) {
  return static_cast<unsigned>(value) < N ? names[value] : "unknown";
}
}  // namespace

// In the numbered rows, 3 (ONE_SEVEN_NINE | TERMINAL_OR_HONOUR) marks the 1 and the 9, 8 marks the
// five and 1 marks the seven.
const std::uint8_t TileAttributeTable[TABLE_KIND_COUNT] = {
    3, 0, 0, 0, 8, 0, 1, 0, 3,  // characters
    3, 0, 0, 0, 8, 0, 1, 0, 3,  // circles
    3, 0, 0, 0, 8, 0, 1, 0, 3,  // bamboo
    kWind, kWind, kWind, kWind, kDragon, kDragon, kDragon,
    kFlower, kFlower, kFlower, kFlower,
};

const int KindSuitTable[TABLE_KIND_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4,
};

// For the suits this is the face value minus one; honours count 0-6 across winds then dragons, and
// flowers count 0-3.
const std::int8_t KindNumberTable[TABLE_KIND_COUNT] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6,
    7, 8, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3,
};

const int NextKindTable[TABLE_KIND_COUNT] = {
    1,  2,  3,  4,  5,  6,  7,  8,  0,   // characters
    10, 11, 12, 13, 14, 15, 16, 17, 9,   // circles
    19, 20, 21, 22, 23, 24, 25, 26, 18,  // bamboo
    28, 29, 30, 27,                      // winds
    32, 33, 31,                          // dragons
    35, 36, 37, 34,                      // flowers
};

// Each entry is the kind whose NextKindTable entry points to this row, so the two tables invert
// each other.
const int PrevKindTable[TABLE_KIND_COUNT] = {
    8,  0,  1,  2,  3,  4,  5,  6,  7,   // characters
    17, 9,  10, 11, 12, 13, 14, 15, 16,  // circles
    26, 18, 19, 20, 21, 22, 23, 24, 25,  // bamboo
    30, 27, 28, 29,                      // winds
    33, 31, 32,                          // dragons
    37, 34, 35, 36,                      // flowers
};

const int OrphanKindTable[ORPHAN_KIND_COUNT] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

const char* const KindNameTable[TABLE_KIND_COUNT] = {
    "一", "二", "三", "四", "五", "六", "七", "八", "九",
    "①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨",
    "１", "２", "３", "４", "５", "６", "７", "８", "９",
    "東", "南", "西", "北", "白", "發", "中",
    "春", "夏", "秋", "冬",
};

const char* KindName(TileKind kind) { return IsTableKind(kind) ? KindNameTable[kind] : kNoKindName; }

std::string KindText(TileKind kind) { return KindName(kind); }

// Example: id 68 is copy 1 of kind 4, giving the five's name then "b."; id 4, copy 0 of a five,
// gives the name then "a@".
std::string TileText(TileId id) {
  // The unsigned cast sends negative ids to the fallback, while a flower kind (34-37) still passes
  // and gets a name.
  if (static_cast<unsigned>(id) >= 256 || !IsTableKind(KindOf(id))) {
    return std::string(kNoKindName) + "..";
  }
  std::string text = KindName(KindOf(id));
  text += static_cast<char>(0x61 + CopyOf(id));
  text += IsRedFive(id) ? '\x40' : '.';
  return text;
}

std::string PlayerCommandText(int value) {
  static const char* const kNames[] = {"COM_CHI", "COM_PON",   "COM_KAN",    "COM_REACH",     "COM_RON",
                                       "COM_TSUMO", "COM_99", "COM_CANCEL", "COM_UNSELECTED"};
  return NameOrUnknown(kNames, value);
}

std::string CallOptionText(int value) {
  static const char* const kNames[] = {"CAN_CHI_Oxx", "CAN_CHI_xOx", "CAN_CHI_xxO", "CAN_PON",
                                       "CAN_MINKAN",  "CAN_ANKAN",   "CAN_KAKAN"};
  return NameOrUnknown(kNames, value);
}

TileId RemoveFirstOfKind(TileKind kind, TileVector& tiles) {
  auto it = std::find_if(tiles.begin(), tiles.end(), [kind](TileId id) { return KindOf(id) == kind; });
  if (it == tiles.end()) return NO_TILE;
  TileId id = *it;
  tiles.erase(it);
  return id;
}

void RemoveTile(TileId id, TileVector& tiles) {
  auto it = std::find(tiles.begin(), tiles.end(), id);
  if (it != tiles.end()) tiles.erase(it);
}

}  // namespace rules
