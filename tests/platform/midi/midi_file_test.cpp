/*
 * Tests ParseStandardMidiFile on files built by midi_fixtures. The cases cover event timing under
 * tempo changes and frame-based division, and the merging of tracks in time with running status.
 * They also cover the cap on event count and the refusal or truncation of damaged files. Parse
 * wraps the parser for a byte vector and yields null where a file is refused.
 */
#include "platform/midi/midi_file.h"

#include <gtest/gtest.h>

#include "tests/platform/midi/midi_fixtures.h"

namespace platform {
namespace {

using namespace midi_fixtures;

std::shared_ptr<const MidiSong> Parse(const Bytes& bytes) { return ParseStandardMidiFile(bytes.data(), bytes.size()); }

TEST(MidiFile, TempoChangesSetEveryTimeAndTheLength) {
  auto song = Parse(TwoSecondPiece());
  ASSERT_NE(song, nullptr);
  ASSERT_EQ(song->events.size(), 3u);
  EXPECT_EQ(song->events[0].status, 0xC0);
  EXPECT_DOUBLE_EQ(song->events[2].micros, 1e6);  // the note-off after 960 ticks at 120 bpm
  // 960 ticks to the note-off plus 480 ticks of rest before End make 1440.
  EXPECT_DOUBLE_EQ(song->length_ticks, 1440);
  EXPECT_DOUBLE_EQ(song->length_micros, 2e6);
  // Music time rescales ticks by 768/480: 1440 * 768 / 480 = 2304.
  EXPECT_EQ(song->length_music_time, 1440 * 768 / 480);
  // Tick 1200 is 240 ticks past the change at 960; at 1 s per quarter that is 0.5 s more than the
  // first 1 s.
  EXPECT_DOUBLE_EQ(song->tempo.MicrosAt(1200), 1.5e6);
  EXPECT_DOUBLE_EQ(song->tempo.TickAt(1.5e6), 1200);
  // Tick 480 lies before the change, at 0.5 s per quarter.
  EXPECT_DOUBLE_EQ(song->tempo.TickAt(0.5e6), 480);
}

TEST(MidiFile, TracksMergeInTimeAndRunningStatusCarriesOn) {
  Track first;
  // The second and fourth events carry no status byte and reuse 0x90; the meta event between them
  // does not break running status.
  first.Event(0, {0x90, 60, 100}).Event(100, {62, 100}).Event(100, {0xFF, 0x01, 0x01, 'x'}).Event(0, {64, 100});
  Track second;
  second.Event(50, {0xB1, 7, 90}).Event(150, {0xE1, 0x00, 0x40}).End(150);
  auto song = Parse(File(1, 100, {first, second}));
  ASSERT_NE(song, nullptr);
  std::vector<std::pair<std::uint8_t, std::uint8_t>> order;
  for (const MidiEvent& e : song->events) order.emplace_back(e.status, e.data1);
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> expected = {
      {0x90, 60}, {0xB1, 7}, {0x90, 62}, {0x90, 64}, {0xE1, 0}};
  EXPECT_EQ(order, expected);  // at tick 200 the first track goes first
  // 350 is where the second track ends: 50 + 150 + 150, while the first stops at 200.
  EXPECT_DOUBLE_EQ(song->length_ticks, 350);
}

TEST(MidiFile, FrameDivisionsCountTicksPerSecond) {
  Track track;
  track.Tempo(0, 250000).Event(0, {0x90, 60, 1}).End(2000);  // the tempo does not apply
  auto song = Parse(File(0, 0xE728, {track}));  // 25 frames of 40 ticks
  ASSERT_NE(song, nullptr);
  EXPECT_DOUBLE_EQ(song->length_micros, 2e6);
}

// Notes in running status, two bytes each: a small file of many events.
Bytes FileOfNotes(std::size_t count) {
  Track track;
  track.Event(0, {0x90, 60, 1});
  for (std::size_t i = 1; i < count; ++i) track.Event(0, {60, 1});
  return File(0, 480, {track.End(0)});
}

TEST(MidiFile, EventsAreCapped) {
  // Exactly kMaxMidiEvents notes parse; one more and the whole file is refused, not cut short.
  EXPECT_NE(Parse(FileOfNotes(kMaxMidiEvents)), nullptr);
  EXPECT_EQ(Parse(FileOfNotes(kMaxMidiEvents + 1)), nullptr);
}

TEST(MidiFile, DamagedFilesAreRefusedOrEndWhereTheirBytesEnd) {
  const Bytes good = TwoSecondPiece();
  Bytes wrong_magic = good;
  wrong_magic[0] = 'X';
  Bytes zero_division = good;
  // Bytes 12 and 13 hold the division in the header that File writes.
  zero_division[12] = zero_division[13] = 0;
  Bytes long_header = good;
  // Byte 7 is the low byte of the header length, so the header claims 200 bytes.
  long_header[7] = 200;
  Track orphan;
  orphan.Event(0, {60, 100});  // running status with no status before it
  Track far;
  // Three deltas of 0x0FFFFFFF at division 1, rescaled by 768 per tick, go far past what 32 bits
  // hold.
  far.Event(0x0FFFFFFF, {0x90, 60, 1}).Event(0x0FFFFFFF, {0x80, 60, 0}).End(0x0FFFFFFF);
  const struct {
    const char* what;
    Bytes bytes;
  } refused[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 14)},
      {"wrong magic", wrong_magic},
      {"division 0", zero_division},
      {"header longer than the file", long_header},
      {"orphan data byte", File(0, 480, {orphan})},
      {"beyond 32-bit music time", File(0, 1, {far})},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Parse(c.bytes), nullptr) << c.what;
  }

  // The note-on survives; the cut note-off does not.
  Bytes cut(good.begin(), good.end() - 15);
  auto song = Parse(cut);
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->events.size(), 2u);
  EXPECT_DOUBLE_EQ(song->length_ticks, 0);
}

}  // namespace
}  // namespace platform
