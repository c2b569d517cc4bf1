/*
 * Core of the hand panel: it builds the panel (with an online countdown and an effective-tile
 * panel when asked), adds and removes tile slots in step with the model, lays out melds, refreshes
 * dora badges and kind marks, answers pointer and key queries, and draws the frame, the action
 * buttons and their arrows. Slot index s ties together slots_[s] (the panel's layout state),
 * sprites_[s] (a child sprite) and the model's tile at s. AppendSlot and RemoveSlot keep the three
 * aligned: they append at TileCount() and fill a hole with the last slot. The row order is
 * separate: displayPos maps a slot to a row position, and FindSlotAtPosition reverses that with a
 * linear search.
 */
#include "game/table/hand/hand_panel.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <utility>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/outgoing_message.h"
#include "game/rules/encoded_message.h"
#include "game/widgets/frame_box.h"
#include "game/rules/table.h"
#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_sound.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/table_info_panel.h"
#include "game/render/sprite_record.h"

namespace app {
namespace {

// The drawn or winning tile's sprite is pushed this many pixels right, which shows it apart from
// the sorted row.
constexpr int kDrawnTileGap = 8;
constexpr int kCountdownX = 808;
// Kind code passed to BuildEncodedMessage for the time-out message.
constexpr int kTimeoutMessageKind = 86;
// Where AddMeld puts the first meld, and how far left each further one.
constexpr int kFirstMeldX = 552;
// With count melds already shown, the new one starts at panelX + 552 - 144 * count, e.g. 41 + 552
// - 288 = 305 for the third meld, before the older ones are laid out to its right.
constexpr int kMeldStride = 144;
constexpr int kMeldGap = 8;
constexpr int kLayer = 200;
constexpr int kBlendNormal = 1;
constexpr int kButtonSheet = 13;
constexpr int kArrowSheet = 37;
constexpr int kPassIndex = 8;        // "do not call"
constexpr int kPassAfterRonIndex = 9;  // "do not win"
constexpr int kHalfTurn = 512;

}  // namespace

CHandPanel::CHandPanel(CHandModel& model, CTableInfoPanel* info, int mode, bool makeEffectivePanel,
                       platform::IClock& clock)
    : model(model), mode(mode), infoPanel(info), clock_(&clock) {
  // The idle phase is the phase the hand returns to when an offer is withdrawn or passed;
  // outside-command mode waits for the scene's commands rather than a discard.
  model.idlePhase = mode == MODE_OUTSIDE ? HandPhase::OutsideCommand : HandPhase::Discard;
  if (mode == MODE_ONLINE) {
    // The bank posted by the screen before: 0 to 99 seconds go to the
    // player's seat record, which the countdown then starts from.
    rules::CTable& table = GetGlobalTable();
    int bank = 0;
    if (CGameFrame* frame = GetContext()) {
      // std::exchange reads the posted value and leaves -1 behind, so a bank is taken over only
      // once. A value outside 0 to 99, the -1 included, leaves the seat record as it was.
      const int posted = std::exchange(frame->GetGameData().Get()->countdown_handover, -1);
      if (posted >= 0 && posted <= 99 && table.HasViewSeat()) table.stats[table.viewSeat].up_rtt = posted;
    }
    // Without a view seat the countdown starts with a bank of 0.
    if (table.HasViewSeat()) bank = table.stats[table.viewSeat].up_rtt;
    // The decision is locked once the count runs out; a locked decision
    // stops the count.
    CountdownLinks links{.stopAsked = [this] { return decisionLocked; }, .stopped = [this] { LockDecision(); },
                         .bankInUse = {}};
    // The countdown becomes a child task 32 pixels above the row and is held through CTaskRef, so
    // Countdown() reads null once the task is gone, e.g. after SetAutoPlay kills it.
    auto* panel = new CCountdownPanel(kCountdownX, panelY - 32, std::move(links), true, nullptr, bank, clock);
    AttachTask(panel, this);
    countdown = CTaskRef<CCountdownPanel>(panel);
  }
  if (makeEffectivePanel) {
    // A raw pointer to a child task; it stays null when not requested, which is why
    // HideEffectivePanel checks it.
    effectivePanel = new CEffectiveTilePanel();
    AttachTask(effectivePanel, this);
  }
}

CCountdownPanel* CHandPanel::Countdown() const { return countdown.Get(); }

rules::TileId CHandPanel::TileOfSlot(int slot) const { return model.TileAt(slot); }

// ---- What the scene calls ----

void CHandPanel::AddTile(rules::TileId tile, bool drawn) {
  // In riichi every tile already in hand is locked and lowered, and the selection and any held
  // sort slot are dropped, so only the tile appended below can be picked.
  if (model.inRiichi) {
    // Only the new tile may go.
    for (int s = 0; s < TileCount(); ++s) {
      slots_[s].locked = true;
      sprites_[s]->isSelected = false;
    }
    model.Unselect();
    HideEffectivePanel();
    model.sort.heldSlot = -1;
  }
  // The index is taken before AppendSlot, because AppendSlot puts the tile at index TileCount().
  const int slot = TileCount();
  // A full row or a tile the model refuses adds nothing and leaves the unseen-copy count
  // unchanged.
  if (!AppendSlot(tile)) return;
  // The new tile is now seen, so its kind has one fewer unseen copy.
  --model.remainingCopies.at(rules::KindOf(tile));
  if (drawn) {
    CHandTileSprite* sprite = sprites_[slot];
    sprite->x += kDrawnTileGap;
    // The drawn tile is selected only when the player has no selection and holds no tile in a
    // sort.
    if (!model.HasSelection() && model.sort.heldSlot == -1) SelectSlot(slot);
  }
  // A new tile reopens the decision and clears the call source.
  decisionLocked = false;
  callSource = 0;
}

void CHandPanel::OnTileDrawn(rules::TileId tile, bool afterKan, bool lastDraw, bool noDeclare) {
  // AddTile handles the riichi locks, the 8-pixel gap and the auto-selection before the win flags
  // are set for a draw.
  AddTile(tile, true);
  model.win.afterKan = afterKan;
  model.win.tsumo = true;
  model.win.lastDraw = lastDraw;
  model.win.winningTile = tile;
  effectiveSlot = -1;
  int mask = 0;
  // CheckWin with NO_TILE tests the hand as it stands, drawn tile included; a draw that does not
  // win clears ippatsu.
  if (CheckWin(rules::NO_TILE)) {
    mask |= 1 << rules::COM_TSUMO;
  } else {
    model.win.ippatsu = false;
  }
  // Riichi is offered only outside riichi; noDeclare suppresses both riichi and kan. Each action
  // sets bit 1 << its code, e.g. tsumo and riichi give (1 << COM_TSUMO) | (1 << COM_REACH).
  if (model.CanDeclareRiichi() && !model.inRiichi && !noDeclare) mask |= 1 << rules::COM_REACH;
  if (model.CanDeclareKan() && !noDeclare) mask |= 1 << rules::COM_KAN;
  // With nothing to offer, SetActions is not called, so the current offer and phase stay as they
  // are.
  if (mask != 0) SetActions(mask);
}

void CHandPanel::NoteTile(bool dora, rules::TileId tile) {
  if (dora) {
    model.win.doraIndicators.push_back(tile);
    --model.remainingCopies.at(rules::KindOf(tile));
  } else {
    // Ura-dora indicators are not counted as seen tiles.
    model.win.uraIndicators.push_back(tile);
  }
}

void CHandPanel::SetAutoPlay(bool on) {
  // Turning auto-play on clears every selection and, when a countdown exists, saves the bank to
  // the seat record before killing it; turning it off changes only the flag.
  autoPlay = on;
  if (!on) return;
  ClearSelection(true);
  if (CCountdownPanel* panel = countdown.Get()) {
    StoreBank();
    panel->Kill();
  }
}

void CHandPanel::StoreBank() {
  rules::CTable& table = GetGlobalTable();
  const CCountdownPanel* panel = countdown.Get();
  // Nothing is stored without a countdown or a view seat.
  if (panel != nullptr && table.HasViewSeat()) table.stats[table.viewSeat].up_rtt = panel->bankStart;
}

void CHandPanel::RestartCountdown(int seconds) {
  CCountdownPanel* panel = countdown.Get();
  if (panel == nullptr) return;
  panel->Start(seconds, true);
  // The turn start is stamped from the injected clock, the same clock the countdown was built
  // with.
  turnStartTime = clock_->GetTime();
}

void CHandPanel::AppendTimeoutMessage() {
  static constexpr std::array<std::uint32_t, 32> kNoWords{};
  static constexpr std::array<std::uint8_t, 64> kNoBytes{};
  CGameDataHandle data = GetContext()->GetGameData();
  std::string message;
  // A message that cannot be built is not sent.
  if (rules::BuildEncodedMessage(message, kTimeoutMessageKind, static_cast<std::uint32_t>(data.Get()->player_number),
                                 static_cast<std::uint32_t>(std::time(nullptr)), kMessageWord, TakeMessageSequence(),
                                 kNoWords, kNoBytes, "")) {
    return;
  }
  // The text is appended to whatever is already queued in outgoing_messages.
  data.Get()->outgoing_messages += message;
}

void CHandPanel::AutoSortHand() {
  // The hand is sorted only when the model's autoSort setting is on.
  if (model.autoSort) BeginSort();
}

void CHandPanel::RefreshDoraCounts(const rules::CPuzzleWall* wall) {
  // With a puzzle wall, the win check runs again against the new indicators. Then each hand tile
  // and each meld tile gets a fresh dora count, and the effective-tile panel is hidden.
  CollectIndicators(wall);
  if (wall != nullptr) CheckWin(rules::NO_TILE);
  for (int s = 0; s < TileCount(); ++s) sprites_[s]->doraCount = model.CountDora(TileOfSlot(s));
  for (CHandMeldSprite* meld : meldSprites) {
    for (int i = 0; i < meld->count; ++i) meld->doraCounts[i] = model.CountDora(meld->tiles[i]);
  }
  HideEffectivePanel();
}

void CHandPanel::ClearSelection(bool all) {
  if (all) {
    for (int s = 0; s < TileCount(); ++s) {
      sprites_[s]->isSelected = false;
      slots_[s].locked = false;
    }
  } else {
    UnselectCurrent();
  }
  HideEffectivePanel();
}

// Returns 0 when no slot could be added; otherwise returns the sprite's x after the 8-pixel shift.
// Unlike AddTile, it does not change unseen counts or the selection.
int CHandPanel::AddWinningTile(rules::TileId tile) {
  model.win.winningTile = tile;
  const int slot = TileCount();
  if (!AppendSlot(tile)) return 0;
  sprites_[slot]->x += kDrawnTileGap;
  return sprites_[slot]->x;
}

void CHandPanel::AddTileQuiet(rules::TileId tile) {
  // Quiet means the riichi locks, the unseen-copy count and the auto-selection are all skipped.
  if (!AppendSlot(tile)) return;
  decisionLocked = false;
  callSource = 0;
}

void CHandPanel::AddMeld(const rules::CMeld& meld) {
  const int count = static_cast<int>(meldSprites.size());
  // The offset depends on the panel's callKind, not on the type of `meld`: one extra stride for a
  // kan. E.g. the second meld with panelX 41 starts at 41 + 552 - 144 = 449, or 497 as a kan.
  const int x = panelX + kFirstMeldX - kMeldStride * count + (callKind == rules::KANTSU ? kStride : 0);
  auto* sprite = new CHandMeldSprite(meld, x, panelY + 16);
  AttachTask(sprite, this);
  model.win.melds.push_back(meld);
  int right = sprite->RightEnd();
  // Walking from the newest older meld back to the oldest, each is placed kMeldGap right of the
  // meld after it, so the oldest ends up at the far right.
  for (auto older = meldSprites.rbegin(); older != meldSprites.rend(); ++older) {
    (*older)->x = right + kMeldGap;
    right = (*older)->RightEnd();
  }
  // The width reaches the oldest meld's right end; the frame box and IsPointerOffPanel both use
  // it.
  panelWidth = right - panelX;
  meldSprites.push_back(sprite);
}

void CHandPanel::ResetDecision() {
  model.phase = HandPhase::Discard;
  ClearSelection(true);
  model.Unselect();
  decisionLocked = true;
}

// ---- Analysis ----

bool CHandPanel::CheckWin(rules::TileId tile) {
  const rules::CTable& table = GetGlobalTable();
  // The winds are refreshed from the global table before every check; without a view seat the seat
  // wind keeps its last value.
  model.win.roundWind = table.referee.roundWind;
  if (table.HasViewSeat()) model.win.seatWind = table.hands[table.viewSeat].tp_jkz;
  return model.CheckWin(tile);
}

void CHandPanel::CollectIndicators(const rules::CPuzzleWall* wall) {
  // Both lists are rebuilt from scratch, so indicators added earlier by NoteTile are replaced.
  model.win.doraIndicators.clear();
  model.win.uraIndicators.clear();
  if (wall != nullptr) {
    // A puzzle wall gives dora and ura indicators in pairs for its first IndicatorsShown()
    // positions.
    for (int i = 0; i < wall->IndicatorsShown(); ++i) {
      model.win.doraIndicators.push_back(wall->DoraIndicator(i));
      model.win.uraIndicators.push_back(wall->UraIndicator(i));
    }
    return;
  }
  const rules::CTable& table = GetGlobalTable();
  model.win.doraIndicators = table.roundInfo.RevealedDoraIndicators();
  model.win.uraIndicators = table.roundInfo.RevealedUraIndicators();
}

void CHandPanel::ApplyKindMarks() {
  for (int s = 0; s < TileCount(); ++s) {
    // While marks are hidden every sprite gets mark 0.
    sprites_[s]->mark = marksShown ? kindMarks.at(rules::KindOf(TileOfSlot(s))) : 0;
  }
}

void CHandPanel::BeginSort() {
  // The held slot and the tile count taken here are the figures the sorting phase works from;
  // every slot then takes its press origin again.
  model.sort.heldSlot = SelectedSlot();
  model.sort.sortCount = TileCount();
  model.phase = HandPhase::Sorting;
  RequestPressOriginReset();
}

std::vector<rules::TileKind> CHandPanel::KindsByPosition(int count) const {
  // Positions with no slot stay -1, e.g. count 3 with slots at positions 0 and 2 only gives
  // {kind0, -1, kind2}.
  std::vector<rules::TileKind> kinds(count, -1);
  for (int p = 0; p < count; ++p) {
    const int s = FindSlotAtPosition(p);
    if (s >= 0) kinds[p] = rules::KindOf(TileOfSlot(s));
  }
  return kinds;
}

// ---- Slots ----

int CHandPanel::FindSlotAtPosition(int p) const {
  for (int s = 0; s < TileCount(); ++s) {
    // Returns the first slot shown at p; -1 means no slot is at that position.
    if (slots_[s].displayPos == p) return s;
  }
  return -1;
}

CHandTileSprite* CHandPanel::SpriteOfTile(rules::TileId tile) const {
  const int slot = FindSlotOfTile(tile);
  return slot < 0 ? nullptr : sprites_[slot];
}

int CHandPanel::FindSlotOfTile(rules::TileId tile) const { return model.FindSlotOfTile(tile); }

void CHandPanel::StartSlotSlide(int slot, int target, int offsetA, int offsetB) {
  HandSlot& values = slots_.at(slot);
  values.moving = true;
  values.slideStart = true;
  values.arrived = false;
  values.slideTarget = target;
  values.offsetA = offsetA;
  values.offsetB = offsetB;
}

void CHandPanel::RequestPressOriginReset() {
  for (int s = 0; s < TileCount(); ++s) slots_[s].pressOriginReset = true;
}

bool CHandPanel::AppendSlot(rules::TileId tile) {
  const int slot = TileCount();
  // The bounds test guards the sprites_ read. The model is asked last, so it gains the tile only
  // when the panel has room and the slot holds no leftover sprite.
  if (slot >= kMaxTiles || sprites_[slot] != nullptr || !model.AddTile(tile)) return false;
  HandSlot& values = slots_[slot];
  // Fresh defaults, then drag, display and slide targets all point at the slot's own index, so a
  // new tile shows at the row's end.
  values = HandSlot{};
  values.pressOriginReset = true;
  values.dragTarget = slot;
  values.displayPos = slot;
  values.slideTarget = slot;
  // The sprite starts at the row's left edge, panelX + 1, with its slot index.
  auto* sprite = new CHandTileSprite(tile, panelX + 1, panelY, slot, *this);
  AttachTask(sprite, this);
  sprites_[slot] = sprite;
  return true;
}

void CHandPanel::RemoveSlot(int slot) {
  CHandTileSprite* sprite = sprites_.at(slot);
  // The model ends the removed tile's selection itself.
  if (SelectedSlot() == slot) sprite->isSelected = false;
  // A sprite being dragged ends the model's drag before it is killed.
  if (sprite->pickedUp) model.EndDrag();
  // The killed sprite lives to the end of the frame; it no longer writes here.
  sprite->Kill();
  sprites_[slot] = nullptr;
  // Hole filling: removing slot 2 of 5 copies slot 4's state and sprite into 2, empties 4 and
  // tells the sprite its new index, while slot 2 keeps its own moving flag.
  const int last = TileCount() - 1;
  if (slot != last) {
    const bool moving = slots_[slot].moving;
    slots_[slot] = slots_[last];
    slots_[slot].moving = moving;
    sprites_[slot] = sprites_[last];
    sprites_[last] = nullptr;
    sprites_[slot]->MoveToSlot(slot);
  }
  // The model drops its tile at the same index only after the panel has rearranged.
  model.RemoveSlot(slot);
}

bool CHandPanel::IsPointerOffPanel() const {
  int x = 0;
  int y = 0;
  GetContext()->GetMouseInput().GetXY(x, y);
  // Any x beyond 768 counts as on the panel. Otherwise the point is on the panel inside the row's
  // rectangle (edges excluded) or on the button column.
  if (x > 768) return false;
  if (panelX < x && x < panelX + panelWidth && panelY < y && y < panelY + panelHeight) return false;
  if (OnButtonColumn(x, y)) return false;
  return true;
}

int CHandPanel::GetModifierState() const {
  if (EitherHeld(hand_keys::kLeftShift, hand_keys::kRightShift)) return 0;
  if (EitherHeld(hand_keys::kLeftCtrl, hand_keys::kRightCtrl)) return 2;
  return 1;
}

// ---- Selection helpers ----

void CHandPanel::SelectSlot(int slot) {
  CHandTileSprite* sprite = sprites_.at(slot);
  // The old sprite is lowered, and the effective panel hidden, only when the selection moves to a
  // different sprite.
  if (CHandTileSprite* before = SpriteOfTile(model.SelectedTile()); before != nullptr && before != sprite) {
    before->isSelected = false;
    HideEffectivePanel();
  }
  sprite->Select();
  model.Select(TileOfSlot(slot));
}

void CHandPanel::SelectByPointer(CHandTileSprite& sprite) {
  if (CHandTileSprite* before = SpriteOfTile(model.SelectedTile())) {
    before->isSelected = false;
    before->pointerHold = true;
  }
  if (CHandTileSprite* dragged = SpriteOfTile(model.DraggedTile())) {
    dragged->pickedUp = false;
    dragged->ReturnToPlace();
    model.EndDrag();
  }
  sprite.Select();
  model.Select(sprite.tile);
}

void CHandPanel::UnselectCurrent() {
  if (CHandTileSprite* sprite = SpriteOfTile(model.SelectedTile())) sprite->isSelected = false;
  model.Unselect();
  HideEffectivePanel();
}

void CHandPanel::RaiseSelectedAgain() {
  if (CHandTileSprite* sprite = SpriteOfTile(model.SelectedTile())) sprite->Select();
}

void CHandPanel::SetAllLocked(bool locked) {
  for (int s = 0; s < TileCount(); ++s) slots_[s].locked = locked;
}

void CHandPanel::LowerAll() {
  for (int s = 0; s < TileCount(); ++s) sprites_[s]->isSelected = false;
}

void CHandPanel::HideEffectivePanel() {
  if (effectivePanel != nullptr) effectivePanel->SetVisible(false);
  // Selecting the same tile again shows the panel again.
  effectiveSlot = -1;
}

void CHandPanel::PutDraggedBack() {
  if (CHandTileSprite* sprite = SpriteOfTile(model.DraggedTile())) sprite->PutDown();
}

void CHandPanel::SavePointer() { GetContext()->GetMouseInput().GetXY(savedPointerX, savedPointerY); }

bool CHandPanel::KeyboardReleased(int mx, int my) {
  const int dx = mx - savedPointerX;
  const int dy = my - savedPointerY;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  // The keyboard gives up the cursor once the pointer has moved farther than kHoldDistance2 (a
  // squared distance, so no square root is needed) from the saved point, or once either mouse
  // button is pushed.
  return dx * dx + dy * dy > CHandTileSprite::kHoldDistance2 || mouse.IsLButtonPush() || mouse.IsRButtonPush();
}

int CHandPanel::ButtonColumnTop() const {
  // The column stacks 45-pixel buttons up from panelY, plus 8 pixels when pass comes last; e.g. 3
  // actions with pass last give 646 - 135 - 8 = 503.
  return panelY - kButtonHeight * model.ActionCount() - (model.LastActionIsPass() ? kPassGap : 0);
}

bool CHandPanel::OnButtonColumn(int mx, int my) const {
  // The column's bottom edge, panelY, is excluded, and with no actions there is no column at all.
  return model.ActionCount() > 0 && mx >= kButtonX && mx <= kButtonRight && my >= ButtonColumnTop() && my < panelY;
}

void CHandPanel::ShowKeyHelpForHand(bool hand) {
  // Mode 1 of the key help is left and right, mode 0 up and down.
  if (CTableInfoPanel* info = infoPanel.Get()) info->ShowKeyHelpForMode(hand ? 1 : 0);
}

void CHandPanel::HideKeyHelp() {
  if (CTableInfoPanel* info = infoPanel.Get()) info->ShowKeyHelp(false, "");
}

// Key 0 counts as unbound, so it is never held or pushed.
bool CHandPanel::KeyHeld(int key) const { return key != 0 && GetContext()->GetKeyInput().IsPress(key); }

bool CHandPanel::KeyPushed(int key) const { return key != 0 && GetContext()->GetKeyInput().IsPush(key); }

// ---- Drawing ----

void CHandPanel::OnDraw() {
  CGameFrame* frame = GetContext();
  // Drawing is skipped when the panel has no frame context.
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  DrawFrameBox(renderer, panelX, panelY - 1, panelWidth, panelHeight, 0xa0000000, 0xff000000, 1, kLayer);
  const bool passLast = model.LastActionIsPass();
  for (int i = 0; i < model.ActionCount(); ++i) {
    const int code = model.ActionAt(i);
    int index = code;
    if (code == CHandModel::kPassAction) {
      index = i > 0 && model.ActionAt(i - 1) == rules::COM_RON ? kPassAfterRonIndex : kPassIndex;
    }
    // Button i sits at panelY - 45 * (count - i). When pass comes last, every other button moves 8
    // pixels higher, which leaves pass at the bottom with a gap above it.
    int y = panelY - kButtonHeight * model.ActionCount() + kButtonHeight * i;
    // A gap of 8 pixels above the pass button.
    if (passLast && code != CHandModel::kPassAction) y -= kPassGap;
    // The button under the cursor uses picture variant 1 and the rest use variant 0.
    renderer.AddRotatedPlane(store.Get(kButtonSheet, index, i == actionCursor ? 1 : 0), kButtonX, y, 0, kLayer,
                             kBlendNormal);
  }
  // The arrows bob by one pixel.
  const int c = frameCounter / 10 + 4;
  table::CFastPlane* arrow = store.Get(kArrowSheet, 0);
  // The first arrow shows while the cursor is on any button except a trailing pass; it is drawn
  // rotated, below the cursor's button.
  if (actionCursor < model.ActionCount() && !(passLast && actionCursor == model.ActionCount() - 1)) {
    renderer.AddImage(arrow, 647, panelY - kButtonHeight * (model.ActionCount() - actionCursor - 1) + c, kHalfTurn,
                      kLayer + 10, table::SHADOW_NONE, 0, 0);
  }
  // The second arrow shows when a button lies above the cursor.
  if (actionCursor > 0) {
    renderer.AddImage(arrow, 647, panelY + kButtonHeight * (actionCursor - model.ActionCount()) - c, 0, kLayer + 10,
                      table::SHADOW_NONE, 0, 0);
  }
}

}  // namespace app
