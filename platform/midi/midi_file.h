// Standard MIDI files: the parser, and the song it yields with its tempo
// map. Times are kept three ways: file ticks, microseconds from the start,
// and music time (768 ticks per quarter note, the clock the music
// interfaces count in).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

inline constexpr std::int32_t kMusicTicksPerQuarter = 768;

// The most channel messages (and, apart, tempo changes) a song may hold: a
// long piece has tens of thousands; a file with more is refused before its
// events take hundreds of megabytes.
inline constexpr std::size_t kMaxMidiEvents = 1 << 20;

// Tick-to-time conversion of one song: a list of tempo stretches.
class MidiTempoMap {
 public:
  // `ticks_per_quarter` > 0. Starts at 120 beats per minute.
  explicit MidiTempoMap(std::uint32_t ticks_per_quarter = 480);

  // A tempo change (microseconds per quarter note) at the tick; changes must
  // come in tick order.
  void SetTempo(std::uint64_t tick, std::uint32_t micros_per_quarter);

  double MicrosAt(double tick) const;
  double TickAt(double micros) const;
  double ToMusicTime(double tick) const { return tick * kMusicTicksPerQuarter / ticks_per_quarter_; }
  double FromMusicTime(double music_time) const { return music_time * ticks_per_quarter_ / kMusicTicksPerQuarter; }

 private:
  struct Stretch {
    double tick;
    double micros;
    double micros_per_tick;
  };
  const Stretch& StretchAtTick(double tick) const;

  std::uint32_t ticks_per_quarter_;
  std::vector<Stretch> stretches_;
};

// One channel message (note, controller, program, pressure, pitch bend).
struct MidiEvent {
  double micros;  // from the start of the song
  std::uint8_t status;
  std::uint8_t data1;
  std::uint8_t data2;
};

struct MidiSong {
  std::vector<MidiEvent> events;  // in play order
  MidiTempoMap tempo;
  double length_ticks = 0;  // where the last track ends
  double length_micros = 0;
  std::int32_t length_music_time = 0;
};

// Reads a format 0, 1 or 2 file (the tracks of format 2 sound together).
// Null for anything that is not a usable file: no header, a division of 0,
// no track, a running status with nothing to run on, a piece longer than
// music time can count, more than kMaxMidiEvents events or tempo changes.
// A track cut short ends where its bytes end.
std::shared_ptr<const MidiSong> ParseStandardMidiFile(const std::uint8_t* data, std::size_t size);

}  // namespace platform
