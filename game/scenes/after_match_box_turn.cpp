/*
 * Each case moves the box's corner for its turn; for {10, 100, 30, 5}, code 1 gives {10, 70, 5,
 * 30}.
 */
#include "game/scenes/after_match_box_turn.h"

namespace app {

TurnedBox TurnBoxQuarter(int code, TurnedBox box) {
  switch (code) {
    case 1:
      return {box.x, box.y - box.width, box.height, box.width};
    case 2:
      return {box.x - box.width, box.y - box.height, box.width, box.height};
    case 3:
      return {box.x - box.height, box.y, box.height, box.width};
    default:
      return box;
  }
}

}  // namespace app
