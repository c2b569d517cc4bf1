// CWallView: the wall of the game screen. It draws a problem's wall (the
// tiles and what has left it are the model's, rules::CPuzzleWall, which the
// owner keeps and advances): the 68 two-tile stacks face down on the four
// sides of the table, the break, the dora indicators the model has turned
// up; it flies every tile that leaves the wall to a hand and at the end of a
// hand can open the rest of the wall with tints.
//
// Places: a screen position p (0..135) is stack p / 2, the upper tile when p
// is even. A deal index j (0..135) counts tiles in the order they leave the
// wall: p = (break + j) mod 136. Deal indices 122..135 are the dead wall.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "game/frame/task.h"
#include "game/rules/kind_set.h"
#include "game/rules/puzzle_wall.h"
#include "game/rules/tiles.h"
#include "game/table/panels/seat_geometry.h"
#include "game/table/panels/wall_tile_sprite.h"

namespace app {

// Where a tile flying to slot `slot` of a seat's hand lands; seats relative
// to the player in turn order (0 bottom, 1 right, 2 top, 3 left).
ScreenPoint HandSlotPosition(int seat, int slot);

// The seat that draws after the current turn, relative to the player; 0
// when the turn or the player's seat is unknown.
int SeatAfterTurn();

class CWallView : public CTask {
 public:
  static constexpr int kTileCount = rules::CPuzzleWall::kTileCount;
  static constexpr int kStackCount = 68;
  // Highlights of RevealRemainingWall, 0x00RRGGBB.
  static constexpr std::uint32_t kTintWanted = 0xFF0000;
  static constexpr std::uint32_t kTintNextDraws = 0xFFE090;
  static constexpr std::uint32_t kTintPlayerDraws = 0xFFFFC0;
  static constexpr std::uint32_t kTintReplacement = 0xA0FFA0;
  static constexpr std::uint32_t kTintIndicator = 0xFF8000;
  static constexpr std::uint32_t kTintDeadWall = 0xB0B0B0;

  // The dealer's seat relative to the player (0..3); lays out the 136
  // face-down tiles as children, drawing their jitter from the application's
  // random generator. The wall must outlive the view's frames.
  CWallView(int dealerSeat, const rules::CPuzzleWall& wall);

  // The break lies `offset` stacks into wall w (0..3 counted from the dealer
  // in turn order); shows the indicators the wall has turned up.
  void SetBreak(int wall, int offset);
  // Turns up on the screen the indicators the wall has turned up since.
  void ShowIndicators();
  // Takes the tile at the draw position off the screen without a flight.
  void TakeNextTile();
  // Sends the next live tile, or the next replacement tile, flying to a
  // hand slot. The place is used up even when its tile is already gone.
  void DealStep(int seat, int slot, bool fromDeadWall);
  void ClearDealFlags();
  // Turns up, tints and opens every tile still in the wall; `wanted` kinds
  // show red.
  void RevealRemainingWall(const rules::KindSet& wanted);
  // Puts every tile still in the wall back in its place, face down.
  void CloseRemainingWall();

  // Ends the deal animation once every flying tile has arrived.
  void OnMove() override;

  const rules::CPuzzleWall& Wall() const { return wall_; }
  int DealerSeat() const { return dealerSeat_; }
  int DrawPosition() const { return drawPosition_; }
  int BreakPosition() const { return breakPosition_; }
  // The tile at a screen position, null once it has left the wall.
  CWallTileSprite* SpriteAt(int position) const { return sprites_[Wrap(position)]; }
  // The screen position of dora indicator k.
  int IndicatorPosition(int k) const { return Wrap(breakPosition_ - (2 * k + 6)); }
  // A screen position or deal index taken modulo 136 into 0..135.
  static int Wrap(int position) { return (position % kTileCount + kTileCount) % kTileCount; }

  bool animating = false;
  bool animationDone = false;

 private:
  // Takes the tile at a screen position out of the wall (killed, slot
  // cleared); nothing when it is gone already.
  void RemoveSprite(int position);
  // Places from the draw position round to the break.
  int PlacesLeft() const;
  // Moves an opened tile out of its stack towards the player's view.
  void OpenStack(CWallTileSprite& sprite);

  const rules::CPuzzleWall& wall_;
  int dealerSeat_;
  int drawPosition_ = 0;
  int breakPosition_ = 0;
  int indicatorsShown_ = 0;
  std::array<CWallTileSprite*, kTileCount> sprites_{};
  std::deque<CWallTileSprite*> flying_;
};

}  // namespace app
