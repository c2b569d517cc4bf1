// The discards of one seat on the table: each tile lands a little after
// the one before in rows of six, tilted by how it was thrown (the riichi
// tile lying sideways), shown first where it was thrown and then sliding to
// its place. The river works in the seat's own frame (X to the seat's
// right, Y along the seat's line through the table centre) and turns that
// frame about the centre for the seat.
#pragma once

#include <vector>

#include "game/scenes/glide.h"
#include "game/frame/task.h"
#include "game/rules/tiles.h"

namespace app {

// One discard: it rests a while where it was thrown, then slides into its
// place in the river.
class CDiscardTile : public CTask {
 public:
  static constexpr int kRestFrames = 15;
  static constexpr int kLayer = 1;

  // Shown at `start` at the landing angle; a thrown tile (style above 0)
  // first settles at a point jittered by up to the style.
  CDiscardTile(rules::TileId tile, int startX, int startY, int finalX, int finalY, int style, int landingAngle,
               int finalAngle);

  void OnMove() override;
  void OnDraw() override;

  rules::TileId tile;
  Glide glide;  // the centre and the angle (1024 per turn)
  int finalX, finalY;
  int finalAngle;
  int delay = kRestFrames;
  int steps = 1;
  bool moving = true;
};

class CRiverView : public CTask {
 public:
  // Warning flags of a discard.
  enum Warning : int { WARN_FURITEN = 1, WARN_NO_YAKU = 2, WARN_NO_CALLS = 4 };
  static constexpr int kRowStartX = -76;
  static constexpr int kFirstRowY = 84;
  static constexpr int kRowHeight = 40;
  static constexpr int kTilesPerRow = 6;
  // A new row begins after the 6th, the 12th and the 18th discard; the
  // fourth row goes on to the right, and with at most 27 draws it stays
  // on the table (nine tiles reach 194 pixels right of the centre line).
  static constexpr int kRowCount = 4;

  explicit CRiverView(int seat);

  // Lays the next discard. style: 0 placed (Shift), 1 thrown, 2 slammed
  // (Ctrl); riichi lays it sideways; warningFlags raise a warning above it.
  void Discard(rules::TileId tile, int style, bool riichi, int warningFlags);

  std::vector<CDiscardTile*> tiles;
  int seat;
  int rowBottom = kFirstRowY + kRowHeight;
  int cursorX = kRowStartX;
  int cursorY = kFirstRowY;
};

struct TileExtents {
  int halfWidth;
  int halfHeight;
};

// The half-extents of a box of half-size (halfWidth, halfHeight) turned by
// `angle` (1024 per turn), rounded up to whole pixels.
TileExtents RotatedExtents(int halfWidth, int halfHeight, int angle);

}  // namespace app
