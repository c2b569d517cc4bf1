// The hand panel's move step: the frame steps, the discard turn, the sorting
// animation and the split view.
#include <algorithm>
#include <array>
#include <span>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/rules/table.h"
#include "game/table/hand/auto_discard.h"
#include "game/table/hand/effective_list.h"
#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/hand/hand_sound.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/effective_tile_panel.h"

namespace app {
namespace {

using hand_keys::kKeyRepeatFrames;
using hand_sounds::kCarryOutSound;
using hand_sounds::kCursorSound;
using hand_sounds::kReorderSound;
// frameCounter counts 0 to 19 and wraps; it advances every frame, even when the row is empty or
// input is blocked.
constexpr int kFrameCycle = 20;
// Each right click advances a kind's mark by (mark + 1) % 3, so mark 2 goes back to 0.
constexpr int kMarkCount = 3;  // marks 0, 1 and 2
// How long the computer pauses before it discards or takes an action.
constexpr DWORD kComputerDiscardPause = 1000;
// StepComputerPlay measures both pauses against computerTimer, which StartTurn sets at the turn's
// start; this one applies in every phase except Discard.
constexpr DWORD kComputerActionPause = 1300;

// Bounds are inclusive on both axes; ClickOutside treats a press inside them as belonging to the
// table.
bool InsideTableArea(int x, int y) {
  return x >= CHandTileSprite::kAreaLow && x <= CHandTileSprite::kAreaHigh && y >= CHandTileSprite::kAreaLow &&
         y <= CHandTileSprite::kAreaHigh;
}

}  // namespace

// Runs once per frame. It settles finished slides and right clicks, starts or watches the turn,
// lets the computer decide, and then steps the current phase. While any tile is sliding, or
// autoPlay is on during Discard, it returns before the turn logic, so no phase step ever sees a
// row in motion.
void CHandPanel::OnMove() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  int mx = 0;
  int my = 0;
  frame->GetMouseInput().GetXY(mx, my);
  frameCounter = (frameCounter + 1) % kFrameCycle;
  // An empty row has nothing to place or select, so only the counter advances.
  if (TileCount() == 0) return;

  bool markAdvanced = false;
  if (TakeArrivals(markAdvanced) || (autoPlay && model.phase == HandPhase::Discard)) {
    // No input of any kind while a tile slides or the player is not playing.
    RequestPressOriginReset();
    return;
  }
  // Marks are applied only after TakeArrivals has taken a right click this frame.
  if (markAdvanced) ApplyKindMarks();
  StartTurn();
  // This runs before the switch, so the tile it selects and the decisionLocked it sets are seen by
  // this frame's phase step.
  if (computerPlays) StepComputerPlay();

  switch (model.phase) {
    case HandPhase::Discard: StepDiscardPhase(mx, my); break;
    case HandPhase::ActionCursor: StepActionCursor(mx, my); break;
    case HandPhase::ActionChosen: CarryOutAction(); break;
    case HandPhase::CallCandidates: BuildCallCandidates(); break;
    case HandPhase::ChooseCandidate: StepChooseCandidate(); break;
    case HandPhase::MakeMeld: StepMakeMeld(); break;
    case HandPhase::Sorting: StepSortPhase(); break;
    case HandPhase::SplitView: StepSplitView(); break;
    case HandPhase::OutsideCommand: StepOutsideCommand(); break;
    default: break;
  }
  // Set only here, so ClickOutside sees the previous frame's value, and frames that return early
  // leave it unchanged.
  pointerOutside = mx < 1 || mx > 1023 || my < 1 || my > 767;
}

// Two passes. The first snaps each arrived slot to its slide target and notes whether any slot
// still moves. The second takes at most one right click per frame, the first in slot order, and
// advances that tile kind's mark. Returns true while any slide is running.
bool CHandPanel::TakeArrivals(bool& markAdvanced) {
  bool anyMoving = false;
  for (int s = 0; s < TileCount(); ++s) {
    HandSlot& slot = slots_[s];
    if (slot.arrived) {
      slot.arrived = false;
      slot.moving = false;
      slot.displayPos = slot.slideTarget;
    }
    anyMoving |= slot.moving;
  }
  for (int s = 0; s < TileCount(); ++s) {
    if (!slots_[s].rightClick) continue;
    slots_[s].rightClick = false;
    // at() throws if the kind has no entry in kindMarks.
    int& mark = kindMarks.at(rules::KindOf(TileOfSlot(s)));
    mark = (mark + 1) % kMarkCount;
    markAdvanced = true;
    break;
  }
  return anyMoving;
}

// The three cases are exclusive. A turn starts the first frame input is enabled; a locked decision
// keeps the sprites still; otherwise the timeout is checked until it has been noticed once this
// turn.
void CHandPanel::StartTurn() {
  const bool inputOn = model.inputEnabled;
  if (!turnOn && inputOn) {
    turnOn = true;
    decisionLocked = false;
    timeoutNoticed = false;
    // Base for the timeout check, thinkTime and the computer's pause.
    turnStartTime = clock_->GetTime();
    if (computerPlays) computerTimer = turnStartTime;
    if (CCountdownPanel* panel = countdown.Get()) panel->Start(GetGlobalTable().rp_ld, true);
    ShowKeyHelpForHand(model.phase == HandPhase::Discard);
  } else if (turnOn && decisionLocked) {
    RequestPressOriginReset();
  } else if (turnOn && countdown.Get() != nullptr && !timeoutNoticed) {
    NoticeTimeout();
  }
}

// rp_ld is clamped at 0. For example, rp_ld 10 gives 5000 while input is enabled and 10000 in
// ActionCursor; only the second appends the timeout message.
void CHandPanel::NoticeTimeout() {
  const DWORD elapsed = clock_->GetTime() - turnStartTime;
  const DWORD setting = static_cast<DWORD>(std::max(GetGlobalTable().rp_ld, 0));
  const bool inputOn = model.inputEnabled;
  if (inputOn && elapsed > setting * 500) {
    timeoutNoticed = true;
  } else if (model.phase == HandPhase::ActionCursor && elapsed > setting * 1000) {
    AppendTimeoutMessage();
    timeoutNoticed = true;
  }
}

// Keeps the sprites still every frame and waits out the pause. In Discard it asks
// ChooseAutoDiscard for a slot, using each slot's display position and lock.
void CHandPanel::StepComputerPlay() {
  RequestPressOriginReset();
  const DWORD pause = model.phase == HandPhase::Discard ? kComputerDiscardPause : kComputerActionPause;
  if (!turnOn || clock_->GetTime() - computerTimer < pause) return;
  if (model.phase == HandPhase::Discard) {
    LowerAll();
    model.Unselect();
    // Indexed by slot number; only the first TileCount entries reach ChooseAutoDiscard through the
    // spans.
    std::array<int, kMaxTiles> positions{};
    std::array<bool, kMaxTiles> locks{};
    for (int s = 0; s < TileCount(); ++s) {
      positions[s] = slots_[s].displayPos;
      locks[s] = slots_[s].locked;
    }
    const int slot = ChooseAutoDiscard(model.Tiles(), std::span(positions.data(), TileCount()),
                                       std::span(locks.data(), TileCount()));
    // A negative result selects nothing; Discard then falls back to the rightmost unlocked tile
    // because decisionLocked is set.
    if (slot >= 0) SelectSlot(slot);
    HideEffectivePanel();
  }
  // The next confirm takes the selected tile or the cursor's action.
  decisionLocked = true;
}

// Order matters. The effective panel is refreshed first, then an outside click, the action-cursor
// guard, a drag, confirm, hover and keys; the first step that acts ends the frame. Computer play
// blocks hover and keys.
void CHandPanel::StepDiscardPhase(int mx, int my) {
  if (effectivePanel != nullptr) {
    // Effective tiles show only with a selection and a count of 3k+2, for example 14 tiles; at 13
    // the panel is hidden.
    if (model.HasSelection() && TileCount() % 3 == 2) {
      const int slot = SelectedSlot();
      if (slot >= 0 && slot != effectiveSlot) ShowEffectiveTiles(slot);
    } else {
      HideEffectivePanel();
    }
  }
  if (ClickOutside(mx, my)) return;
  // While actionCursor points at a button (below ActionCount), discard input waits; ActionCount
  // itself means no button.
  if (model.ActionCount() > 0 && actionCursor != model.ActionCount()) {
    RequestPressOriginReset();
    return;
  }
  if (StepDragReorder() || StepConfirm() || computerPlays || StepButtonHover(mx, my)) return;
  StepKeys();
}

void CHandPanel::ShowEffectiveTiles(int slot) {
  effectiveSlot = slot;
  FillEffectiveList(*effectivePanel,
                    ComputeEffectiveTiles(model.Tiles(), slot, model.win.melds, model.remainingCopies));
  effectivePanel->SetVisible(true);
}

// True only for a fresh left press outside the area while the pointer was inside the window last
// frame. The dragged tile goes back and the selection is dropped.
bool CHandPanel::ClickOutside(int mx, int my) {
  // The first click after the pointer came back into the window is its own.
  if (InsideTableArea(mx, my) || !GetContext()->GetMouseInput().IsLButtonPush() || pointerOutside) return false;
  PutDraggedBack();
  if (model.HasSelection()) UnselectCurrent();
  return true;
}

// Tiles between the drag target and the dragged tile shift one step toward its old position, and
// the dragged tile is placed at the target. For a tile at 5 dragged to 2, step is 1 and the tiles
// at 2, 3 and 4 slide to 3, 4 and 5.
bool CHandPanel::StepDragReorder() {
  const int slot = FindSlotOfTile(model.DraggedTile());
  if (slot < 0) return false;
  HandSlot& values = slots_[slot];
  const int p = values.displayPos;
  reorderActive = true;
  const int target = values.dragTarget;
  if (target == p) return false;
  const int step = target < p ? 1 : -1;
  std::vector<int> movers;
  // All slots are looked up before any slide starts.
  for (int q = target; q != p; q += step) movers.push_back(FindSlotAtPosition(q));
  for (int q = target, i = 0; q != p; q += step, ++i) {
    if (movers[i] >= 0) StartSlotSlide(movers[i], q + step, 0, 0);
  }
  values.displayPos = target;
  sprites_[slot]->PlaceAt(target);
  RequestPressOriginReset();
  return true;
}

// Enter counts as a fresh press or as held, depending on freshPressNeeded, and holding Space
// cancels it. A discard request from the dragged sprite also confirms.
bool CHandPanel::StepConfirm() {
  const bool enter = freshPressNeeded ? KeyPushed(hand_keys::kEnter) || KeyPushed(hand_keys::kPadEnter)
                                      : KeyHeld(hand_keys::kEnter) || KeyHeld(hand_keys::kPadEnter);
  bool ok = enter && !KeyHeld(hand_keys::kSpace);
  const CHandTileSprite* dragged = SpriteOfTile(model.DraggedTile());
  if (dragged != nullptr && dragged->IsDiscardRequested()) ok = true;
  // The bank is stored even when input is off and no discard follows.
  if ((ok || decisionLocked) && countdown.Get() != nullptr) StoreBank();
  const bool inputOn = model.inputEnabled;
  return inputOn && (ok || decisionLocked) && Discard();
}

// Hovering over the button column moves actionCursor and switches to ActionCursor. While the
// keyboard owns the cursor, hover is ignored until KeyboardReleased.
bool CHandPanel::StepButtonHover(int mx, int my) {
  if (model.ActionCount() == 0 || model.IsDragging()) return false;
  if (keyboardOwnsCursor) {
    if (KeyboardReleased(mx, my)) keyboardOwnsCursor = false;
    return false;
  }
  if (!OnButtonColumn(mx, my)) return false;
  // A pointer 2.5 button heights below the top gives button 2; lower points are clamped to the
  // last button.
  const int button = std::min((my - ButtonColumnTop()) / kButtonHeight, model.ActionCount() - 1);
  if (button != actionCursor) PlayHandSound(*this, kCursorSound);
  actionCursor = button;
  model.phase = HandPhase::ActionCursor;
  UnselectCurrent();
  return true;
}

// Arrows, Shift, A, S/Down and Up each end the step. When not dragging, the hand keys, row keys,
// reorder sound and command keys can all act in the same frame.
void CHandPanel::StepKeys() {
  using namespace hand_keys;
  const int n = TileCount();
  if (KeyHeld(kLeft) || KeyHeld(kRight)) {
    StepArrows();
    return;
  }
  if (KeyPushed(kLeftShift) || KeyPushed(kRightShift)) {
    if (const int slot = SelectedSlot(); slot >= 0) {
      // Left Shift sends the selected tile to position 0, otherwise to n - 1.
      MoveTile(slots_[slot].displayPos, KeyHeld(kLeftShift) ? 0 : n - 1);
      RequestPressOriginReset();
    }
    return;
  }
  if (KeyPushed(kA)) {
    BeginSort();
    return;
  }
  if (KeyPushed(kS) || KeyPushed(kDown)) {
    if (const int slot = SelectedSlot(); slot >= 0) slots_[slot].rightClick = true;
    return;
  }
  if (KeyPushed(kUp) && model.ActionCount() > 0 && actionCursor > 0) {
    PlayHandSound(*this, kCursorSound);
    --actionCursor;
    UnselectCurrent();
    keyboardOwnsCursor = true;
    SavePointer();
    RequestPressOriginReset();
    model.phase = HandPhase::ActionCursor;
    return;
  }
  if (model.IsDragging()) return;

  // The hand keys select by position.
  for (int i = 0; i < n && i < static_cast<int>(kHandKeys.size()); ++i) {
    if (!KeyHeld(kHandKeys[i])) continue;
    const int slot = FindSlotAtPosition(i);
    if (slot >= 0 && SelectedSlot() != slot) {
      UnselectCurrent();
      if (!slots_[slot].locked) {
        SelectSlot(slot);
        RequestPressOriginReset();
      }
    }
    break;
  }
  // The row keys open a gap after their position while held.
  for (int j = 0; n >= 2 && j < n && j < static_cast<int>(kRowKeys.size()); ++j) {
    if (!KeyHeld(kRowKeys[j])) continue;
    // The row key of the last position opens no gap. With n = 14 and j = 3, positions 4 to 13
    // slide with one 8-pixel offset.
    if (j < n - 1) {
      splitPosition = j;
      splitFirst = j + 1;
      splitKey = kRowKeys[j];
      for (int q = j + 1; q < n; ++q) StartSlotSlide(FindSlotAtPosition(q), q, 0, 1);
      RequestPressOriginReset();
      model.phase = HandPhase::SplitView;
    }
    break;
  }
  // Releasing Ctrl after a reorder plays the sound once.
  if (reorderActive && !EitherHeld(kLeftCtrl, kRightCtrl)) {
    PlayHandSoundOf(*this, kReorderSound, 3);
    reorderActive = false;
  }
  for (int i = 0; i < model.ActionCount(); ++i) {
    if (!KeyHeld(kCommandKeys.at(model.ActionAt(i)))) continue;
    PlayHandSound(*this, kCarryOutSound);
    model.chosenAction = model.ActionAt(i);
    model.SetActionStyle(GetModifierState());
    model.phase = HandPhase::ActionChosen;
    break;
  }
}

// A push acts at once and sets the delay to kKeyRepeatFrames; holding counts the delay down, then
// acts every frame. Without Ctrl the selection cycles past locked tiles; with Ctrl the selected
// tile swaps with its neighbour.
void CHandPanel::StepArrows() {
  using namespace hand_keys;
  const int n = TileCount();
  const bool pushed = KeyPushed(kLeft) || KeyPushed(kRight);
  if (!pushed && keyRepeatDelay > 0) {
    --keyRepeatDelay;
    RequestPressOriginReset();
    return;
  }
  const int dir = KeyHeld(kLeft) ? -1 : 1;
  const int selectedSlot = SelectedSlot();
  if (!EitherHeld(kLeftCtrl, kRightCtrl)) {
    PutDraggedBack();
    // Without a selection the first step lands on an end of the row.
    int p = selectedSlot >= 0 ? slots_[selectedSlot].displayPos : dir > 0 ? -1 : n;
    UnselectCurrent();
    // One pass over the row: with every tile locked nothing is selected.
    for (int step = 0; step < n; ++step) {
      // Wraps both ways: n = 14, p = 0, dir = -1 gives ((-1 % 14) + 14) % 14 = 13.
      p = ((p + dir) % n + n) % n;
      const int slot = FindSlotAtPosition(p);
      if (slot >= 0 && !slots_[slot].locked) {
        SelectSlot(slot);
        break;
      }
    }
  } else if (selectedSlot >= 0) {
    const int p = slots_[selectedSlot].displayPos;
    reorderActive = true;
    const int q = p + dir;
    // At either end of the row Ctrl+arrow does nothing.
    if (q >= 0 && q < n) {
      StartSlotSlide(FindSlotAtPosition(q), p, 0, 0);
      slots_[selectedSlot].displayPos = q;
      sprites_[selectedSlot]->PlaceAt(q);
    }
  }
  keyRepeatDelay = pushed ? kKeyRepeatFrames : 0;
  RequestPressOriginReset();
}

// Tiles between the two positions shift one step toward from, and the moved tile slides rather
// than being placed. From 1 to 4, the tiles at 4, 3 and 2 slide to 3, 2 and 1.
void CHandPanel::MoveTile(int from, int to) {
  if (from == to) return;
  const int moved = FindSlotAtPosition(from);
  const int step = from < to ? -1 : 1;
  std::vector<int> between;
  for (int q = to; q != from; q += step) between.push_back(FindSlotAtPosition(q));
  for (int q = to, i = 0; q != from; q += step, ++i) {
    if (between[i] >= 0) StartSlotSlide(between[i], q + step, 0, 0);
  }
  if (moved >= 0) StartSlotSlide(moved, to, 0, 0);
}

// Returns false with nothing selected. The style is 2 with Ctrl, 0 with Shift, otherwise 1; Ctrl
// wins when both are held.
bool CHandPanel::Discard() {
  freshPressNeeded = false;
  const int n = TileCount();
  if (decisionLocked && !model.HasSelection()) {
    // The rightmost unlocked tile, in one pass.
    for (int p = n - 1; p >= 0; --p) {
      const int slot = FindSlotAtPosition(p);
      if (slot >= 0 && !slots_[slot].locked) {
        SelectSlot(slot);
        break;
      }
    }
  }
  const int slot = SelectedSlot();
  if (slot < 0) {
    RequestPressOriginReset();
    return false;
  }
  thinkTime = static_cast<int>(clock_->GetTime() - turnStartTime);
  const int style = EitherHeld(hand_keys::kLeftCtrl, hand_keys::kRightCtrl)   ? 2
                    : EitherHeld(hand_keys::kLeftShift, hand_keys::kRightShift) ? 0
                                                                                : 1;
  model.HandBackDiscard(TileOfSlot(slot), style);
  RemoveDiscard(slot);
  AutoSortHand();
  SetActions(0);
  HideKeyHelp();
  model.CanDeclareRiichi();
  RequestPressOriginReset();
  return true;
}

// Tiles right of the removed one slide one position left. The turn ends: input goes off and turnOn
// is cleared, so StartTurn begins afresh next time. A kind's mark resets when its last tile
// leaves.
void CHandPanel::RemoveDiscard(int slot) {
  const int p = slots_[slot].displayPos;
  const rules::TileKind kind = rules::KindOf(TileOfSlot(slot));
  RemoveSlot(slot);
  // RemoveSlot may renumber the last slot into the freed one, so this loop uses the current count.
  for (int s = 0; s < TileCount(); ++s) {
    if (slots_[s].displayPos > p) StartSlotSlide(s, slots_[s].displayPos - 1, 0, 0);
  }
  model.Unselect();
  model.EndDrag();
  turnOn = false;
  model.inputEnabled = false;
  decisionLocked = true;
  timeoutNoticed = false;
  model.win.firstTurn = false;
  for (int s = 0; s < TileCount(); ++s) {
    sprites_[s]->isSelected = false;
    slots_[s].locked = false;
  }
  HideEffectivePanel();
  reorderActive = false;
  model.UpdateWinningKinds();
  const rules::TileVector tiles = model.Tiles();
  if (std::none_of(tiles.begin(), tiles.end(), [kind](rules::TileId t) { return rules::KindOf(t) == kind; })) {
    kindMarks.at(kind) = 0;
  }
}

// One sort move per frame: the next position is selected and moved. When no moves remain, the idle
// phase returns and the held slot is reselected; failing that, the last slot if sortCount <
// TileCount, otherwise nothing.
void CHandPanel::StepSortPhase() {
  ComputeSortOrder(model.sort, KindsByPosition(model.sort.sortCount));
  const int r = PickNextSortMove(model.sort, model.sort.destination);
  if (r >= 0) {
    const int d = GetSortMoveTarget(model.sort, r);
    model.sort.movingPosition = r;
    model.sort.destination = d;
    const int slot = FindSlotAtPosition(r);
    if (slot >= 0) SelectSlot(slot);
    MoveTile(r, d);
    RequestPressOriginReset();
    return;
  }
  model.sort.movingPosition = -1;
  model.sort.destination = -1;
  model.phase = model.idlePhase;
  if (model.sort.heldSlot >= 0 && model.sort.heldSlot < TileCount()) {
    SelectSlot(model.sort.heldSlot);
  } else if (model.sort.sortCount < TileCount()) {
    SelectSlot(TileCount() - 1);
  } else {
    UnselectCurrent();
  }
  model.sort.heldSlot = -1;
  RequestPressOriginReset();
}

// While the split key is held nothing changes. On release a selected tile moves into the gap: with
// the split at 3 and the tile at 8, the target is 4 and tiles 4 to 7 shift right. Without a
// selection the gap closes.
void CHandPanel::StepSplitView() {
  if (KeyHeld(splitKey)) {
    RequestPressOriginReset();
    return;
  }
  const int n = TileCount();
  if (const int slot = SelectedSlot(); slot >= 0) {
    for (int s = 0; s < n; ++s) StartSlotSlide(s, slots_[s].displayPos, 0, 0);
    const int p = slots_[slot].displayPos;
    if (p > splitPosition) ++splitPosition;
    MoveTile(p, splitPosition);
  } else {
    for (int q = splitFirst; q < n; ++q) StartSlotSlide(FindSlotAtPosition(q), q, 0, 0);
  }
  model.phase = HandPhase::Discard;
  RequestPressOriginReset();
}

}  // namespace app
