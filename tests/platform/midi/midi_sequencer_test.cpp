/*
 * Tests MidiSequencer through a RecordingSynth. The synth logs each message with the playback time
 * reached by rendering, counts resets, and adds the gain to every output sample. Its Render moves
 * the log's clock by the frames rendered at 1000 Hz, so a logged time shows the frame on which a
 * message was sent. The tests cover delivery on the exact frame, repeat counts with the end
 * callback, starting part way with channel state restored, and an empty song.
 */
#include "platform/midi/midi_sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/midi/midi_fixtures.h"

namespace platform {
namespace {

using namespace midi_fixtures;

// What the synthesizer was told, and when (in frames rendered so far).
struct Log {
  struct Message {
    std::uint8_t status;
    std::uint8_t data1;
    double at_ms;
  };
  std::vector<Message> messages;
  int resets = 0;
  double clock_ms = 0;
};

class RecordingSynth : public MidiSynth {
 public:
  RecordingSynth(Log* log, int rate) : log_(log), rate_(rate) {}
  void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t) override {
    // Stamped with the log's clock, which only Render moves, so a message sent within a block
    // shows how far that block had rendered.
    log_->messages.push_back({status, data1, log_->clock_ms});
  }
  void Reset() override { ++log_->resets; }
  void Render(float* out, int frames, float gain) override {
    // Adds into the buffer; with the buffer zeroed first, each sample equals the gain.
    for (int i = 0; i < 2 * frames; ++i) out[i] += gain;
    log_->clock_ms += frames * 1000.0 / rate_;
  }

 private:
  Log* log_;
  int rate_;
};

class MidiSequencerTest : public testing::Test {
 protected:
  std::shared_ptr<const MidiSong> Song(const Bytes& bytes) { return ParseStandardMidiFile(bytes.data(), bytes.size()); }

  Log log_;
  // Built after `log_`, which the synth writes through.
  MidiSequencer sequencer_{std::make_unique<RecordingSynth>(&log_, 1000)};
};

TEST_F(MidiSequencerTest, RenderedOutputCarriesEachMessageAtItsFrame) {
  sequencer_.SetGain(0.5f);
  sequencer_.Start(Song(TwoSecondPiece()), 0, 0);
  std::vector<float> out;
  for (int block = 0; block < 4; ++block) {
    // Zeroed every block because the synth adds into it.
    out.assign(2 * 600, 0.0f);
    sequencer_.Render(out.data(), 600, 1000);  // 600 ms per block at 1000 Hz
  }
  ASSERT_EQ(log_.messages.size(), 3u);
  EXPECT_EQ(log_.messages[2].status, 0x80);
  EXPECT_DOUBLE_EQ(log_.messages[2].at_ms, 1000);  // mid-block, on its frame
  EXPECT_FALSE(sequencer_.IsPlaying());
  // The position stops at the piece's 2 s length although the four blocks rendered 2.4 s.
  EXPECT_DOUBLE_EQ(sequencer_.PositionMicros(), 2e6);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // the synthesizer's output, scaled by the gain
}

TEST_F(MidiSequencerTest, RepeatsReturnToTheStartAndTheEndIsReportedOnce) {
  int ends = 0;
  sequencer_.SetOnEnd([&] { ++ends; });
  // Two repeats play the piece three times, 6 s in all.
  sequencer_.Start(Song(TwoSecondPiece()), 0, 2);
  sequencer_.Advance(4500);
  EXPECT_TRUE(sequencer_.IsPlaying());
  EXPECT_NEAR(sequencer_.PositionMicros(), 0.5e6, 1);
  // Three messages per pass: 3 + 3 + 2, with the third pass's note-off at 1 s still ahead.
  EXPECT_EQ(log_.messages.size(), 8u);  // the third pass has begun
  sequencer_.Advance(1500);
  EXPECT_FALSE(sequencer_.IsPlaying());
  EXPECT_EQ(ends, 1);
  // Advancing past the end does not call the callback again.
  sequencer_.Advance(5000);
  EXPECT_EQ(ends, 1);

  sequencer_.Start(Song(TwoSecondPiece()), 0, MidiSequencer::kRepeatForever);
  // An hour of playing has still not ended it.
  sequencer_.Advance(60 * 60 * 1000);
  EXPECT_TRUE(sequencer_.IsPlaying());
  EXPECT_EQ(ends, 1);
}

TEST_F(MidiSequencerTest, StartingMidwaySendsTheChannelStateButNoNotes) {
  Track track;
  track.Event(0, {0xC1, 5}).Event(0, {0x91, 60, 100}).Event(100, {0xB1, 7, 80}).Event(100, {0x81, 60, 0});
  track.Event(100, {0x91, 62, 100}).End(100);
  // From 0.6 s the program change and the controller at 0.5 s are sent, the note-on at 0 is
  // skipped, and the note-off at 1 s comes later.
  sequencer_.Start(Song(File(0, 100, {track})), 0.6e6, 0);  // 120 bpm: 100 ticks are 0.5 s
  ASSERT_EQ(log_.messages.size(), 2u);
  EXPECT_EQ(log_.messages[0].status, 0xC1);
  EXPECT_EQ(log_.messages[1].status, 0xB1);
  // Start has reset the synthesizer once.
  EXPECT_EQ(log_.resets, 1);
  sequencer_.Advance(400);
  ASSERT_EQ(log_.messages.size(), 3u);  // the note-off at 1 s
  sequencer_.Stop();
  EXPECT_EQ(log_.resets, 2);
  sequencer_.Advance(1000);
  EXPECT_EQ(log_.messages.size(), 3u);
  // After Stop, Advance no longer moves the position, which stays at 0.6 + 0.4 = 1 s.
  EXPECT_NEAR(sequencer_.PositionMicros(), 1e6, 1);
}

TEST_F(MidiSequencerTest, AnEmptySongEndsAtOnceEvenWhenRepeating) {
  Track track;
  track.End(0);
  int ends = 0;
  sequencer_.SetOnEnd([&] { ++ends; });
  // A zero-length song with endless repeats still stops and reports its end once.
  sequencer_.Start(Song(File(0, 96, {track})), 0, MidiSequencer::kRepeatForever);
  sequencer_.Advance(10);
  EXPECT_FALSE(sequencer_.IsPlaying());
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace platform
