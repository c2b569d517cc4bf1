// What the hand panel and each of its tile sprites share: the values of one
// slot of the row, which the sprite reads and writes by its slot number
// through the panel. Each side sees the other's changes at once; a sprite is
// given another number when the panel moves its last slot into a freed one.
// The selection is the hand model's.
#pragma once

namespace app {

struct HandSlot {
  bool faceDown = false;          // the sprite shows the tile's back
  bool locked = false;            // the tile may not be selected or discarded
  bool pressOriginReset = false;  // the sprite holds still until the pointer moves
  bool moving = false;            // a slide is under way
  bool slideStart = false;        // the sprite is to start a slide
  bool arrived = false;           // the sprite ended its slide this frame
  int slideTarget = 0;            // the display position the slide goes to
  int offsetA = 0;                // half tiles added to the slide's end
  int offsetB = 0;                // 8-pixel steps added to the slide's end
  int displayPos = 0;
  int dragTarget = 0;             // the display position a drag points at
  bool rightClick = false;        // the kind's mark is to advance
};

}  // namespace app
