// CHandTileSprite: one tile of the player's hand. It draws its tile, carries
// out the slides the hand panel asks for, and turns the pointer into hover
// selection, pick-up, drag targets, discard requests and mark requests:
// through the slot values it shares with the panel, the hand model's
// selection, and the panel's own step for a selection by the pointer.
#pragma once

#include <functional>

#include "game/frame/task.h"
#include "game/rules/tiles.h"
#include "game/table/hand/hand_model.h"
#include "game/table/hand/hand_slot.h"

namespace app {

class CHandTileSprite : public CTask {
 public:
  // The hover rectangle's height, whatever the picture's.
  static constexpr int kHoverHeight = 80;
  // Pointer moves up to this squared distance keep a held sprite still.
  static constexpr int kHoldDistance2 = 32;
  // The table area: clicks outside it neither discard nor select.
  static constexpr int kAreaLow = 42;
  static constexpr int kAreaHigh = 726;

  // The panel's step when the pointer selects a sprite: it lowers the tile
  // selected before, puts back the one picked up, and selects this one.
  using SelectByPointer = std::function<void(CHandTileSprite&)>;

  // At slot number `slotIndex` of the row whose origin is (baseX, baseY), a
  // tile of `model`.
  CHandTileSprite(rules::TileId tile, int baseX, int baseY, int slotIndex, HandSlot* slot, CHandModel* model,
                  SelectByPointer selectByPointer);
  // Ends the model's drag and selection when this sprite holds them.
  ~CHandTileSprite() override;

  void OnMove() override;
  void OnDraw() override;

  // Points the sprite at another slot's values; `position` stays.
  void Rebind(HandSlot* slot) { slot_ = slot; }
  // Forgets the panel and the model: a panel that is going away calls it
  // first.
  void Unbind() {
    slot_ = nullptr;
    model_ = nullptr;
    selectByPointer_ = nullptr;
  }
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

  void StartSlide();
  void StepSlide();
  void TakePointerInRow(const Pointer& pointer);
  void TakePointerPickedUp(const Pointer& pointer);
  bool InputEnabled() const { return model_ != nullptr && model_->inputEnabled; }

  HandSlot* slot_;
  CHandModel* model_;
  SelectByPointer selectByPointer_;
};

}  // namespace app
