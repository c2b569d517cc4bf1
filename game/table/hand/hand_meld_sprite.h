// CHandMeldSprite: one declared meld right of the player's hand row. It
// slides into place and, three frames after it comes to rest, lays the
// tile taken from another seat sideways; a closed kan shows its outer tiles
// face down. Melds show the small tile pictures, as the river does: with
// the hand's large ones four closed kans would run far past the table's
// right edge (each kan 192 pixels wide); with the small ones they end
// inside it.
#pragma once

#include <array>

#include "game/frame/task.h"
#include "game/rules/meld.h"

namespace app {

class CHandMeldSprite : public CTask {
 public:
  // The small tile picture's width and height: a meld's strides.
  static constexpr int kUprightStride = 30;
  static constexpr int kSidewaysStride = 40;
  // The small pictures stand this much lower than y, so that their foot
  // lines up with the foot of the hand's large tiles (64 high).
  static constexpr int kFootDrop = 64 - 40;
  static constexpr int kTurnFrames = 3;

  // Placed at (x, y), at rest.
  CHandMeldSprite(const rules::CMeld& meld, int x, int y);

  void OnMove() override;
  void OnDraw() override;

  // Count, tiles and width from the meld again (a pon become an added kan);
  // the kind, taken tile and source stay.
  void Refill(const rules::CMeld& meld);
  // Slides to `targetX` in kTurnFrames + 1 frames.
  void SlideTo(int targetX);
  int RightEnd() const { return x + width; }

  int kind;
  int count;
  std::array<rules::TileId, 4> tiles{};
  rules::TileId takenTile;
  int source;
  int width = 0;
  int x;
  int y;
  bool sliding = false;
  int targetX = 0;
  int frames = 0;
  std::array<int, 4> doraCounts{};
  bool turned = false;

 private:
  void FillTiles(const rules::CMeld& meld);
  bool IsSideways(int i) const;
};

}  // namespace app
