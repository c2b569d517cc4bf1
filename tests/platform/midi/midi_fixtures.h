// Standard MIDI files built byte by byte for the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace midi_fixtures {

using Bytes = std::vector<std::uint8_t>;

// One track's events, each after its delta time.
class Track {
 public:
  Track& Event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
    Quantity(delta);
    body_.insert(body_.end(), bytes);
    return *this;
  }
  Track& Tempo(std::uint32_t delta, std::uint32_t micros_per_quarter) {
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros_per_quarter >> 16),
                         static_cast<std::uint8_t>(micros_per_quarter >> 8),
                         static_cast<std::uint8_t>(micros_per_quarter)});
  }
  Track& End(std::uint32_t delta) { return Event(delta, {0xFF, 0x2F, 0x00}); }
  const Bytes& Body() const { return body_; }

 private:
  void Quantity(std::uint32_t value) {
    Bytes groups{static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    body_.insert(body_.end(), groups.begin(), groups.end());
  }
  Bytes body_;
};

inline void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline Bytes File(std::uint16_t format, std::uint16_t division, const std::vector<Track>& tracks) {
  Bytes out{'M', 'T', 'h', 'd'};
  Put(out, 6, 4);
  Put(out, format, 2);
  Put(out, static_cast<std::uint32_t>(tracks.size()), 2);
  Put(out, division, 2);
  for (const Track& track : tracks) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put(out, static_cast<std::uint32_t>(track.Body().size()), 4);
    out.insert(out.end(), track.Body().begin(), track.Body().end());
  }
  return out;
}

// Two seconds at 480 ticks per quarter: a piano note for the first second at
// 120 beats per minute (960 ticks), then the tempo halves and the piece
// rests for a quarter note (480 ticks, one second).
inline Bytes TwoSecondPiece() {
  Track track;
  track.Tempo(0, 500000).Event(0, {0xC0, 0x00}).Event(0, {0x90, 60, 100}).Event(960, {0x80, 60, 0});
  track.Tempo(0, 1000000).End(480);
  return File(0, 480, {track});
}

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace midi_fixtures
