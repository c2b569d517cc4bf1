/*
 * Pins down the packed event format by comparing PackGameEvents' output with streams written
 * through the codec directly: one encoded word holding the byte count, then the bytes. The cases
 * show the layout: seat marker 8 and a seat byte come before codes 0-4 and seatless codes such as
 * 5, 6 and 14 when the current seat changes. Codes 0-4 carry one tile, 9 and 10 a seat and two
 * tiles, 11-13 a seat. UnpackGameEvents returns how much text it read, or nothing on malformed
 * text.
 */
#include "game/rules/packed_game_events.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/rules/record_text_codec.h"

namespace rules {
namespace {

// The packed event text of a raw stream, built with the codec directly.
std::string PackedText(const std::vector<uint8_t>& stream) {
  std::string text;
  EncodeWords(text, std::array<uint32_t, 1>{static_cast<uint32_t>(stream.size())});
  EncodeBytes(text, stream);
  return text;
}

// Takes events by value because a successful pack empties its input, as the second check confirms.
std::string Pack(std::vector<GameEvent> events) {
  std::string text;
  EXPECT_TRUE(PackGameEvents(events, text));
  EXPECT_TRUE(events.empty());
  return text;
}

struct PackCase {
  const char* name;
  std::vector<GameEvent> events;
  std::vector<uint8_t> stream;
};

TEST(PackedGameEventsTest, EventsPackToTheirStreams) {
  // Trace: {3, 2, 17, 255} becomes 8, 2 (marker for seat 2), 3, 17; the same seat's next draw
  // needs no marker. Seat 258 and tile 300 keep their low byte, 2 and 44, and a tile of 255 is
  // still written for codes 0-4.
  const PackCase cases[] = {
      {"empty list", {}, {}},
      {"two draws by one seat", {{3, 2, 17, 255}, {3, 2, 40, 255}}, {8, 2, 3, 17, 3, 40}},
      {"seat change before types 0-4",
       {{3, 1, 5, 255}, {2, 1, 5, 255}, {3, 2, 255, 255}, {0, 2, 27, 255}, {1, 2, 4, 255}, {4, 2, 99, 255}},
       {8, 1, 3, 5, 2, 5, 8, 2, 3, 255, 0, 27, 1, 4, 4, 99}},
      {"pon and chi carry seat and tiles", {{9, 3, 10, 11}, {10, 0, 1, 5}}, {9, 3, 10, 11, 10, 0, 1, 5}},
      {"open kan codes carry the seat", {{11, 2, 255, 255}, {12, 1, 0, 0}, {13, 0, 0, 0}}, {11, 2, 12, 1, 13, 0}},
      {"type 8 and types above 16 are not written", {{8, 1, 1, 1}, {17, 1, 1, 1}, {-1, 0, 0, 0}}, {}},
      {"seat and tile truncate to a byte", {{3, 258, 300, 255}}, {8, 2, 3, 44}},
  };
  for (const PackCase& c : cases) EXPECT_EQ(Pack(c.events), PackedText(c.stream)) << c.name;
  // The empty list is the encoded word 0 alone.
  EXPECT_EQ(Pack({}).size(), EncodedWordLength(1));
}

TEST(PackedGameEventsTest, CallsAndSeatlessEventsKeepTheirSeatsThroughARoundTrip) {
  // After seat 2's pon its seat is current on unpacking, so seat 1's discard
  // that follows needs a seat marker; a reach by a seat that is not current
  // needs one too.
  const std::vector<GameEvent> events = {
      {3, 1, 20, 255}, {2, 1, 21, 255}, {9, 2, 22, 23}, {2, 1, 24, 255},
      {5, 1, 255, 255}, {5, 3, 255, 255}, {14, 3, 255, 255}, {6, 0, 255, 255},
  };
  // The pon's 9, 2 makes seat 2 current, hence 8, 1 before the next discard; 5 by seat 1 needs no
  // marker, while 5 by seat 3 and 6 by seat 0 each need one.
  EXPECT_EQ(Pack(events), PackedText({8, 1, 3, 20, 2, 21, 9, 2, 22, 23, 8, 1, 2, 24, 5, 8, 3, 5, 14, 8, 0, 6}));
  std::vector<GameEvent> back;
  const std::string text = Pack(events);
  EXPECT_EQ(UnpackGameEvents(back, text), text.size());
  EXPECT_EQ(back, events);
}

TEST(PackedGameEventsTest, RandomLogsRoundTrip) {
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    std::vector<GameEvent> events;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      int32_t type = static_cast<int32_t>(random() % 16);
      if (type >= 8) ++type;  // 0-7, 9-16
      const int32_t seat = static_cast<int32_t>(random() % 4);
      // Only codes that carry tiles get random ones; the rest hold 255, which is what unpacking
      // fills in, so the round trip compares equal.
      const bool tiles = type <= 4 || type == 9 || type == 10;
      events.push_back({type, seat, tiles ? static_cast<int32_t>(random() % 256) : 255,
                        (type == 9 || type == 10) ? static_cast<int32_t>(random() % 256) : 255});
    }
    // The trailing text must stay unread, so the returned length stops 4 characters short.
    const std::string text = Pack(events) + "tail";
    std::vector<GameEvent> back;
    ASSERT_EQ(UnpackGameEvents(back, text), text.size() - 4);
    ASSERT_EQ(back, events) << round;
  }
}

TEST(PackedGameEventsTest, StreamsReadBackAsTheirEvents) {
  std::vector<GameEvent> events;
  // Codes above 16 are skipped; seatless codes before any marker get seat -1.
  const std::string text = PackedText({200, 3, 7, 5, 8, 1, 16, 2, 255, 11, 3, 6});
  EXPECT_EQ(UnpackGameEvents(events, text), text.size());
  // Trace: 200 is skipped, 3, 7 and 5 come before any marker, 8, 1 makes seat 1 current for 16 and
  // for 2, 255, and the open kan 11, 3 makes seat 3 current for the final 6.
  const std::vector<GameEvent> expected = {
      {3, -1, 7, 255}, {5, -1, 255, 255}, {16, 1, 255, 255}, {2, 1, 255, 255}, {11, 3, 255, 255}, {6, 3, 255, 255}};
  EXPECT_EQ(events, expected);
}

TEST(PackedGameEventsTest, OverlongLogsAreNotPacked) {
  // 513 discards of one seat make 2 + 1026 bytes.
  std::vector<GameEvent> events(513, GameEvent{2, 0, 1, 255});
  std::string text = "kept";
  // At 1028 bytes the stream is over the 1024-byte limit; the refused pack leaves both the text
  // and the 513 events as they were.
  EXPECT_FALSE(PackGameEvents(events, text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(events.size(), 513u);
  events.resize(511);  // 2 + 1022 bytes still fit
  EXPECT_TRUE(PackGameEvents(events, text));
}

TEST(PackedGameEventsTest, MalformedTextsAreRefused) {
  std::string overlong;
  // A count one above the limit, with enough filler to cover it, so only the count itself is
  // wrong.
  EncodeWords(overlong, std::array<uint32_t, 1>{MAX_PACKED_EVENT_BYTES + 1});
  overlong += std::string(EncodedByteLength(MAX_PACKED_EVENT_BYTES + 1), '-');
  std::string huge;
  EncodeWords(huge, std::array<uint32_t, 1>{0xFFFFFFFF});
  const std::string sixBytesClaimed = PackedText({3, 1, 3, 1, 3, 1});
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty text", ""},
      {"count cut short", "-----"},
      {"count above 1024", overlong},
      {"count far above the text", huge},
      {"stream shorter than its count", sixBytesClaimed.substr(0, sixBytesClaimed.size() - 1)},
      {"draw without its tile", PackedText({3})},
      {"seat marker without its seat", PackedText({3, 1, 8})},
      {"pon cut after two bytes", PackedText({9, 1, 2})},
      {"open kan without its seat", PackedText({11})},
  };
  for (const auto& c : cases) {
    // Each case starts with one event, so the check below shows that refusal clears the list.
    std::vector<GameEvent> events = {{3, 0, 0, 0}};
    EXPECT_FALSE(UnpackGameEvents(events, c.text).has_value()) << c.name;
    EXPECT_TRUE(events.empty()) << c.name;
  }
  // 1024 bytes is still within the format.
  std::vector<GameEvent> events;
  // Code 5 needs no payload, so 1024 bytes give exactly 1024 events.
  const std::string full = PackedText(std::vector<uint8_t>(MAX_PACKED_EVENT_BYTES, 5));
  EXPECT_EQ(UnpackGameEvents(events, full), full.size());
  EXPECT_EQ(events.size(), MAX_PACKED_EVENT_BYTES);
}

}  // namespace
}  // namespace rules
