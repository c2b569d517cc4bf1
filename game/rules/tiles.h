// Tile codes and the constant tables that classify a tile kind.
//
// A TileKind is the face of a tile: 0-8 characters 1-9, 9-17 circles, 18-26
// bamboo, 27-30 the winds east to north, 31-33 the dragons white, green, red.
// Kinds 34-37 (the flowers) exist only in the tables. A TileId is one of the
// 136 physical tiles: copy * 64 + kind, copies 0-3, and 255 means no tile.
//
// Accessors never index a table with an unchecked value: a kind outside the
// tables (below 0, above 37, or the masked kind of a bad id such as 255)
// reads as no suit (-1), no number (-1), no attributes, no neighbour (-1)
// and the name "ｘ".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rules {

using TileKind = int;
using TileId = int;
using TileVector = std::vector<TileId>;

inline constexpr TileId NO_TILE = 255;
inline constexpr int KIND_COUNT = 34;        // kinds that occur in play
inline constexpr int TABLE_KIND_COUNT = 38;  // kinds in the tables (with flowers)
inline constexpr int ORPHAN_KIND_COUNT = 13;

enum SuitCode : int {
  SUIT_CHARACTERS = 0,
  SUIT_CIRCLES = 1,
  SUIT_BAMBOO = 2,
  SUIT_HONOURS = 3,
  SUIT_FLOWERS = 4,
};

enum TileAttribute : std::uint8_t {
  TILE_ATTR_ONE_SEVEN_NINE = 0x01,
  TILE_ATTR_TERMINAL_OR_HONOUR = 0x02,
  TILE_ATTR_HONOUR = 0x04,
  TILE_ATTR_FIVE = 0x08,
  TILE_ATTR_WIND = 0x10,
  TILE_ATTR_DRAGON = 0x20,
  TILE_ATTR_FLOWER = 0x40,
};

// What a seat chooses.
enum PlayerCommand : int {
  COM_CHI = 0,
  COM_PON = 1,
  COM_KAN = 2,
  COM_REACH = 3,
  COM_RON = 4,
  COM_TSUMO = 5,
  COM_99 = 6,  // abortive draw by nine terminals
  COM_CANCEL = 7,
  COM_UNSELECTED = 8,
};

// What a seat could call; the chi options name where the taken tile sits.
enum CallOption : int {
  CAN_CHI_Oxx = 0,
  CAN_CHI_xOx = 1,
  CAN_CHI_xxO = 2,
  CAN_PON = 3,
  CAN_MINKAN = 4,
  CAN_ANKAN = 5,
  CAN_KAKAN = 6,
};

extern const std::uint8_t TileAttributeTable[TABLE_KIND_COUNT];
extern const int KindSuitTable[TABLE_KIND_COUNT];
extern const std::int8_t KindNumberTable[TABLE_KIND_COUNT];
extern const int NextKindTable[TABLE_KIND_COUNT];
extern const int PrevKindTable[TABLE_KIND_COUNT];
extern const int OrphanKindTable[ORPHAN_KIND_COUNT];
extern const char* const KindNameTable[TABLE_KIND_COUNT];

constexpr bool IsTableKind(TileKind kind) { return static_cast<unsigned>(kind) < TABLE_KIND_COUNT; }
// True for the kinds that occur in play (0-33).
constexpr bool IsPlayKind(TileKind kind) { return static_cast<unsigned>(kind) < KIND_COUNT; }
// True for the 136 tiles of the wall: copy 0-3 of a kind 0-33.
constexpr bool IsValidTileId(TileId id) {
  return static_cast<unsigned>(id) < 256 && IsPlayKind(id & 63);
}

constexpr TileId MakeTileId(int copy, TileKind kind) { return copy << 6 | kind; }
constexpr TileKind KindOf(TileId id) { return id & 63; }
constexpr int CopyOf(TileId id) { return id >> 6; }

inline std::uint8_t AttributesOfKind(TileKind kind) {
  return IsTableKind(kind) ? TileAttributeTable[kind] : 0;
}
inline int SuitOfKind(TileKind kind) { return IsTableKind(kind) ? KindSuitTable[kind] : -1; }
inline int SuitOf(TileId id) { return SuitOfKind(KindOf(id)); }
inline int NumberOfKind(TileKind kind) { return IsTableKind(kind) ? KindNumberTable[kind] : -1; }
inline int NumberOf(TileId id) { return NumberOfKind(KindOf(id)); }

inline int IsFiveKind(TileKind kind) { return (AttributesOfKind(kind) & TILE_ATTR_FIVE) ? 1 : 0; }
inline int IsFive(TileId id) { return IsFiveKind(KindOf(id)); }
inline int IsHonourKind(TileKind kind) { return (AttributesOfKind(kind) & TILE_ATTR_HONOUR) ? 1 : 0; }
inline int IsHonour(TileId id) { return IsHonourKind(KindOf(id)); }
inline int IsWindKind(TileKind kind) { return (AttributesOfKind(kind) & TILE_ATTR_WIND) ? 1 : 0; }
inline int IsWind(TileId id) { return IsWindKind(KindOf(id)); }
inline int IsDragonKind(TileKind kind) { return (AttributesOfKind(kind) & TILE_ATTR_DRAGON) ? 1 : 0; }
inline int IsTerminalOrHonourKind(TileKind kind) {
  return (AttributesOfKind(kind) & TILE_ATTR_TERMINAL_OR_HONOUR) ? 1 : 0;
}
inline int IsTerminalOrHonour(TileId id) { return IsTerminalOrHonourKind(KindOf(id)); }
// A red five is copy 0 of a five: the TileIds 4, 13 and 22.
inline bool IsRedFive(TileId id) { return IsFive(id) && id >= 0 && id < 64; }

// The next kind is the dora successor: 9 wraps to 1 of its suit, north to
// east, red dragon to white, winter to spring.
inline TileKind NextKind(TileKind kind) { return IsTableKind(kind) ? NextKindTable[kind] : -1; }
inline TileKind PrevKind(TileKind kind) { return IsTableKind(kind) ? PrevKindTable[kind] : -1; }
// The terminal and honour kinds in table order; -1 outside 0-12.
inline TileKind OrphanKind(int index) {
  return static_cast<unsigned>(index) < ORPHAN_KIND_COUNT ? OrphanKindTable[index] : -1;
}
constexpr int OffsetKind(TileKind kind, int offset) { return kind + offset; }

// Shift_JIS names; "ｘ" for a kind outside the tables.
const char* KindName(TileKind kind);
inline const char* TileKindName(TileId id) { return KindName(KindOf(id)); }

// The kind name; 255 (and any kind outside the tables) gives "ｘ".
std::string KindText(TileKind kind);
// The kind name, the copy as a letter a-d, then '@' for a red five or '.'
// for any other tile; an id that is not a tile of the tables gives "ｘ..".
std::string TileText(TileId id);
std::string PlayerCommandText(int value);
std::string CallOptionText(int value);

// Removes the first tile of the kind, keeping the order of the rest, and
// returns it; NO_TILE (and the vector unchanged) when none is held.
TileId RemoveFirstOfKind(TileKind kind, TileVector& tiles);
// Removes the first tile equal to the id, keeping the order of the rest.
void RemoveTile(TileId id, TileVector& tiles);

}  // namespace rules
