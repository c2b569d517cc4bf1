// The table-state text: a position (wall, hands, round, players and scores)
// in the record text coding, the table's packed game events behind it, and
// up to three sections of player details.
//
//   characters 0-3   not read
//   character 4      the view seat, "0" to "4"; any other character keeps it
//   characters 5-540 the 402 position bytes (TABLE_STATE_POSITION_BYTES)
//   then             the packed game events
//   then             player-detail sections: a count N as one encoded word,
//                    then N bytes of tab-separated EUC-JP fields
//
// The text comes from a file: everything in it is checked before the table
// is touched, and a text with any fault is refused as a whole.
#pragma once

#include <cstddef>
#include <string_view>

#include "game/rules/table.h"

namespace rules {

inline constexpr size_t TABLE_STATE_VIEW_SEAT_CHAR = 4;
inline constexpr size_t TABLE_STATE_POSITION_BYTES = 402;

enum class TableStateResult {
  kLoaded,
  kTooShort,      // the fixed part is not all there
  kBadHandSize,   // a hand of more than 14 tiles
  kBadWall,       // the wall is not the 136 tiles, each once
  kBadHandTiles,  // a hand tile that is no tile or is held twice
  kBadRound,      // round wind, dealer position, dealer or dice out of range
  kBadSeatOrder,  // the seat order is not the four seats, each once
  kBadName,       // a player name not ended within its 32 bytes
  kBadEvents,     // the packed events are malformed or name no seat or tile
  kBadDetails,    // a player-detail section cut short or a number out of range
};

// Fills `table` from a table-state text. With `dealFromWall` the four hands
// are dealt from the loaded wall (the dealer getting 14 tiles); otherwise
// each seat's concealed tiles are those of the text. With `details` the
// player-detail sections are read. A refused text leaves `table` unchanged.
TableStateResult LoadTableState(CTable& table, std::string_view text, bool dealFromWall, bool details);

}  // namespace rules
