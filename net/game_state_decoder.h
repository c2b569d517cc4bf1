// The online game state: a key/value text of bit-stream values that the
// online service sends, decoded into the rules engine's table model.
//
// Per-seat keys carry the seat number 0-3 as a suffix ("up_lvl2"); the seat
// command keys (ts_, ti_) exist only for the player's own seat, named by
// "userno". The melds of a seat are "tp_furo<seat>max" records stored under
// "tp_furo<seat><index>" and are appended to those the seat already holds.
// A key the text lacks reads as 0, false or an empty list; fixed arrays and
// kind sets keep their values.
#pragma once

#include "game/rules/table.h"

namespace net {

// Decodes GameStateText, up to its first zero byte, into `table`: the table's
// settings, referee, round information, every seat's river, statistics and
// hand, and a fresh seat command for the own seat, which becomes the table's
// view seat and is stored in `ownSeat`.
//
// The text comes from the network, so every value that names a seat, rank,
// tile or kind, or that counts or sizes something, is checked against what
// the table can hold. A text with any value out of range, or one that fills
// the buffer without a zero byte, is refused as a whole: false is returned
// and `table` and `ownSeat` are left as they were.
bool DecodeOnlineGameState(rules::CTable& table, int& ownSeat);

}  // namespace net
