// The kinds of the four wind tiles, for the seat and round winds of a test
// hand.
#pragma once

#include "game/rules/tiles.h"

namespace rules::testing {

inline constexpr TileKind kEast = 27;
inline constexpr TileKind kSouth = 28;
inline constexpr TileKind kWest = 29;
inline constexpr TileKind kNorth = 30;

}  // namespace rules::testing
