// CWallTileSprite: one tile of the wall view. It lies face down in its place,
// can fly in a straight line to a point in a few frames (to a hand, or out of
// its stack when the wall is opened) and shows its face, tinted, once turned
// up. Drawing only adds sprites to the frame's renderer.
#pragma once

#include <cstdint>

#include "game/frame/task.h"
#include "game/rules/runtime_random.h"

namespace app {

class CWallTileSprite : public CTask {
 public:
  // Face down (code 33 until turned up) at (x, y) on its side's angle. Draws
  // from `random` in this order: a 1-in-17 chance of jitter (three of the
  // seventeen values), the jitter itself when taken, then the two sub-pixel
  // offsets; every other user of the generator depends on that order.
  CWallTileSprite(int x, int y, int angle, bool upper, bool altBack, rules::CRuntimeRandom& random);

  void OnMove() override;
  void OnDraw() override;

  // Starts a flight to (x, y) that lasts framesLeft + 1 frames.
  void FlyTo(int x, int y, int framesLeft, bool soundOnArrival, bool castShadow);

  int code = 33;
  int x;
  int y;
  int homeX;
  int homeY;
  int targetX;
  int targetY;
  int angle;
  int layer;
  int jitter = 0;
  int shadowMode;
  std::uint32_t highlight = 0;  // 0x00RRGGBB tint of a turned-up face, 0 none
  int framesLeft = 0;
  int subX = 0;
  int subY = 0;
  bool revealed = false;
  bool alwaysFaceUp = false;
  bool upper;
  bool flying = false;
  bool soundOnArrival = false;
  bool altBack;
  bool castShadow = false;
};

}  // namespace app
