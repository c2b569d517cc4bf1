#include "game/table/panels/wall_view.h"

#include <utility>

#include "game/frame/game_data.h"
#include "game/rules/runtime_random.h"
#include "game/rules/seat_stats.h"
#include "game/table/panels/panel_sound.h"

namespace app {
namespace {

constexpr int kStacksPerSide = 17;
constexpr int kStackPitch = 29;
constexpr int kWallNear = 636;
constexpr int kWallFar = 130;
constexpr int kFirstDoraSound = 49;
constexpr int kFirstDealSound = 55;
constexpr int kDealFlightFrames = 6;
constexpr int kOpenFlightFrames = 3;
// Replacement tiles leave the dead wall at these distances before the break:
// upper then lower tile of the stack just before it, then of the next.
constexpr std::array<int, rules::CPuzzleWall::kMaxReplacements> kReplacementOffsets = {2, 1, 4, 3};

struct WallPlace {
  ScreenPoint lower;  // centre of the stack's lower tile
  int angle;
};

// Stack s lies on screen side (s / 17 - dealerSeat) mod 4: the dealer's wall
// first, the draw order running clockwise on the screen.
WallPlace StackPlace(int stack, int dealerSeat) {
  const int side = (stack / kStacksPerSide + 4 - dealerSeat) % 4;
  const int along = kStackPitch * (stack % kStacksPerSide);
  switch (side) {
    case 0: return {{kWallNear - along, kWallNear}, 0};
    case 1: return {{kWallFar, kWallNear - along}, 768};
    case 2: return {{kWallFar + along, kWallFar}, 512};
    default: return {{kWallNear, kWallFar + along}, 256};
  }
}

// The upper tile of a stack sits a little up and to the right of the lower.
ScreenPoint UpperOf(ScreenPoint lower) { return {lower.x + 1, lower.y - 4}; }

// How far an opened tile moves out of its stack, by side angle: A for
// every tile, B further for the lower tile.
struct OpenOffsets {
  ScreenPoint a;
  ScreenPoint b;
};
OpenOffsets OpenOffsetsFor(int angle) {
  switch (angle) {
    case 0: return {{20, -20}, {0, 40}};
    case 256: return {{-20, -20}, {40, 0}};
    case 512: return {{-20, 20}, {0, -40}};
    default: return {{20, 20}, {-40, 0}};
  }
}

}  // namespace

int SeatAfterTurn() {
  const rules::CTable& table = GetGlobalTable();
  const int current = table.referee.gp_lp;
  if (!rules::IsSeat(current)) return 0;
  const int next = table.stats[current].up_nxt;
  if (!table.HasViewSeat() || !rules::IsSeat(next)) return 0;
  return table.stats[table.viewSeat].up_i2r[next];
}

ScreenPoint HandSlotPosition(int seat, int slot) {
  switch (seat) {
    case 0: return {41 + 48 * slot, 636};
    case 1: return {702, 579 - 30 * slot};
    case 2: return {579 - 30 * slot, 66};
    default: return {62, 189 + 30 * slot};
  }
}

CWallView::CWallView(int dealerSeat, const rules::CPuzzleWall& wall) : wall_(wall), dealerSeat_(dealerSeat) {
  const bool altBack = GetGlobalTable().referee.gp_yms != 0;
  rules::CRuntimeRandom& random = rules::ApplicationRandom();
  // Lower tiles first, then upper ones: the order of the generator's draws.
  for (const bool upper : {false, true}) {
    for (int stack = 0; stack < kStackCount; ++stack) {
      const WallPlace place = StackPlace(stack, dealerSeat_);
      const ScreenPoint at = upper ? UpperOf(place.lower) : place.lower;
      auto* sprite = new CWallTileSprite(at.x, at.y, place.angle, upper, altBack, random);
      sprites_[2 * stack + (upper ? 0 : 1)] = sprite;
      AttachTask(sprite, this);
    }
  }
}

void CWallView::SetBreak(int wall, int offset) {
  const int block = ((4 - wall) % 4 + 4) % 4;
  breakPosition_ = drawPosition_ = Wrap(2 * (kStacksPerSide * block + offset));
  ShowIndicators();
}

void CWallView::ShowIndicators() {
  for (; indicatorsShown_ < wall_.IndicatorsShown(); ++indicatorsShown_) {
    const int k = indicatorsShown_;
    if (CWallTileSprite* sprite = sprites_[IndicatorPosition(k)]) {
      sprite->code = wall_.DoraIndicator(k);
      sprite->revealed = true;
      sprite->alwaysFaceUp = true;
      PlayRandomPanelSound(*this, kFirstDoraSound, 4);
    }
  }
}

void CWallView::RemoveSprite(int position) {
  if (CWallTileSprite*& sprite = sprites_[position]) {
    sprite->Kill();
    sprite = nullptr;
  }
}

void CWallView::TakeNextTile() {
  RemoveSprite(drawPosition_);
  drawPosition_ = Wrap(drawPosition_ + 1);
}

void CWallView::DealStep(int seat, int slot, bool fromDeadWall) {
  PlayRandomPanelSound(*this, kFirstDealSound, 3);
  int position = -1;
  if (!fromDeadWall) {
    position = drawPosition_;
    drawPosition_ = Wrap(drawPosition_ + 1);
  } else if (wall_.ReplacementsDrawn() < rules::CPuzzleWall::kMaxReplacements) {
    // The wall counts the replacement once its tile has arrived.
    position = Wrap(breakPosition_ - kReplacementOffsets[static_cast<size_t>(wall_.ReplacementsDrawn())]);
  }
  // With the dead wall's four replacements gone no tile flies; the flags
  // still move so that the scene waiting for them goes on.
  if (position >= 0) {
    if (CWallTileSprite* sprite = std::exchange(sprites_[position], nullptr)) {
      const ScreenPoint target = HandSlotPosition(seat, slot);
      sprite->angle = seat * kQuarterTurn;
      sprite->FlyTo(target.x, target.y, kDealFlightFrames, true, !fromDeadWall);
      flying_.push_back(sprite);
    }
  }
  animating = true;
  animationDone = false;
}

void CWallView::ClearDealFlags() {
  animating = false;
  animationDone = false;
}

void CWallView::OnMove() {
  if (!animating) return;
  bool stillFlying = false;
  for (auto it = flying_.begin(); it != flying_.end();) {
    if ((*it)->flying) {
      stillFlying = true;
      ++it;
      continue;
    }
    // The hand panel shows the tile from now on.
    (*it)->Kill();
    it = flying_.erase(it);
  }
  if (!stillFlying) {
    animating = false;
    animationDone = true;
  }
}

void CWallView::OpenStack(CWallTileSprite& sprite) {
  const OpenOffsets offsets = OpenOffsetsFor(sprite.angle);
  ScreenPoint target = {sprite.homeX + offsets.a.x, sprite.homeY + offsets.a.y};
  if (sprite.upper) {
    target = {target.x - 1, target.y + 4};
  } else {
    target = {target.x + offsets.b.x, target.y + offsets.b.y};
  }
  sprite.FlyTo(target.x, target.y, kOpenFlightFrames, false, false);
}

int CWallView::PlacesLeft() const {
  // From the draw position round to the break; all 136 when nothing has
  // been taken.
  const int firstIndex = Wrap(drawPosition_ - breakPosition_);
  return firstIndex == 0 ? kTileCount : kTileCount - firstIndex;
}

void CWallView::RevealRemainingWall(const rules::KindSet& wanted) {
  const int liveEnd = rules::CPuzzleWall::kLiveWallEnd - wall_.ReplacementsDrawn();
  const rules::CPuzzleWall::Tiles& tiles = wall_.AllTiles();
  const int nextSeat = SeatAfterTurn();
  const int firstIndex = Wrap(drawPosition_ - breakPosition_);
  for (int c = 0; c < PlacesLeft(); ++c) {
    const int position = Wrap(drawPosition_ + c);
    CWallTileSprite* sprite = sprites_[position];
    if (sprite == nullptr) continue;
    const int j = firstIndex + c;
    sprite->code = tiles[j];
    if (j < liveEnd) {
      if (wanted.Contains(rules::KindOf(tiles[j]))) {
        sprite->highlight = kTintWanted;
      } else if (c < 4) {
        sprite->highlight = kTintNextDraws;
      } else if (Wrap(position - (drawPosition_ - nextSeat)) % 4 == 0) {
        // The tiles the player would draw if every seat kept drawing in turn.
        sprite->highlight = kTintPlayerDraws;
      } else {
        sprite->highlight = 0;
      }
    } else if (j >= 132) {
      sprite->highlight = kTintReplacement;
    } else if (j > 131 - 2 * indicatorsShown_ && j <= 131) {
      sprite->highlight = kTintIndicator;
    } else {
      sprite->highlight = kTintDeadWall;
    }
    sprite->revealed = true;
    OpenStack(*sprite);
  }
}

void CWallView::CloseRemainingWall() {
  for (int c = 0; c < PlacesLeft(); ++c) {
    CWallTileSprite* sprite = sprites_[Wrap(drawPosition_ + c)];
    if (sprite == nullptr) continue;
    sprite->highlight = 0;
    sprite->revealed = false;
    sprite->FlyTo(sprite->homeX, sprite->homeY, kOpenFlightFrames, false, false);
  }
}

}  // namespace app
