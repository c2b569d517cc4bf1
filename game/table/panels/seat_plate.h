// A player plate of a table with live players: name, level and three
// achievement counters (medals, belts, flags) in the corner of a seat. The
// table information panel keeps four and draws those that were built; the
// builder that fills them from the seat records lives with the profile cards.
#pragma once

#include <array>

#include "game/table/panels/seat_geometry.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace table {
class CImageStore;
class CSpriteRenderer;
}  // namespace table

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

struct SeatPlate {
  CTextFastPlane name;
  CTextFastPlane level;
  CTextFastPlane medalCount;
  CTextFastPlane beltCount;
  CTextFastPlane flagCount;
  ScreenPoint namePos{};
  ScreenPoint levelPos{};
  std::array<ScreenPoint, 3> medalSlots{};
  ScreenPoint medalCountPos{};
  ScreenPoint beltPos{};
  ScreenPoint beltCountPos{};
  ScreenPoint flagRowStart{};
  ScreenPoint flagDirection{};  // unit vector along the flag row
  ScreenPoint flagCountPos{};
  ScreenPoint flagBoxCorner{};
  int medals = 0;
  int belts = 0;
  int flags = 0;
  // 0 or 1, flipped on every rebuild so that every sprite is added anew.
  int layerBase = 0;
};

// Adds the plate's sprites for the seat (0..3), turned for it.
void DrawSeatPlate(table::CSpriteRenderer& renderer, table::CImageStore& store, SeatPlate& plate, int seat);

}  // namespace app
