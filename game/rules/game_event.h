// One entry of a table's game log: who did what with which tiles.
#pragma once

#include <cstdint>

namespace rules {

enum GameEventType : int32_t {
  GAME_EVENT_ANKAN = 0,
  GAME_EVENT_KAKAN = 1,
  GAME_EVENT_DISCARD = 2,
  GAME_EVENT_DRAW = 3,
  GAME_EVENT_KAN_DRAW = 4,
  GAME_EVENT_REACH = 5,
  GAME_EVENT_PON = 9,
  GAME_EVENT_CHI = 10,
  GAME_EVENT_MINKAN = 11,
};

// `tile` and `secondTile` hold a TileId, a TileKind or 255, as the event
// type gives them.
struct GameEvent {
  int32_t type = 0;
  int32_t seat = 0;
  int32_t tile = 255;
  int32_t secondTile = 255;

  bool operator==(const GameEvent&) const = default;
};

}  // namespace rules
