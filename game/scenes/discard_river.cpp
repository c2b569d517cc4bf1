#include "game/scenes/discard_river.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/frame/game_frame.h"
#include "game/scenes/discard_warning.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/seat_geometry.h"
#include "game/render/render_tables.h"

namespace app {
namespace {

constexpr int kTileHalfWidth = 15;
constexpr int kTileHalfHeight = 20;
// A riichi tile that is the sixth of its row sits this much lower.
constexpr int kRiichiSixthDrop = 10;

struct Tilt {
  int final;    // the angle it rests at
  int landing;  // the angle it lands at
};

// The tilts of a throw style, drawn in this order from the generator.
Tilt DrawTilt(int style) {
  rules::CRuntimeRandom& random = rules::ApplicationRandom();
  switch (style) {
    case 0: return {0, random.Next() % 8 - 4};
    case 1: {
      const int final = random.Next() % 8 - 4;
      return {final, random.Next() % 16 - 8};
    }
    case 2: {
      // A slammed tile always rests visibly askew: |tilt| is 12..23.
      const int t = random.Next() % 24 - 12;
      const int landing = random.Next() % 24 - 12;
      return {t >= 0 ? t + 12 : t - 12, landing};
    }
    default: return {0, 0};
  }
}

}  // namespace

TileExtents RotatedExtents(int halfWidth, int halfHeight, int angle) {
  const table::RotationEntry& r = table::RotationAt(angle);
  const int64_t w = halfWidth;
  const int64_t h = halfHeight;
  const int64_t ex = std::max(std::llabs(w * r.cos + h * r.sin), std::llabs(h * r.sin - w * r.cos));
  const int64_t ey = std::max(std::llabs(h * r.cos + w * r.sin), std::llabs(h * r.cos - w * r.sin));
  return {static_cast<int>((ex + 65535) / 65536), static_cast<int>((ey + 65535) / 65536)};
}

CDiscardTile::CDiscardTile(rules::TileId tile, int startX, int startY, int finalX, int finalY, int style,
                           int landingAngle, int finalAngle)
    : tile(tile),
      glide{startX, startY, landingAngle, startX, startY, landingAngle},
      finalX(finalX),
      finalY(finalY),
      finalAngle(finalAngle) {
  if (style > 0) {
    rules::CRuntimeRandom& random = rules::ApplicationRandom();
    glide.targetX += random.Next() % (2 * style) - style;
    glide.targetY += random.Next() % (2 * style) - style;
  }
}

void CDiscardTile::OnMove() {
  if (delay > 0 && --delay == 0) {
    glide.targetX = finalX;
    glide.targetY = finalY;
    glide.targetAngle = finalAngle;
    moving = true;
    steps = 2;
  }
  if (moving && GlideStep(glide, steps)) moving = false;
}

void CDiscardTile::OnDraw() {
  CGameFrame& context = *GetContext();
  context.GetRenderer().AddImage(context.GetImageStore().GetTileImage(tile, true, false, false), glide.x,
                                 glide.y, glide.angle, kLayer, table::SHADOW_NEAR, 0, 0);
}

CRiverView::CRiverView(int seat) : seat(seat) {}

void CRiverView::Discard(rules::TileId tile, int style, bool riichi, int warningFlags) {
  rules::CRuntimeRandom& random = rules::ApplicationRandom();
  PlaySESeat(style + 3 * (random.Next() % 2), seat);
  Tilt tilt = DrawTilt(style);
  int halfWidth = kTileHalfWidth;
  int halfHeight = kTileHalfHeight;
  int extra = 0;
  if (riichi) {
    std::swap(halfWidth, halfHeight);
    if (tiles.size() == kTilesPerRow - 1) extra = kRiichiSixthDrop;
  }
  // The riichi tile's box is already the sideways one: its extents take the
  // tilt alone, and the quarter turn goes to the picture only (turning the
  // swapped box again would give it an upright tile's room).
  const TileExtents extents = RotatedExtents(halfWidth, halfHeight, tilt.final);
  if (riichi) tilt.final += kQuarterTurn;
  const int placeX = cursorX + extents.halfWidth;
  const int placeY = cursorY + extents.halfHeight + extra;
  const ScreenPoint place = SeatPoint(seat, placeX, placeY);
  const int startDx = random.Next() % 8 + 8;
  const int startDy = random.Next() % 8 + 8;
  const ScreenPoint start = SeatPoint(seat, placeX + startDx, placeY + startDy);
  if (warningFlags != 0) AttachTask(new CDiscardWarning(start.x, start.y, warningFlags), this);
  const int turn = seat * kQuarterTurn;
  auto* discard = new CDiscardTile(tile, start.x, start.y, place.x, place.y, style, tilt.landing + turn,
                                   tilt.final + turn);
  AttachTask(discard, this);
  tiles.push_back(discard);
  const int count = static_cast<int>(tiles.size());
  if (count < kRowCount * kTilesPerRow && count % kTilesPerRow == 0) {
    cursorY = rowBottom;
    cursorX = kRowStartX;
    rowBottom += kRowHeight;
  } else {
    cursorX += 2 * extents.halfWidth;
    rowBottom = std::max(rowBottom, cursorY + 2 * extents.halfHeight + extra);
  }
}

}  // namespace app
