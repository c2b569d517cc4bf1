/*
 * Packs a GameEvent log into a byte stream and appends it to text behind its encoded byte count.
 * The packer adds a seat marker wherever the seat implied by the stream would be wrong. Unpacking
 * decodes the count and then the bytes, and walks the stream by each code's width. It tracks the
 * current seat exactly as the packer does, so events written without a seat byte get their seat
 * back.
 */
#include "game/rules/packed_game_events.h"

#include <array>
#include <cstdint>

#include "game/rules/record_text_codec.h"

namespace rules {

namespace {

// Number of characters taken by the count prefix; the byte text starts right after it.
constexpr size_t kCountLength = EncodedWordLength(1);
constexpr int32_t kHighestCode = 16;

// Keeps only the low 8 bits, e.g. 257 is stored as 1.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

// Codes whose events carry no seat byte and take the current seat.
bool IsSeatlessCode(int32_t type) { return (type >= 5 && type <= 7) || (type >= 14 && type <= kHighestCode); }

// Bytes that an event of this stream code takes, the code included.
size_t CodeWidth(int32_t code) {
  // Example: code 9 takes four bytes, being the code, the seat and two tiles. A code above 16
  // takes one byte.
  if (code == 9 || code == 10) return 4;
  if (code <= 4 || code == PACKED_SEAT_MARKER || (code >= 11 && code <= 13)) return 2;
  return 1;
}

}  // namespace

bool PackGameEvents(std::vector<GameEvent>& events, std::string& text) {
  std::vector<uint8_t> stream;
  int32_t currentSeat = -1;
  for (const GameEvent& e : events) {
    // Negative types, types above 16 and seat-marker events are never written.
    if (e.type < 0 || e.type > kHighestCode || e.type == PACKED_SEAT_MARKER) continue;
    // Events that take their seat from the stream get a seat marker when the
    // seat is not the current one, so that unpacking gives the same seat back.
    const bool seatFromStream = e.type <= 4 || IsSeatlessCode(e.type);
    if (seatFromStream && e.seat != currentSeat) {
      stream.insert(stream.end(), {Byte(PACKED_SEAT_MARKER), Byte(e.seat)});
      currentSeat = e.seat;
    }
    stream.push_back(Byte(e.type));
    if (e.type <= 4) {
      stream.push_back(Byte(e.tile));
    } else if (e.type == 9 || e.type == 10) {
      stream.insert(stream.end(), {Byte(e.seat), Byte(e.tile), Byte(e.secondTile)});
      // Pon and chi make their seat current, as unpacking does, so a following type 0-4 event of
      // that seat needs no marker.
      currentSeat = e.seat;
    } else if (e.type >= 11 && e.type <= 13) {
      stream.push_back(Byte(e.seat));
      currentSeat = e.seat;
    }
  }
  // The size is checked before anything is appended, so on failure both `text` and `events` are
  // left as they were.
  if (stream.size() > MAX_PACKED_EVENT_BYTES) return false;
  const std::array<uint32_t, 1> count = {static_cast<uint32_t>(stream.size())};
  EncodeWords(text, count);
  EncodeBytes(text, stream);
  events.clear();
  return true;
}

std::optional<size_t> UnpackGameEvents(std::vector<GameEvent>& events, std::string_view text) {
  events.clear();
  std::array<uint32_t, 1> count{};
  // The count's bound is checked before the stream buffer is allocated from it.
  if (!DecodeWords(text, count) || count[0] > MAX_PACKED_EVENT_BYTES) return std::nullopt;
  std::vector<uint8_t> stream(count[0]);
  const std::optional<size_t> streamLength = DecodeBytes(text.substr(kCountLength), stream);
  if (!streamLength) return std::nullopt;

  std::vector<GameEvent> unpacked;
  int32_t currentSeat = -1;
  size_t pos = 0;
  while (pos < stream.size()) {
    const int32_t code = stream[pos];
    const size_t width = CodeWidth(code);
    // An event that would run past the stream's end fails the whole unpack, and `events` stays
    // empty because it was cleared at the start.
    if (stream.size() - pos < width) return std::nullopt;
    const auto at = [&](size_t k) -> int32_t { return stream[pos + k]; };
    if (code > kHighestCode) {
      // Not an event code: skipped.
    } else if (code <= 4) {
      // 255 fills the values a code does not carry.
      unpacked.push_back({code, currentSeat, at(1), 255});
    } else if (code == PACKED_SEAT_MARKER) {
      currentSeat = at(1);
    } else if (code == 9 || code == 10) {
      unpacked.push_back({code, at(1), at(2), at(3)});
      currentSeat = at(1);
    } else if (code >= 11 && code <= 13) {
      unpacked.push_back({code, at(1), 255, 255});
      currentSeat = at(1);
    } else {
      unpacked.push_back({code, currentSeat, 255, 255});
    }
    pos += width;
  }
  events = std::move(unpacked);
  // Characters consumed: the count prefix plus the encoded bytes.
  return kCountLength + *streamLength;
}

}  // namespace rules
