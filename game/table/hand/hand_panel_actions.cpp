// The hand panel's actions: the offered buttons and their cursor, carrying
// out the chosen action, the call candidates, making the meld and the
// outside commands.
#include <algorithm>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/hand/hand_sound.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/rules/table.h"

namespace app {
namespace {

using hand_keys::kKeyRepeatFrames;
using hand_sounds::kCarryOutSound;
using hand_sounds::kConfirmSound;
using hand_sounds::kCursorSound;
using hand_sounds::kMeldSound;
using hand_sounds::kMeldVoiceSound;
using hand_sounds::kPassSound;
using hand_sounds::kSelectSound;
// The gap between neighbouring meld sprites.
constexpr int kMeldGap = 8;
// A new meld stands this far right of the row's end.
constexpr int kMeldOffset = 24;

int Bit(int code) { return 1 << code; }

bool Contains(const std::vector<rules::TileId>& tiles, rules::TileId tile) {
  return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

}  // namespace

// The cursor goes to the last tsumo, ron, or kan offered in riichi. Otherwise it goes to a
// trailing pass, or past the buttons (cursor == ActionCount means the hand has control), with the
// computer picking at random. The phase follows: ActionCursor while the cursor is on a button, the
// idle phase when it is past them.
void CHandPanel::SetActions(int mask) {
  model.Offer(mask);
  actionCursor = 0;
  if (mask == 0) {
    RaiseSelectedAgain();
    return;
  }
  // -1 marks that no preferred action has been found yet; later matches overwrite earlier ones.
  actionCursor = -1;
  for (int i = 0; i < model.ActionCount(); ++i) {
    const int code = model.ActionAt(i);
    if (code == rules::COM_TSUMO || code == rules::COM_RON || (code == rules::COM_KAN && model.inRiichi)) {
      actionCursor = i;
    }
    if (code == CHandModel::kPassAction) {
      // A call offer starts a turn of its own.
      turnOn = true;
      ShowKeyHelpForHand(false);
      decisionLocked = false;
      timeoutNoticed = false;
      turnStartTime = clock_->GetTime();
      if (computerPlays) computerTimer = turnStartTime;
      RestartCountdown(GetGlobalTable().rp_ls);
    }
  }
  if (actionCursor == -1) {
    // E.g. 3 actions with pass last put the cursor on pass (2); without pass it goes to 3, past
    // the buttons.
    actionCursor = model.LastActionIsPass() ? model.ActionCount() - 1 : model.ActionCount();
    if (computerPlays) {
      // The computer points at a random choice, passing when its seat is even.
      const rules::CTable& table = GetGlobalTable();
      if (!model.LastActionIsPass()) {
        // Next() % (count + 1) can land on ActionCount, which leaves the cursor on the hand.
        actionCursor = rules::ApplicationRandom().Next() % (model.ActionCount() + 1);
      } else if (table.HasViewSeat() && table.viewSeat % 2 == 1) {
        actionCursor = rules::ApplicationRandom().Next() % model.ActionCount();
      }
    }
  }
  // Outside-command mode never points the cursor at a button.
  if (model.idlePhase == HandPhase::OutsideCommand) actionCursor = model.ActionCount();
  keyboardOwnsCursor = true;
  SavePointer();
  if (model.phase == HandPhase::SplitView) {
    // Leaving the split view: each tile from splitFirst on slides back to its own position.
    for (int q = splitFirst; q < TileCount(); ++q) StartSlotSlide(FindSlotAtPosition(q), q, 0, 0);
    RequestPressOriginReset();
  } else if (model.phase == HandPhase::Sorting) {
    LowerAll();
    model.Unselect();
    HideEffectivePanel();
    model.sort.heldSlot = -1;
  }
  // A cursor past the buttons keeps the idle phase and leaves the selection alone.
  if (actionCursor == model.ActionCount()) {
    model.phase = model.idlePhase;
    return;
  }
  model.phase = HandPhase::ActionCursor;
  PutDraggedBack();
  UnselectCurrent();
}

void CHandPanel::StepActionCursor(int mx, int my) {
  using namespace hand_keys;
  // Checks run in this order: confirm or locked decision, then for a human the right-click pass,
  // arrow keys, hand keys, command hotkeys and finally pointer hover.
  RequestPressOriginReset();
  if (model.ActionCount() == 0) {
    model.phase = model.idlePhase;
    return;
  }
  if (model.idlePhase == HandPhase::OutsideCommand) return;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  const bool passLast = model.LastActionIsPass();
  // A locked decision confirms even for the computer, taking the cursor's action.
  bool confirm = decisionLocked;
  if (!computerPlays) {
    confirm = confirm || ((KeyPushed(kEnter) || KeyPushed(kPadEnter)) && !KeyHeld(kSpace)) ||
              (mouse.IsLButtonPush() && OnButtonColumn(mx, my));
  }
  if (confirm) {
    PlayHandSound(*this, kConfirmSound);
    // The cursor is clamped, so a cursor past the buttons confirms the last button.
    model.chosenAction = model.ActionAt(std::clamp(actionCursor, 0, model.ActionCount() - 1));
    model.SetActionStyle(GetModifierState());
    model.phase = HandPhase::ActionChosen;
    freshPressNeeded = true;
    return;
  }
  if (computerPlays) return;
  // A right click away from the panel passes, but only when pass is offered.
  if (mouse.IsRButtonPush() && passLast && IsPointerOffPanel()) {
    model.chosenAction = CHandModel::kPassAction;
    model.SetActionStyle(GetModifierState());
    model.phase = HandPhase::ActionChosen;
    return;
  }
  if (KeyPushed(kUp) && actionCursor > 0) {
    PlayHandSound(*this, kCursorSound);
    --actionCursor;
    keyboardOwnsCursor = true;
    SavePointer();
    return;
  }
  if (KeyPushed(kDown)) {
    // Down stops at pass when pass comes last; otherwise it can step past the buttons and hand
    // control back to the row.
    if (actionCursor < model.ActionCount() - (passLast ? 1 : 0)) {
      PlayHandSound(*this, kCursorSound);
      ++actionCursor;
    }
    if (actionCursor == model.ActionCount()) {
      RaiseSelectedAgain();
      model.phase = model.idlePhase;
    }
    keyboardOwnsCursor = true;
    SavePointer();
    return;
  }
  // Left and Right return control to the row only when no pass is pending; keyRepeatDelay delays
  // the held key's repeat there.
  if (KeyPushed(kLeft) || KeyPushed(kRight)) {
    if (!passLast) {
      actionCursor = model.ActionCount();
      model.phase = model.idlePhase;
      RaiseSelectedAgain();
      keyRepeatDelay = kKeyRepeatFrames;
    }
    return;
  }
  if (!passLast) {
    // Hand keys are indexed by display position and limited by both the tile count and the size of
    // kHandKeys.
    for (int i = 0; i < TileCount() && i < static_cast<int>(kHandKeys.size()); ++i) {
      if (!KeyHeld(kHandKeys[i])) continue;
      actionCursor = model.ActionCount();
      model.phase = model.idlePhase;
      const int slot = FindSlotAtPosition(i);
      // Pressing the key of the selected tile or of a locked tile only plays the select sound.
      if (slot >= 0 && SelectedSlot() != slot && !slots_[slot].locked) {
        SelectSlot(slot);
      } else {
        PlayHandSound(*this, kSelectSound);
      }
      RequestPressOriginReset();
      return;
    }
  }
  for (int i = 0; i < model.ActionCount(); ++i) {
    // kCommandKeys is indexed by action code, so each offered action can be chosen directly by its
    // key.
    if (!KeyHeld(kCommandKeys.at(model.ActionAt(i)))) continue;
    model.chosenAction = model.ActionAt(i);
    model.SetActionStyle(GetModifierState());
    model.phase = HandPhase::ActionChosen;
    return;
  }
  if (keyboardOwnsCursor) {
    if (KeyboardReleased(mx, my)) keyboardOwnsCursor = false;
  } else if (OnButtonColumn(mx, my)) {
    // E.g. 3 actions without pass, top 511: pointer y 600 gives (600 - 511) / 45 = 1. With pass
    // last the top already includes the gap, and the min keeps the result on the last button.
    const int button = std::min((my - ButtonColumnTop()) / kButtonHeight, model.ActionCount() - 1);
    if (button != actionCursor) PlayHandSound(*this, kCursorSound);
    actionCursor = button;
    GetContext()->NotePointerOverButton();
  } else if (!passLast && my > panelY) {
    actionCursor = model.ActionCount();
    model.phase = model.idlePhase;
    GetContext()->NotePointerOverButton();
  }
}

void CHandPanel::CarryOutAction() {
  if (model.chosenAction != CHandModel::kPassAction) PlayHandSound(*this, kCarryOutSound);
  turnOn = false;
  decisionLocked = true;
  HideKeyHelp();
  // Every branch is followed by SetActions(0), which withdraws the buttons and raises the selected
  // tile again.
  switch (model.chosenAction) {
    case rules::COM_CHI:
    case rules::COM_PON:
    case rules::COM_KAN:
      // A call only hands back its action here; the meld itself is built later in the
      // CallCandidates and MakeMeld phases.
      model.HandBackAction(Bit(model.chosenAction));
      model.phase = HandPhase::CallCandidates;
      // A kan ends the first-turn state.
      if (model.chosenAction == rules::COM_KAN) model.win.firstTurn = false;
      break;
    case rules::COM_REACH: DeclareRiichi(); break;
    case rules::COM_RON:
      autoPlay = true;
      model.HandBackAction(Bit(rules::COM_RON));
      model.phase = HandPhase::Discard;
      break;
    case rules::COM_TSUMO:
    case rules::COM_99:
      autoPlay = true;
      model.HandBackAction(Bit(model.chosenAction));
      model.phase = HandPhase::Discard;
      ClearSelection(true);
      model.Unselect();
      break;
    // Pass, and any other code, returns to the discard phase with the pass sound.
    default:
      model.phase = HandPhase::Discard;
      PlayHandSound(*this, kPassSound);
      break;
  }
  SetActions(0);
  RequestPressOriginReset();
}

void CHandPanel::DeclareRiichi() {
  model.HandBackAction(Bit(rules::COM_REACH));
  model.inRiichi = true;
  model.win.ippatsu = true;
  // riichiState is 2 for a riichi declared on the first turn and 1 otherwise.
  model.win.riichiState = model.win.firstTurn ? 2 : 1;
  UnselectCurrent();
  // Only the discards that keep tenpai stay free.
  int first = -1;
  for (int p = 0; p < TileCount(); ++p) {
    const int slot = FindSlotAtPosition(p);
    if (slot < 0) continue;
    // A slot stays free only if the hand is still tenpai without it, and the first free slot in
    // display order is selected.
    slots_[slot].locked = !model.IsTenpaiWithout(slot);
    if (!slots_[slot].locked && first < 0) first = slot;
  }
  if (first >= 0) {
    SelectSlot(first);
  } else {
    // If no discard keeps tenpai, every tile is unlocked so the hand can still discard.
    SetAllLocked(false);
  }
  turnOn = true;
  ShowKeyHelpForHand(true);
  decisionLocked = false;
  timeoutNoticed = false;
  RestartCountdown(GetGlobalTable().rp_ls);
  model.phase = HandPhase::Discard;
}

void CHandPanel::BuildCallCandidates() {
  const int n = TileCount();
  const rules::TileKind called = rules::KindOf(calledTile);
  callCandidates.clear();
  // Every tile is locked first; only the tiles of the candidates are unlocked further down.
  SetAllLocked(true);
  const auto tilesOfKind = [&](rules::TileKind kind) {
    std::vector<rules::TileId> found;
    for (int s = 0; s < n; ++s) {
      if (rules::KindOf(TileOfSlot(s)) == kind) found.push_back(TileOfSlot(s));
    }
    return found;
  };
  switch (model.chosenAction) {
    case rules::COM_CHI: {
      callKind = rules::SHUNTSU;
      // The kinds two below to two above the called tile within its suit.
      std::array<std::vector<rules::TileId>, 4> near;
      const int suit = rules::SuitOfKind(called);
      const int number = rules::NumberOfKind(called);
      const int offsets[] = {-2, -1, 1, 2};
      // Only suits 0 to 2 have neighbours, and numbers run 0 to 8. E.g. number 1 skips offset -2
      // and takes kinds at -1, +1 and +2.
      for (int i = 0; i < 4 && suit >= 0 && suit <= 2; ++i) {
        if (number + offsets[i] >= 0 && number + offsets[i] <= 8) near[i] = tilesOfKind(called + offsets[i]);
      }
      // Candidates come from adjacent offset pairs (-2,-1), (-1,+1) and (+1,+2), with every tile
      // combination of each, so duplicate copies give several candidates.
      for (int pair = 0; pair < 3; ++pair) {
        for (const rules::TileId a : near[pair]) {
          for (const rules::TileId b : near[pair + 1]) callCandidates.push_back({a, b});
        }
      }
      break;
    }
    case rules::COM_PON: {
      callKind = rules::KOUTSU;
      const std::vector<rules::TileId> same = tilesOfKind(called);
      // Pon uses pairs from the first three same-kind tiles: one candidate with two tiles, three
      // with three or more.
      if (same.size() >= 2) callCandidates.push_back({same[0], same[1]});
      if (same.size() >= 3) {
        callCandidates.push_back({same[0], same[2]});
        callCandidates.push_back({same[1], same[2]});
      }
      break;
    }
    default: {
      callKind = rules::KANTSU;
      // A hand of 13, 10, 7 … tiles (n % 3 == 1) holds no drawn tile, so the kan is made on a
      // discard.
      if (n % 3 == 1) {
        // An open kan on a discard.
        const std::vector<rules::TileId> same = tilesOfKind(called);
        if (same.size() >= 3) callCandidates.push_back({same[0], same[1], same[2]});
        break;
      }
      std::array<bool, kMaxTiles> taken{};
      // In riichi only the last slot starts a group; each group then gathers every untaken tile of
      // that kind.
      for (int s = model.inRiichi ? n - 1 : 0; s < n; ++s) {
        if (taken[s]) continue;
        const rules::TileKind kind = rules::KindOf(TileOfSlot(s));
        std::vector<rules::TileId> group;
        for (int t = 0; t < n; ++t) {
          if (taken[t] || rules::KindOf(TileOfSlot(t)) != kind) continue;
          taken[t] = true;
          group.push_back(TileOfSlot(t));
        }
        // Four of a kind makes a closed kan. A single tile matching a pon on the table makes an
        // added kan, pushed once for each matching pon.
        if (group.size() == 4) {
          callCandidates.push_back(group);
        } else if (group.size() == 1) {
          for (const CHandMeldSprite* meld : meldSprites) {
            if (meld->kind == rules::KOUTSU && rules::KindOf(meld->tiles[0]) == kind) callCandidates.push_back(group);
          }
        }
      }
      break;
    }
  }
  for (const std::vector<rules::TileId>& candidate : callCandidates) {
    for (const rules::TileId tile : candidate) Slot(FindSlotOfTile(tile)).locked = false;
  }
  // SetActions(0) removes the buttons but keeps the locks set here.
  SetActions(0);
  currentCandidate = 0;
  callStep = 0;
  if (callCandidates.empty()) {
    // Nothing to call with: the call is withdrawn.
    SetAllLocked(false);
    model.HandBackAction(0);
    model.phase = model.idlePhase;
    return;
  }
  // A single candidate skips the choice and goes straight to making the meld.
  if (callCandidates.size() < 2) {
    SetAllLocked(false);
    model.phase = HandPhase::MakeMeld;
    return;
  }
  UnselectCurrent();
  RaiseCandidate(true);
  keyboardOwnsCursor = true;
  SavePointer();
  focusTile = callCandidates[0][0];
  turnOn = true;
  ShowKeyHelpForHand(true);
  decisionLocked = false;
  timeoutNoticed = false;
  RestartCountdown(GetGlobalTable().rp_ls);
  model.phase = HandPhase::ChooseCandidate;
}

void CHandPanel::RaiseCandidate(bool raised) {
  // at() throws if currentCandidate is outside callCandidates.
  for (const rules::TileId tile : callCandidates.at(currentCandidate)) {
    const int slot = FindSlotOfTile(tile);
    if (slot < 0) continue;
    sprites_[slot]->isSelected = raised;
    if (raised) PlayHandSound(*this, kSelectSound);
  }
}

void CHandPanel::StepChooseCandidate() {
  using namespace hand_keys;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  // Any left click confirms the raised candidate, wherever the pointer is.
  const bool confirm = ((KeyPushed(kEnter) || KeyPushed(kPadEnter)) && !KeyHeld(kSpace)) || mouse.IsLButtonPush() ||
                       decisionLocked;
  if (confirm) {
    turnOn = false;
    decisionLocked = true;
    SetAllLocked(false);
    model.phase = HandPhase::MakeMeld;
    return;
  }
  const int count = static_cast<int>(callCandidates.size());
  if (KeyHeld(kLeft) || KeyHeld(kRight)) {
    const bool pushed = KeyPushed(kLeft) || KeyPushed(kRight);
    // A held key without a new push waits out keyRepeatDelay and then steps every frame; only a
    // fresh push sets the delay back to kKeyRepeatFrames.
    if (!pushed && keyRepeatDelay > 0) {
      --keyRepeatDelay;
    } else {
      RaiseCandidate(false);
      model.Unselect();
      HideEffectivePanel();
      // Left adds count - 1, a step back modulo count: e.g. with 3 candidates, 0 becomes 2.
      currentCandidate = (currentCandidate + (KeyHeld(kLeft) ? count - 1 : 1)) % count;
      RaiseCandidate(true);
      keyRepeatDelay = pushed ? kKeyRepeatFrames : 0;
    }
    RequestPressOriginReset();
    keyboardOwnsCursor = true;
    SavePointer();
    return;
  }
  int mx = 0;
  int my = 0;
  mouse.GetXY(mx, my);
  if (keyboardOwnsCursor) {
    if (KeyboardReleased(mx, my)) keyboardOwnsCursor = false;
    return;
  }
  if (!model.HasSelection()) return;
  // The tile under the pointer picks the candidate it belongs to.
  const rules::TileId hovered = model.SelectedTile();
  RaiseCandidate(false);
  model.Unselect();
  HideEffectivePanel();
  std::vector<int> pairs;
  // A candidate of three or four tiles that holds the tile is taken at once. Among two-tile
  // candidates, the one that also holds the previous focus tile is preferred, so moving between
  // the two tiles of one pair keeps that pair.
  for (int i = 0; i < count; ++i) {
    if (!Contains(callCandidates[i], hovered)) continue;
    if (callCandidates[i].size() == 2) {
      pairs.push_back(i);
    } else {
      currentCandidate = i;
      focusTile = hovered;
      break;
    }
  }
  if (!pairs.empty()) {
    const auto withFocus = std::find_if(pairs.begin(), pairs.end(),
                                        [&](int i) { return Contains(callCandidates[i], focusTile); });
    currentCandidate = withFocus != pairs.end() ? *withFocus : pairs.front();
    focusTile = hovered;
  }
  RaiseCandidate(true);
  // The model's selection is cleared again after the hover was read from it.
  model.Unselect();
}

void CHandPanel::StepMakeMeld() {
  // An empty list or an empty candidate withdraws the offer and returns to the idle phase.
  if (callCandidates.empty() || callCandidates.at(currentCandidate).empty()) {
    // An outside kan without a tile: nothing to make.
    SetActions(0);
    model.phase = model.idlePhase;
    return;
  }
  const std::vector<rules::TileId> candidate = callCandidates.at(currentCandidate);
  const int size = static_cast<int>(candidate.size());
  // One candidate tile moves to the last row position each frame, so a pon takes two frames before
  // the meld forms.
  if (callStep < size) {
    // One tile a frame to the right end of the row.
    const int slot = FindSlotOfTile(candidate[callStep]);
    if (slot >= 0) {
      SelectSlot(slot);
      MoveTile(slots_[slot].displayPos, TileCount() - 1);
    }
    RequestPressOriginReset();
    ++callStep;
    return;
  }
  PlayHandSoundOf(*this, kMeldSound, 2);
  PlayHandSoundOf(*this, kMeldVoiceSound, 3);
  // The meld starts where its tiles stand at the row's end, e.g. 13 tiles with a two-tile
  // candidate give panelX + 48 * 11.
  const int startX = panelX + kStride * (TileCount() - size);
  for (const rules::TileId tile : candidate) {
    const int slot = FindSlotOfTile(tile);
    if (slot >= 0) RemoveSlot(slot);
  }
  // A single tile is an added kan on a pon already shown.
  if (size == 1) {
    UpgradeMeldSprite(candidate[0]);
  } else {
    rules::CMeld meld;
    if (size == 2) {
      // Two or three tiles join the called tile; four tiles are a closed kan of the hand's own
      // tiles.
      meld = rules::CMeld(calledTile, candidate[0], candidate[1], callSource);
    } else if (size == 3) {
      meld = rules::CMeld(calledTile, candidate[0], candidate[1], candidate[2], callSource);
    } else {
      meld = rules::CMeld(candidate[0], candidate[1], candidate[2], candidate[3], callSource);
    }
    model.win.melds.push_back(meld);
    PlaceNewMeld(meld, startX);
  }
  model.phase = model.idlePhase;
  // After a chi, pon or open kan some tiles may not go at once.
  if (size == 2 || size == 3) LockAfterCall(candidate);
  LowerAll();
  model.Unselect();
  HideEffectivePanel();
}

void CHandPanel::PlaceNewMeld(const rules::CMeld& meld, int startX) {
  auto* sprite = new CHandMeldSprite(meld, startX, panelY + 16);
  AttachTask(sprite, this);
  // The new meld slides to 24 pixels right of the row, plus a stride for a kan, e.g. 41 + 48 * 11
  // + 24 = 593. Older melds then slide to its right, newest first.
  const int target = panelX + kStride * TileCount() + kMeldOffset + (callKind == rules::KANTSU ? kStride : 0);
  sprite->SlideTo(target);
  int right = target + sprite->width;
  for (auto older = meldSprites.rbegin(); older != meldSprites.rend(); ++older) {
    (*older)->SlideTo(right + kMeldGap);
    right += kMeldGap + (*older)->width;
  }
  panelWidth = right - panelX;
  meldSprites.push_back(sprite);
}

void CHandPanel::UpgradeMeldSprite(rules::TileId tile) {
  const rules::TileKind kind = rules::KindOf(tile);
  int x = panelX + kStride * TileCount() + kMeldOffset;
  bool upgraded = false;
  for (int i = static_cast<int>(meldSprites.size()) - 1; i >= 0; --i) {
    CHandMeldSprite* sprite = meldSprites[i];
    x += kMeldGap;
    // Sprites and model melds are matched by index; a sprite with no model meld at that index is
    // never upgraded.
    rules::CMeld* meld = i < static_cast<int>(model.win.melds.size()) ? &model.win.melds[i] : nullptr;
    if (!upgraded && sprite->kind == rules::KOUTSU && rules::KindOf(sprite->tiles[0]) == kind && meld != nullptr &&
        meld->typ == rules::KOUTSU) {
      // The pon becomes a kan where it stands.
      meld->UpgradeToKan(tile);
      sprite->Refill(*meld);
      upgraded = true;
      // The upgraded meld stays where it is, and the older melds slide on from its right end.
      x = sprite->x + sprite->width;
      continue;
    }
    sprite->SlideTo(x);
    x += sprite->width;
  }
  // The width ends at the right end of the last meld laid out, as in PlaceNewMeld.
  panelWidth = x - panelX;
}

void CHandPanel::LockAfterCall(const std::vector<rules::TileId>& candidate) {
  // Locks every tile of the called kind and, for a chi made with two higher or two lower tiles,
  // the kind three beyond it. E.g. calling number 3 (index 2) with 4 and 5 locks both the 3s and
  // the 6s.
  const rules::TileKind called = rules::KindOf(calledTile);
  rules::TileKind swapKind = -1;
  if (callKind == rules::SHUNTSU && candidate.size() == 2) {
    const int number = rules::NumberOfKind(called);
    const rules::TileKind a = rules::KindOf(candidate[0]);
    const rules::TileKind b = rules::KindOf(candidate[1]);
    if (a > called && b > called && number <= 5) swapKind = called + 3;  // lowest of 1-6
    if (a < called && b < called && number >= 3) swapKind = called - 3;  // highest of 4-9
  }
  for (int s = 0; s < TileCount(); ++s) {
    const rules::TileKind kind = rules::KindOf(TileOfSlot(s));
    if (kind == called || kind == swapKind) slots_[s].locked = true;
  }
}

void CHandPanel::StepOutsideCommand() {
  RequestPressOriginReset();
  // An external discard goes before an external meld when both are ready.
  if (externalDiscardReady) {
    DiscardTile(externalDiscardTile);
  } else if (externalMeldReady) {
    externalMeldReady = false;
    callStep = 0;
    model.phase = HandPhase::MakeMeld;
  }
}

void CHandPanel::OfferCall(rules::TileId called, int sourceSeat, int mask) {
  calledTile = called;
  callSource = sourceSeat;
  // Any action handed back earlier is cleared before the new offer.
  model.HandBackAction(0);
  SetActions(mask);
}

void CHandPanel::DiscardTile(rules::TileId tile) {
  // The offers are withdrawn first, so an unknown tile still withdraws them and changes nothing
  // else.
  SetActions(0);
  externalDiscardReady = false;
  const int slot = FindSlotOfTile(tile);
  if (slot < 0) return;
  model.HandBackDiscard(tile, 1);
  RemoveDiscard(slot);
  AutoSortHand();
}

void CHandPanel::SetComputerPlay(bool on) {
  // The computer's timer starts only when play switches on.
  if (on && !computerPlays) computerTimer = clock_->GetTime();
  computerPlays = on;
}

int CHandPanel::GetThinkTime() const {
  // The computer's time is rp_ld half-seconds, e.g. 3 gives 1500 ms.
  return computerPlays ? GetGlobalTable().rp_ld * 500 : thinkTime;
}

void CHandPanel::SetExternalDiscard(rules::TileId tile) {
  externalDiscardTile = tile;
  externalDiscardReady = true;
}

void CHandPanel::SetExternalKan(rules::TileId tile) {
  callCandidates.clear();
  // NO_TILE leaves no candidate, and StepMakeMeld then withdraws to the idle phase.
  if (tile != rules::NO_TILE) callCandidates.push_back({tile});
  currentCandidate = 0;
  callKind = rules::KANTSU;
  externalMeldReady = true;
}

void CHandPanel::SetExternalMeld(const rules::CMeld& meld, const std::array<rules::TileId, 4>& tiles) {
  std::vector<rules::TileId> candidate;
  // NO_TILE entries are dropped, so a three-tile meld passes NO_TILE in its fourth entry.
  for (const rules::TileId tile : tiles) {
    if (tile != rules::NO_TILE) candidate.push_back(tile);
  }
  callCandidates = {candidate};
  currentCandidate = 0;
  // callKind follows the meld's type, which PlaceNewMeld uses for the kan offset.
  callKind = meld.typ;
  externalMeldReady = true;
}

}  // namespace app
