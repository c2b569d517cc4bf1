// One frame of the glide that the table's thrown pieces (discards, the
// riichi stick) use: each frame covers 1 / (steps + 1) of what is left of
// the way, and the last frame lands exactly.
#pragma once

namespace app {

struct Glide {
  int x, y, angle;
  int targetX, targetY, targetAngle;
};

// Moves `g` one frame with `steps` frames left after this one; answers true
// on the frame it lands (steps was 0), false while steps counts down.
inline bool GlideStep(Glide& g, int& steps) {
  // Integer division truncates toward zero, so the way left never overshoots.
  g.x += (g.targetX - g.x) / (steps + 1);
  g.y += (g.targetY - g.y) / (steps + 1);
  g.angle += (g.targetAngle - g.angle) / (steps + 1);
  if (steps > 0) {
    --steps;
    return false;
  }
  g.x = g.targetX;
  g.y = g.targetY;
  g.angle = g.targetAngle;
  return true;
}

}  // namespace app
