/*
 * Queues the sprites of one seat's player plate: the name and level texts, then the medal, belt
 * and flag counters, each at its stored point and turned a quarter turn per seat. Each counter
 * switches from one picture per item to a single picture plus its count text: medals above three,
 * belts above one, flags from ten. Layers count up from the plate's layerBase, so every count text
 * lies above its picture and the flag box above both.
 */
#include "game/table/panels/seat_plate.h"

#include <algorithm>

#include "game/widgets/frame_box.h"
#include "game/render/image_store.h"
#include "game/render/sprite_record.h"
#include "game/render/sprite_renderer.h"

namespace app {
namespace {

using tamskGameSDK3rd::Draw::CFastPlane;

constexpr int kMedalSheet = 19;
constexpr int kBeltSheet = 20;
constexpr int kFlagSheet = 43;
// Single flags are laid out five to a row before the next row starts.
constexpr int kSingleFlagsPerRow = 5;

// The flag picture of a count of ten or more: more flags, a grander flag.
int FlagPictureIndex(int flags) {
  // Index 0 is the single flag drawn below ten; from ten the picture grows with the count, e.g. 35
  // flags give picture 2 and 100 or more give 5.
  if (flags < 20) return 1;
  if (flags < 50) return 2;
  if (flags < 80) return 3;
  if (flags < 100) return 4;
  return 5;
}

}  // namespace

void DrawSeatPlate(table::CSpriteRenderer& renderer, table::CImageStore& store, SeatPlate& plate, int seat) {
  // In 1024 steps per turn: seat 1 gives 256, and seat -1 wraps to 3 and gives 768.
  const int angle = WrapSeat(seat) * kQuarterTurn;
  const int base = plate.layerBase;
  const auto put = [&](CFastPlane* picture, ScreenPoint at, int z) {
    renderer.AddRotatedPlane(picture, at.x, at.y, angle, z, table::PLANE_NORMAL);
  };
  put(&plate.name, plate.namePos, base + 10);
  put(&plate.level, plate.levelPos, base + 10);

  // From four medals one picture (index 1) and the count; up to three, the slots fill from the
  // last backwards, so two medals take slots 2 and 1.
  if (plate.medals > 3) {
    put(store.Get(kMedalSheet, 1), plate.medalSlots[0], base + 20);
    put(&plate.medalCount, plate.medalCountPos, base + 21);
  } else {
    for (int m = 0; m < plate.medals; ++m) put(store.Get(kMedalSheet, 0), plate.medalSlots[2 - m], base + 20);
  }

  if (plate.belts > 0) {
    put(store.Get(kBeltSheet, 0), plate.beltPos, base + 25);
    if (plate.belts > 1) put(&plate.beltCount, plate.beltCountPos, base + 26);
  }

  const ScreenPoint dir = plate.flagDirection;
  if (plate.flags >= 10) {
    put(store.Get(kFlagSheet, FlagPictureIndex(plate.flags)), plate.flagRowStart, base + 26);
    put(&plate.flagCount, plate.flagCountPos, base + 27);
    // A box from the corner to just beyond the count text.
    const ScreenPoint far = {plate.flagCountPos.x + 2 * (dir.y - dir.x), plate.flagCountPos.y - 2 * (dir.x + dir.y)};
    // The corner and the far point swap sides as the plate turns, so min and max keep the width
    // and height non-negative.
    const int left = std::min(plate.flagBoxCorner.x, far.x);
    const int top = std::min(plate.flagBoxCorner.y, far.y);
    DrawFrameBox(renderer, left, top, std::max(plate.flagBoxCorner.x, far.x) - left,
                 std::max(plate.flagBoxCorner.y, far.y) - top, 0, 0xFFFFFFFFu, table::RECT_BLEND, base + 28);
  } else {
    for (int k = 0; k < plate.flags; ++k) {
      const int along = k % kSingleFlagsPerRow;
      const int across = k / kSingleFlagsPerRow;
      // 15 pixels per flag along the row, 17 per row across it: with direction (1, 0), flag 7
      // (along 2, across 1) lands at the row start plus (30, 17).
      const ScreenPoint at = {plate.flagRowStart.x + 15 * along * dir.x - 17 * across * dir.y,
                              plate.flagRowStart.y + 15 * along * dir.y + 17 * across * dir.x};
      put(store.Get(kFlagSheet, 0), at, base + 26);
    }
  }
}

}  // namespace app
