// The packed event text: a table's GameEvent log as a byte stream, carried in
// the record text coding behind its byte count (one encoded word, 6
// characters).
//
// Stream codes are the event types. Types 0-4 write their tile, types 5-7 and
// 14-16 nothing more; all of these belong to the current seat, and the writer
// puts a seat marker (code 8, then the seat) before one whose seat is not the
// current seat, which is why type-8 events are not written. Pon and chi (9,
// 10) carry their seat and both tiles, 11-13 their seat; both make their seat
// current. Types above 16 are not written. Seats and tiles are stored as one
// byte each.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/game_event.h"

namespace rules {

inline constexpr size_t MAX_PACKED_EVENT_BYTES = 1024;
inline constexpr int32_t PACKED_SEAT_MARKER = 8;

// Append the packed event text of `events` to `text` and empty `events`.
// When the stream would exceed MAX_PACKED_EVENT_BYTES nothing is written,
// `events` is kept and the result is false.
bool PackGameEvents(std::vector<GameEvent>& events, std::string& text);

// Replace `events` with the events of the packed event text at the start of
// `text` and answer the number of characters it took. A text whose byte count
// exceeds MAX_PACKED_EVENT_BYTES or the characters present, or whose stream
// ends inside an event, answers nothing and leaves `events` empty.
std::optional<size_t> UnpackGameEvents(std::vector<GameEvent>& events, std::string_view text);

}  // namespace rules
