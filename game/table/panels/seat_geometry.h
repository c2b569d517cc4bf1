// Where the table's per-seat elements go. Seats are relative to the player
// in turn order: 0 the player at the bottom, 1 the next seat on the right,
// 2 opposite, 3 the previous seat on the left. An element is given by its
// offset for seat 0 from the table centre and turned a quarter turn per seat.
#pragma once

#include <array>

namespace app {

struct ScreenPoint {
  int x;
  int y;
  bool operator==(const ScreenPoint&) const = default;
};

inline constexpr ScreenPoint kTableCentre = {384, 384};
inline constexpr int kTableSize = 768;
// Angles in 1024 steps per turn.
inline constexpr int kQuarterTurn = 256;
inline constexpr std::array<int, 4> kSeatSine = {0, 1, 0, -1};
inline constexpr std::array<int, 4> kSeatCosine = {1, 0, -1, 0};

// Seat 0..3 from any int, turning either way.
constexpr int WrapSeat(int seat) { return (seat % 4 + 4) % 4; }

// The point of the seat-0 offset (dx, dy) from the table centre, for `seat`.
constexpr ScreenPoint SeatPoint(int seat, int dx, int dy) {
  const int s = kSeatSine[WrapSeat(seat)];
  const int c = kSeatCosine[WrapSeat(seat)];
  return {kTableCentre.x + dx * c + dy * s, kTableCentre.y + dy * c - dx * s};
}

// A point of the 768 x 768 table square turned for the seat.
constexpr ScreenPoint RotateTablePoint(int seat, ScreenPoint p) {
  switch (WrapSeat(seat)) {
    case 0: return p;
    case 1: return {p.y, kTableSize - p.x};
    case 2: return {kTableSize - p.x, kTableSize - p.y};
    default: return {kTableSize - p.y, p.x};
  }
}

}  // namespace app
