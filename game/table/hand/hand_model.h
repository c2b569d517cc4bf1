// CHandModel: the player's hand as the game sees it, apart from its drawing.
// The scene that deals owns it; the hand panel draws it and turns input into
// changes of it. It holds the tiles in slot order (a discard moves the last
// slot's tile into the freed slot), the selected and the picked-up tile,
// what the rules engine needs to judge the hand (melds, indicators, riichi,
// situation), the offered actions, the input phase, and what the panel hands
// back to the scene, which takes it once: the discarded tile, the action
// taken and the styles they were made in; and the win.
#pragma once

#include <array>
#include <utility>

#include "game/rules/hand_result.h"
#include "game/rules/kind_set.h"
#include "game/rules/shanten.h"
#include "game/rules/tiles.h"
#include "game/table/hand/hand_analysis.h"
#include "game/table/hand/tile_order.h"

namespace app {

// What the hand's input is doing.
enum class HandPhase {
  Discard,          // the player's turn: select, reorder, discard
  ActionCursor,     // an action button has the cursor
  ActionChosen,     // the chosen action is carried out
  CallCandidates,   // the candidates of a call are laid out
  ChooseCandidate,  // the player picks one of them
  MakeMeld,         // the called meld slides into place
  Sorting,          // the sort animation
  SplitView,        // the row opened at a position for a key reorder
  OutsideCommand,   // commands come from outside, not from the player
};

class CHandModel {
 public:
  static constexpr int kMaxTiles = 14;
  static constexpr int kMaxActions = 8;
  // The action that declines what is offered; shown last, apart.
  static constexpr int kPassAction = rules::COM_CANCEL;

  // ---- Tiles, in slot order ----
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  rules::TileId TileAt(int slot) const { return tiles_.at(static_cast<size_t>(slot)); }
  const rules::TileVector& Tiles() const { return tiles_; }
  // False, and nothing added, when the hand is full.
  bool AddTile(rules::TileId tile);
  // The last slot's tile moves into the freed slot.
  void RemoveSlot(int slot);
  // The slot holding `tile`, -1 none.
  int FindSlotOfTile(rules::TileId tile) const;

  // ---- Selection ----
  // The tile raised as the player's choice, and the tile the pointer picked
  // up; NO_TILE when none. Only a held tile is selected or picked up, and
  // removing a tile's slot ends both for it.
  rules::TileId SelectedTile() const { return selected_; }
  bool HasSelection() const { return selected_ != rules::NO_TILE; }
  // The selected tile's slot, -1 none.
  int SelectedSlot() const { return HasSelection() ? FindSlotOfTile(selected_) : -1; }
  bool Select(rules::TileId tile);
  void Unselect() { selected_ = rules::NO_TILE; }
  rules::TileId DraggedTile() const { return dragged_; }
  bool IsDragging() const { return dragged_ != rules::NO_TILE; }
  bool PickUp(rules::TileId tile);
  void EndDrag() { dragged_ = rules::NO_TILE; }

  // ---- Offered actions ----
  // Offers the actions of the mask (bit 1 << action code) in code order.
  void Offer(int mask);
  int ActionCount() const { return actionCount_; }
  int ActionAt(int i) const { return actions_.at(static_cast<size_t>(i)); }
  bool Offers(int action) const;
  bool LastActionIsPass() const { return actionCount_ > 0 && actions_[actionCount_ - 1] == kPassAction; }

  // ---- Judging the hand ----
  // True when the tiles (with `tile` added as the winning tile unless it is
  // NO_TILE) are a complete hand with a yaku; the evaluation goes to
  // `handResult`. The round and seat winds are the caller's, in `win`.
  bool CheckWin(rules::TileId tile);
  // Tenpai with the melds, one discard away; the best shanten goes to
  // `riichiShanten`.
  bool CanDeclareRiichi();
  bool IsTenpaiWithout(int slot) const;
  void UpdateWinningKinds() { winningKinds = WinningKinds(tiles_); }
  // A kan of four held copies; in riichi only of the drawn tile's kind and
  // only when it keeps the waits.
  bool CanDeclareKan();
  // The dora the tile counts with the shown indicators (ura-dora too in
  // riichi).
  int CountDora(rules::TileId tile) const;

  // ---- Input phase ----
  HandPhase phase = HandPhase::Discard;
  // The phase the hand rests in between turns.
  HandPhase idlePhase = HandPhase::Discard;
  bool AtRest() const { return phase == idlePhase; }
  // The offered action (its code) that HandPhase::ActionChosen carries out.
  int chosenAction = 0;
  // The scene's switch: the player may act.
  bool inputEnabled = false;

  // ---- What the judging keeps ----
  // Melds, indicators, riichi state, situation flags and winning tile.
  WinContext win;
  bool inRiichi = false;
  rules::CHandResult handResult;
  rules::KindSet winningKinds;
  int riichiShanten = 0;
  // Copies of each kind the player has not seen: not in the hand as dealt
  // and drawn, not a dora indicator.
  std::array<int, rules::KIND_COUNT> remainingCopies = AllCopiesUnseen();

  // ---- What the panel hands back to the scene ----
  // Styles: 1 plain, 0 with Shift and 2 with Ctrl held.
  struct Discard {
    rules::TileId tile = rules::NO_TILE;  // NO_TILE: none
    int style = 1;
  };
  struct Action {
    int bits = 0;  // bit 1 << action code; 0: none
    int style = 1;
  };
  void HandBackDiscard(rules::TileId tile, int style) { discard_ = {tile, style}; }
  // The style of the action the player is choosing; it goes with the
  // action handed back after it.
  void SetActionStyle(int style) { action_.style = style; }
  // An action carried out, or 0 when the panel takes its call back.
  void HandBackAction(int bits) { action_.bits = bits; }
  bool HasAction() const { return action_.bits != 0; }
  // What was handed back since the last take; none from then on.
  Discard TakeDiscard() { return std::exchange(discard_, Discard{}); }
  Action TakeAction() {
    const Action taken = action_;
    action_.bits = 0;
    return taken;
  }

  // ---- The scene's sort settings and the sort under way ----
  bool autoSort = true;
  HandSortState sort;

 private:
  static std::array<int, rules::KIND_COUNT> AllCopiesUnseen() {
    std::array<int, rules::KIND_COUNT> copies{};
    copies.fill(4);
    return copies;
  }
  void UpdateRiichiKanKinds();

  rules::TileVector tiles_;
  Discard discard_;
  Action action_;
  rules::TileId selected_ = rules::NO_TILE;
  rules::TileId dragged_ = rules::NO_TILE;
  std::array<int, kMaxActions> actions_{};
  int actionCount_ = 0;
  bool riichiKanDirty_ = true;
  rules::KindSet riichiKanKinds_;
  rules::KindCounts kindCounts_{};
};

}  // namespace app
