/*
 * Parses a Standard MIDI File held in memory into a shared song. The header gives the tick
 * resolution. ReadTrack reads each track chunk into one pool of tick-stamped channel messages and
 * tempo changes, and both are then sorted by tick. The tempo changes build a MidiTempoMap: a list
 * of stretches, each with a start tick, its start time in microseconds and a fixed rate. That map
 * stamps every message and the song's length with microseconds. SetTempo must come in tick order,
 * because each new stretch starts at the time MicrosAt gives under the stretches already present.
 */
#include "platform/midi/midi_file.h"

#include <algorithm>
#include <limits>

namespace platform {

MidiTempoMap::MidiTempoMap(std::uint32_t ticks_per_quarter) : ticks_per_quarter_(ticks_per_quarter) {
  // The first stretch runs from tick 0 at 500000 microseconds per quarter; at 480 ticks per
  // quarter that is about 1041.67 microseconds per tick.
  stretches_.push_back({0, 0, 500000.0 / ticks_per_quarter_});
}

void MidiTempoMap::SetTempo(std::uint64_t tick, std::uint32_t micros_per_quarter) {
  const double at = static_cast<double>(tick);
  // Taken before the list changes, so the new stretch begins exactly where the current one reaches
  // this tick.
  const double micros = MicrosAt(at);
  const double per_tick = static_cast<double>(micros_per_quarter) / ticks_per_quarter_;
  // A second change at the same tick, or a first one at tick 0, replaces the rate instead of
  // adding an empty stretch; the start time stays right because it came from earlier stretches.
  if (stretches_.back().tick == at) {
    stretches_.back().micros_per_tick = per_tick;
  } else {
    stretches_.push_back({at, micros, per_tick});
  }
}

const MidiTempoMap::Stretch& MidiTempoMap::StretchAtTick(double tick) const {
  // upper_bound finds the first stretch starting after the tick, so the one before it holds the
  // tick; a tick before every stretch uses the first.
  auto it = std::upper_bound(stretches_.begin(), stretches_.end(), tick,
                             [](double t, const Stretch& s) { return t < s.tick; });
  return it == stretches_.begin() ? *it : *std::prev(it);
}

double MidiTempoMap::MicrosAt(double tick) const {
  const Stretch& s = StretchAtTick(tick);
  // Example: a stretch at tick 960, 1000000 microseconds, 500 per tick gives tick 1000 as 1000000
  // + 40 * 500 = 1020000.
  return s.micros + (tick - s.tick) * s.micros_per_tick;
}

double MidiTempoMap::TickAt(double micros) const {
  // The inverse of MicrosAt, searching by start time, which rises with the ticks while every rate
  // is positive.
  auto it = std::upper_bound(stretches_.begin(), stretches_.end(), micros,
                             [](double m, const Stretch& s) { return m < s.micros; });
  const Stretch& s = it == stretches_.begin() ? *it : *std::prev(it);
  return s.tick + (micros - s.micros) / s.micros_per_tick;
}

namespace {

struct TimedEvent {
  std::uint64_t tick;
  MidiEvent event;
};

struct Tempo {
  std::uint64_t tick;
  std::uint32_t micros_per_quarter;
};

// Bytes of one chunk; every read fails instead of passing its end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return at_ >= size_; }
  bool Byte(std::uint8_t& value) {
    if (at_ >= size_) return false;
    value = data_[at_++];
    return true;
  }
  bool Skip(std::uint64_t count) {
    // Written as a difference so that a huge count cannot overflow; at_ never passes size_.
    if (count > size_ - at_) return false;
    at_ += static_cast<std::size_t>(count);
    return true;
  }
  // A variable-length quantity: at most four bytes, seven bits each.
  bool Quantity(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t byte;
      if (!Byte(byte)) return false;
      // Example: bytes 0x81 0x00 give (1 << 7) | 0 = 128.
      value = (value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    // A fourth byte with its high bit set leaves the quantity invalid.
    return false;
  }
  const std::uint8_t* Here() const { return data_ + at_; }
  std::size_t Left() const { return size_ - at_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

enum class TrackResult { kRead, kInvalid };

// Reads one track's events and tempo changes, up to its end-of-track event
// or the end of its bytes. `end_tick` receives where the track ends.
TrackResult ReadTrack(Reader track, std::uint64_t max_tick, std::vector<TimedEvent>& events,
                      std::vector<Tempo>& tempos, std::uint64_t& end_tick) {
  std::uint64_t tick = 0;
  // The last channel status read; 0 while there is none.
  std::uint8_t running = 0;
  for (;;) {
    std::uint32_t delta;
    std::uint8_t status;
    // Bytes that end inside an event end the track there, keeping what was read.
    if (!track.Quantity(delta) || !track.Byte(status)) break;
    tick += delta;
    if (tick > max_tick) return TrackResult::kInvalid;
    std::uint8_t first = 0;
    // A data byte where a status belongs reuses the running status and is itself the first data
    // byte.
    if (status < 0x80) {
      if (running == 0) return TrackResult::kInvalid;
      first = status;
      status = running;
    } else if (status < 0xF0) {
      running = status;
      if (!track.Byte(first)) break;
    }
    if (status < 0xF0) {
      std::uint8_t second = 0;
      const std::uint8_t kind = status & 0xF0;
      // Program change and channel pressure carry one data byte, the other kinds two.
      if (kind != 0xC0 && kind != 0xD0 && !track.Byte(second)) break;
      if (events.size() >= kMaxMidiEvents) return TrackResult::kInvalid;
      // The microseconds stay 0 until the tempo map exists.
      events.push_back({tick, {0, status, static_cast<std::uint8_t>(first & 0x7F),
                               static_cast<std::uint8_t>(second & 0x7F)}});
      end_tick = tick;
      continue;
    }
    if (status == 0xFF) {
      std::uint8_t type;
      std::uint32_t length;
      if (!track.Byte(type) || !track.Quantity(length) || length > track.Left()) break;
      // A tempo event's first three bytes are microseconds per quarter, big-endian; the length
      // check above keeps them inside the track.
      if (type == 0x51 && length >= 3) {
        const std::uint32_t micros = BigEndian(track.Here(), 3);
        // A tempo of 0 is dropped, since it would give a zero rate that TickAt divides by.
        if (micros != 0) {
          if (tempos.size() >= kMaxMidiEvents) return TrackResult::kInvalid;
          tempos.push_back({tick, micros});
        }
      }
      // Cannot fail, since length was checked against Left.
      track.Skip(length);
      end_tick = tick;
      // End of track stops reading even if bytes remain.
      if (type == 0x2F) break;
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length;
      if (!track.Quantity(length) || !track.Skip(length)) break;
      end_tick = tick;
      continue;
    }
    break;  // a system message has no place in a file: the track ends
  }
  return TrackResult::kRead;
}

}  // namespace

std::shared_ptr<const MidiSong> ParseStandardMidiFile(const std::uint8_t* data, std::size_t size) {
  // 14 bytes hold the 8-byte chunk header and the six bytes of format, track count and division.
  if (data == nullptr || size < 14 || BigEndian(data, 4) != 0x4D546864) return nullptr;  // "MThd"
  const std::uint32_t header_length = BigEndian(data + 4, 4);
  // size is at least 14 here, so size - 8 cannot wrap; a longer header is skipped.
  if (header_length < 6 || header_length > size - 8) return nullptr;
  const std::uint32_t division = BigEndian(data + 12, 2);
  std::uint32_t ticks_per_quarter;
  const bool frames = (division & 0x8000) != 0;
  if (frames) {
    // Frames per second (29 stands for 29.97) times ticks per frame; the
    // song runs at one "quarter" per second and ignores tempo changes.
    const int fps = -static_cast<std::int8_t>(division >> 8);
    const std::uint32_t per_frame = division & 0xFF;
    // Example: division 0xE728 has high byte -25 as a signed byte, so fps is 25; with 40 ticks per
    // frame that is 1000 ticks per quarter, and at one quarter per second one tick per
    // millisecond.
    ticks_per_quarter = static_cast<std::uint32_t>((fps == 29 ? 29.97 : fps) * per_frame + 0.5);
  } else {
    ticks_per_quarter = division;
  }
  // A zero resolution would divide by zero in the tempo map.
  if (ticks_per_quarter == 0) return nullptr;

  // Music time is 32-bit: no event may lie beyond what it can count.
  const std::uint64_t max_tick =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) * ticks_per_quarter /
      kMusicTicksPerQuarter;
  std::vector<TimedEvent> events;
  std::vector<Tempo> tempos;
  std::uint64_t length = 0;
  int tracks = 0;
  std::size_t at = 8 + header_length;
  // Fewer than 8 trailing bytes cannot hold a chunk header and are ignored.
  while (size - at >= 8) {
    const std::uint32_t id = BigEndian(data + at, 4);
    const std::uint64_t chunk = BigEndian(data + at + 4, 4);
    // A chunk claiming more than is left is cut to the bytes present.
    const std::size_t body = std::min<std::uint64_t>(chunk, size - at - 8);
    if (id == 0x4D54726B) {  // "MTrk"
      std::uint64_t end_tick = 0;
      if (ReadTrack(Reader(data + at + 8, body), max_tick, events, tempos, end_tick) == TrackResult::kInvalid) {
        return nullptr;
      }
      // The song ends where its longest track ends.
      length = std::max(length, end_tick);
      ++tracks;
    }
    at += 8 + body;
  }
  if (tracks == 0) return nullptr;

  auto song = std::make_shared<MidiSong>();
  song->tempo = MidiTempoMap(ticks_per_quarter);
  if (frames) {
    song->tempo.SetTempo(0, 1000000);
  } else {
    // Stable, so changes at one tick keep file order and the last one read wins in SetTempo.
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    for (const Tempo& t : tempos) song->tempo.SetTempo(t.tick, t.micros_per_quarter);
  }
  // Events of one tick keep their track order.
  std::stable_sort(events.begin(), events.end(),
                   [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });
  song->events.reserve(events.size());
  for (TimedEvent& e : events) {
    e.event.micros = song->tempo.MicrosAt(static_cast<double>(e.tick));
    song->events.push_back(e.event);
  }
  song->length_ticks = static_cast<double>(length);
  song->length_micros = song->tempo.MicrosAt(song->length_ticks);
  // Rounded to the nearest music tick; max_tick keeps it within 32 bits.
  song->length_music_time = static_cast<std::int32_t>(song->tempo.ToMusicTime(song->length_ticks) + 0.5);
  return song;
}

}  // namespace platform
