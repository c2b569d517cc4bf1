/*
 * Each tile sprite turns the mouse into hand actions once per frame and draws the tile at the
 * place and size that result. OnMove reads the pointer, handles the hold that keeps a tile still,
 * and starts or steps any slide the panel asked for through the slot. It then passes the pointer
 * to TakePointerInRow (hover, select, pick up, right click) or to TakePointerPickedUp (follow,
 * discard request, drag target, put back). The panel and the sprite talk through HandSlot flags
 * and the model's drag and selection calls. OnDraw turns x, y and the selection state into drawX,
 * drawY and the pictures.
 */
#include "game/table/hand/hand_tile_sprite.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "game/frame/game_frame.h"
#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_model.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/hand/hand_slot.h"
#include "game/table/hand/hand_sound.h"
#include "game/table/hand/hand_sprite_draw.h"

namespace app {
namespace {

// A pointer at 0 or at these bounds, or past them, counts as outside the window in OnMove.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The row's left and right bounds for a tile that follows the pointer.
constexpr int kFollowLeft = 41;
constexpr int kFollowRight = 727;
using hand_draw::kBlendNormal;
using hand_draw::kLayer;
constexpr int kRaise = 16;  // a resting tile stands this far below the row's top
constexpr int kShadowSheet = 10;
constexpr int kMarkSheet = 15;

using hand_sounds::kLongSlideSound;
using hand_sounds::kSelectSound;
using hand_sounds::kShortSlideSound;

}  // namespace

CHandTileSprite::CHandTileSprite(rules::TileId tile, int baseX, int baseY, int slotIndex, CHandPanel& panel)
    : tile(tile), shownTile(tile), position(slotIndex), baseX(baseX), baseY(baseY), panel_(&panel), slot_(slotIndex) {
  // The origin starts where the pointer is now; the hold check in OnMove measures from it.
  if (CGameFrame* frame = GetContext()) {
    table::CImageStore& store = frame->GetImageStore();
    if (table::CFastPlane* plane = store.GetTileImage(tile, false, false, false)) plane->GetSize(&width, &height);
    if (table::CFastPlane* plane = store.GetTileImage(tile, true, false, false)) plane->GetSize(&smallWidth, &smallHeight);
    frame->GetMouseInput().GetXY(originX, originY);
  }
  // A picture that did not load keeps the data set's sizes.
  if (width <= 0 || height <= 0) {
    width = 48;
    height = 64;
  }
  // Example: baseX 100, width 48, slot 3 gives x = 244; drawY starts lowered by kRaise, where
  // OnDraw draws an unselected tile.
  x = RestX(slotIndex);
  y = baseY;
  drawX = x;
  drawY = baseY + kRaise;
}

CHandTileSprite::~CHandTileSprite() {
  CHandPanel* panel = Panel();
  if (panel == nullptr) return;
  // Each call depends on its own flag, so a sprite that holds neither the drag nor the selection
  // leaves another tile's state alone.
  if (pickedUp) panel->Model().EndDrag();
  if (isSelected) panel->Model().Unselect();
}

CHandPanel* CHandTileSprite::Panel() const { return IsAlive() ? panel_.Get() : nullptr; }

// Unlike ReturnToPlace, this changes `position`; neither touches drawX or drawY, which OnDraw sets
// from x on the next draw.
void CHandTileSprite::PlaceAt(int p) {
  position = p;
  x = RestX(p);
  y = baseY;
}

void CHandTileSprite::ReturnToPlace() {
  x = RestX(position);
  y = baseY;
  aboveRow = 0;
}

void CHandTileSprite::Select() {
  isSelected = true;
  PlayHandSound(*this, kSelectSound);
}

void CHandTileSprite::PutDown() {
  isSelected = false;
  pickedUp = false;
  if (CHandPanel* panel = Panel()) panel->Model().EndDrag();
  aboveRow = 0;
  drawSmall = false;
  // While pointerHold is set, OnMove ignores the pointer until it moves away, a button is pushed,
  // or the tile is selected again.
  pointerHold = true;
  x = drawX = RestX(position);
  y = drawY = baseY;
}

bool CHandTileSprite::IsDiscardRequested() const {
  int mx = 0;
  int my = 0;
  if (GetContext() != nullptr) GetContext()->GetMouseInput().GetXY(mx, my);
  // discardRequest is set only in TakePointerPickedUp; the pointer must still be inside 42..726 on
  // both axes. Without a frame it reads as (0, 0), which is outside.
  return discardRequest && mx >= kAreaLow && mx <= kAreaHigh && my >= kAreaLow && my <= kAreaHigh;
}

void CHandTileSprite::FollowPointer(int mx, int my) {
  const int hw = smallWidth / 2;
  const int hh = smallHeight / 2;
  // Example: smallWidth 30, so hw is 15: mx 50 < 56 gives x = 41, and mx 400 gives x = 385. The
  // small picture's bottom never passes baseY.
  if (mx < kFollowLeft + hw) {
    x = kFollowLeft;
  } else if (mx > kFollowRight - hw) {
    x = kFollowRight - smallWidth;
  } else {
    x = mx - hw;
  }
  if (my < kFollowLeft + hh) {
    y = kFollowLeft;
  } else if (my + smallHeight > baseY) {
    y = baseY - smallHeight;
  } else {
    y = my - hh;
  }
}

void CHandTileSprite::StartSlide(HandSlot& slot) {
  // The flag is cleared so that the slide starts only once.
  slot.slideStart = false;
  sliding = true;
  slideTargetX = RestX(slot.slideTarget) + (width / 2) * slot.offsetA + 8 * slot.offsetB;
  const int d = std::abs(slideTargetX - x);
  // With width 48: d 5 takes 1 frame, d 20 takes 2, d 30 takes 3 and d 100 takes 5.
  slideFrames = d <= 8 ? 1 : d <= width / 2 ? 2 : d <= width ? 3 : 5;
}

void CHandTileSprite::StepSlide(HandSlot& slot) {
  // Each step covers 1/(frames+1) of the gap left. Example: x 0, target 96, 5 frames gives 16, 32,
  // 48, 64, 80, then the last step divides by 1 and lands on 96 exactly.
  x += (slideTargetX - x) / (slideFrames + 1);
  if (slideFrames > 0) {
    --slideFrames;
    return;
  }
  // `position` still holds the start slot here, so "long" means a move of more than one slot.
  if (std::abs(position - slot.slideTarget) > 1) {
    PlayHandSoundOf(*this, kLongSlideSound, 4);
  } else {
    PlayHandSoundOf(*this, kShortSlideSound, 3);
  }
  sliding = false;
  position = slot.slideTarget;
  slot.dragTarget = slot.slideTarget;
  slot.arrived = true;
}

void CHandTileSprite::OnMove() {
  CHandPanel* panel = Panel();
  if (panel == nullptr || GetContext() == nullptr) return;
  HandSlot& slot = panel->Slot(slot_);
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  Pointer pointer{};
  mouse.GetXY(pointer.x, pointer.y);
  pointer.leftPushed = mouse.IsLButtonPush();
  pointer.rightPushed = mouse.IsRButtonPush();
  pointer.leftHeld = mouse.IsLButton();

  const int dx = pointer.x - originX;
  const int dy = pointer.y - originY;
  // When the panel asks for a new press origin, the hold restarts from the pointer. Otherwise the
  // hold ends once dx²+dy² exceeds 32: (4,4) gives 32 and stays, (5,3) gives 34 and releases. A
  // push or a selection also ends it. Either branch rebases the origin.
  if (slot.pressOriginReset) {
    pointerHold = true;
    slot.pressOriginReset = false;
    originX = pointer.x;
    originY = pointer.y;
  } else if (pointerHold &&
             (dx * dx + dy * dy > kHoldDistance2 || pointer.leftPushed || pointer.rightPushed || isSelected)) {
    pointerHold = false;
    originX = pointer.x;
    originY = pointer.y;
  }
  if (slot.slideStart) StartSlide(slot);

  if (sliding) {
    StepSlide(slot);
  } else {
    // A discard request lasts only the move in which the click happened.
    discardRequest = false;
    if (!pointerHold && !slot.locked) {
      if (pointer.x <= 0 || pointer.x >= kScreenWidth || pointer.y <= 0 || pointer.y >= kScreenHeight) {
        pointerWasOutside = true;
      } else {
        if (pickedUp) {
          TakePointerPickedUp(pointer, slot, panel->Model());
        } else {
          TakePointerInRow(pointer, *panel);
        }
        // Cleared only after handling, so a push in the first move back inside still sees the
        // pointer as outside and cannot discard.
        pointerWasOutside = false;
      }
    }
  }
  drawSmall = aboveRow == 1;
  shownTile = slot.faceDown ? rules::NO_TILE : tile;
}

void CHandTileSprite::TakePointerInRow(const Pointer& pointer, CHandPanel& panel) {
  // The width is the picture's, but the height is the fixed hover height.
  const bool over = x < pointer.x && pointer.x < x + width && y < pointer.y && pointer.y < y + kHoverHeight;
  if (!over) {
    hoverArmed = true;
    return;
  }
  // After a put-down the tile under the pointer waits until the pointer has
  // left it once, or the button is pushed on it.
  if (!hoverArmed && !pointer.leftPushed) return;
  hoverArmed = true;
  // A push on a tile that hovering has not raised (the pointer rested where
  // it slid in, or reached it with the push) raises and picks it up at
  // once: one click picks a tile up. While another tile is picked up, the
  // push is that tile's.
  CHandModel& model = panel.Model();
  const bool pushedUnraised = !isSelected && pointer.leftPushed && !model.IsDragging();
  // Three cases follow. An unselected tile with the button up is selected by hovering. A push
  // picks the tile up, either on an unraised tile while nothing is dragged or on the selected
  // tile. Otherwise a right push is passed to the panel through the slot.
  if (!isSelected && !pointer.leftHeld) {
    panel.SelectByPointer(*this);
  } else if (pushedUnraised || (model.HasSelection() && isSelected && pointer.leftPushed)) {
    if (pushedUnraised) panel.SelectByPointer(*this);
    pickedUp = true;
    model.PickUp(tile);
    pickUpPosition = position;
  } else if (pointer.rightPushed) {
    panel.Slot(slot_).rightClick = true;
  }
}

void CHandTileSprite::TakePointerPickedUp(const Pointer& pointer, HandSlot& slot, CHandModel& model) {
  // Reset on every call, so a tile dragged back into the row returns to its large picture.
  aboveRow = 0;
  if (model.inputEnabled && pointer.y < baseY) {
    aboveRow = 1;
    FollowPointer(pointer.x, pointer.y);
    if (pointer.leftPushed && !pointerWasOutside) discardRequest = true;
  } else if (model.inputEnabled && pointer.leftPushed && !pointerWasOutside) {
    discardRequest = true;
  } else if (pointer.leftHeld) {
    // While the button is held, the pointer sets the drag target; inside the tile's own cell the
    // target is left as it was. Example: baseX 100, width 48, x 250 gives (250-100)/48 = 3.
    const int n = model.TileCount();
    if (pointer.x < baseX) {
      slot.dragTarget = 0;
    } else if (pointer.x > RestX(n - 1)) {
      slot.dragTarget = n - 1;
    } else if (pointer.x < RestX(position) || pointer.x >= RestX(position + 1)) {
      slot.dragTarget = (pointer.x - baseX) / width;
    }
  } else {
    // On release the tile snaps back to its slot. It stays picked up if it was released where it
    // was picked up and no right push came; otherwise it is dropped and unselected, and hover
    // stays disarmed until the pointer leaves it.
    x = drawX = RestX(position);
    y = drawY = baseY;
    if (pointer.rightPushed || position != pickUpPosition) {
      isSelected = false;
      pickedUp = false;
      model.EndDrag();
      model.Unselect();
      hoverArmed = false;
    }
  }
}

void CHandTileSprite::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  const CHandPanel* panel = Panel();
  const bool locked = panel != nullptr && panel->Slot(slot_).locked;
  tamskGameSDK3rd::CKeyInput& keys = frame->GetKeyInput();
  drawX = x;
  // Unselected tiles sit kRaise below the row. A selected large tile rises kRaise above it when
  // picked up or while Ctrl is held. Otherwise y is used, which is the follow position when the
  // tile is small.
  if (!isSelected) {
    drawY = baseY + kRaise;
  } else if (!drawSmall && (pickedUp || keys.IsPress(hand_keys::kLeftCtrl) || keys.IsPress(hand_keys::kRightCtrl))) {
    drawY = baseY - kRaise;
  } else {
    drawY = y;
  }
  // Locked tiles draw one layer up and selected tiles ten up; the shadow goes 5 below the tile.
  const int z = kLayer + (locked ? 1 : 0) + (isSelected ? 10 : 0);
  table::CImageStore& store = frame->GetImageStore();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  renderer.AddRotatedPlane(store.GetTileImage(shownTile, drawSmall, locked, false), drawX, drawY, 0, z,
                           kBlendNormal);
  if (drawSmall) renderer.AddRotatedPlane(store.Get(kShadowSheet, 0), drawX + 5, drawY + 5, 0, z - 5, kBlendNormal);
  // Marks are hidden while the tile is picked up.
  if (!pickedUp && mark > 0) {
    renderer.AddRotatedPlane(store.Get(kMarkSheet, mark), drawX + 2, drawY - 12, 0, kLayer, kBlendNormal);
  }
  if (doraCount > 0) {
    assert(doraCount <= hand_draw::kDoraBadges);
    hand_draw::AddDoraBadge(renderer, store, doraCount, drawX + 3, drawY);
  }
}

}  // namespace app
