// The box of a text turned by quarter turns, as the after-match marks would
// place it: the point moves so that the box still covers the turned text.
#pragma once

namespace app {

struct TurnedBox {
  int x, y, width, height;
  bool operator==(const TurnedBox&) const = default;
};

// Code 0 leaves the box; 1 swaps width and height and takes the old width
// off y; 2 takes the width off x and the height off y; 3 swaps width and
// height and takes the old height off x. Any other code leaves the box as
// it is.
TurnedBox TurnBoxQuarter(int code, TurnedBox box);

}  // namespace app
