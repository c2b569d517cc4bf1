// CHandTileSprite: one tile of the player's hand. It draws its tile, carries
// out the slides the hand panel asks for, and turns the pointer into hover
// selection, pick-up, drag targets, discard requests and mark requests:
// through its slot's values in the panel, the hand model's selection, and
// the panel's own step for a selection by the pointer. It reaches the panel
// (and through it the model) by a checked reference: once the panel is
// gone, or has taken the sprite out of its row, the sprite does nothing.
#pragma once

#include "game/frame/task.h"
#include "game/frame/task_ref.h"
#include "game/rules/tiles.h"

namespace app {

class CHandModel;
class CHandPanel;
struct HandSlot;

class CHandTileSprite : public CTask {
 public:
  // The hover rectangle's height, whatever the picture's.
  static constexpr int kHoverHeight = 80;
  // Pointer moves up to this squared distance keep a held sprite still.
  static constexpr int kHoldDistance2 = 32;
  // The table area: clicks outside it neither discard nor select.
  static constexpr int kAreaLow = 42;
  static constexpr int kAreaHigh = 726;

  // At slot number `slotIndex` of `panel`'s row, whose origin is (baseX,
  // baseY).
  CHandTileSprite(rules::TileId tile, int baseX, int baseY, int slotIndex, CHandPanel& panel);
  // Ends the model's drag and selection when this sprite holds them, while
  // it is in its panel's row.
  ~CHandTileSprite() override;

  void OnMove() override;
  void OnDraw() override;

  // The panel moved this sprite's tile to slot `slotIndex`; `position`
  // stays.
  void MoveToSlot(int slotIndex) { slot_ = slotIndex; }
  void PlaceAt(int p);
  void ReturnToPlace();
  // Raised, with sound 63; the caller sets the model's selection.
  void Select();
  // Lowered and put back; the model's drag ends, its selection is the
  // caller's.
  void PutDown();
  // A click asked for this picked-up tile's discard inside the table area.
  bool IsDiscardRequested() const;
  // The tile follows the pointer above the row in its small picture.
  void FollowPointer(int mx, int my);
  int RestX(int p) const { return baseX + width * p; }

  const rules::TileId tile;
  rules::TileId shownTile;
  int aboveRow = 0;
  bool pointerHold = false;
  bool isSelected = false;
  bool pickedUp = false;
  bool drawSmall = false;
  bool sliding = false;
  bool discardRequest = false;
  bool hoverArmed = true;
  bool pointerWasOutside = false;
  int position;
  int pickUpPosition = 0;
  int height = 64;
  int width = 48;
  int smallHeight = 40;
  int smallWidth = 30;
  int originX = 0;
  int originY = 0;
  int x;
  int y;
  int drawX;
  int drawY;
  const int baseX;
  const int baseY;
  int mark = 0;
  int doraCount = 0;
  int slideFrames = 0;
  int slideTargetX = 0;

 private:
  struct Pointer {
    int x;
    int y;
    bool leftPushed;
    bool leftHeld;
    bool rightPushed;
  };

  // The panel while it lives and this sprite is in its row (the panel kills
  // a sprite that it takes out); null otherwise.
  CHandPanel* Panel() const;
  void StartSlide(HandSlot& slot);
  void StepSlide(HandSlot& slot);
  void TakePointerInRow(const Pointer& pointer, CHandPanel& panel);
  void TakePointerPickedUp(const Pointer& pointer, HandSlot& slot, CHandModel& model);

  CTaskRef<CHandPanel> panel_;
  int slot_;
};

}  // namespace app
