// CHandPanel: the player's hand at the bottom of the table. One row of up to
// 14 tiles (each a CHandTileSprite child), the declared melds right of it
// (CHandMeldSprite children) and a column of action buttons above the row's
// right part. Its move step turns mouse and keyboard input into changes of
// the hand's model (CHandModel): the selected and the picked-up tile, the
// phase, the discard and the action taken; the row's order, slides, locks
// and marks are the panel's own. The scene owns the model and reads what the
// panel hands back there; the model must outlive the panel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/frame/task.h"
#include "game/frame/task_ref.h"
#include "game/rules/kind_set.h"
#include "game/rules/meld.h"
#include "game/rules/puzzle_wall.h"
#include "game/table/hand/hand_analysis.h"
#include "game/table/hand/hand_model.h"
#include "game/table/hand/hand_slot.h"
#include "game/table/hand/tile_order.h"
#include "platform/clock.h"

namespace app {

class CCountdownPanel;
class CEffectiveTilePanel;
class CHandMeldSprite;
class CHandTileSprite;
class CTableInfoPanel;

class CHandPanel : public CTask {
 public:
  static constexpr int kMaxTiles = CHandModel::kMaxTiles;
  // The row's stride: the width of a middle tile picture.
  static constexpr int kStride = 48;
  static constexpr int kButtonHeight = 45;
  static constexpr int kButtonX = 568;
  static constexpr int kButtonRight = 726;
  static constexpr int kPassGap = 8;

  // Modes: the online table with its countdown, the puzzle, outside commands.
  enum Mode : int { MODE_ONLINE = 0, MODE_PUZZLE = 1, MODE_OUTSIDE = 2 };

  // Draws and plays `model`, whose input switch the panel clears when the
  // discard is made. `info` may be null, or go before the panel (no key help
  // then). The online mode makes a decision countdown with the player's bank
  // of extra seconds. `clock` times the turn, the countdown and the
  // computer's pauses.
  CHandPanel(CHandModel& model, CTableInfoPanel* info, int mode, bool makeEffectivePanel,
             platform::IClock& clock = platform::SystemClock());

  void OnMove() override;
  void OnDraw() override;

  // ---- What the scene calls ----
  // Adds a tile; a drawn one stands 8 pixels apart and is selected when
  // nothing is.
  void AddTile(rules::TileId tile, bool drawn);
  // Adds the drawn tile and offers tsumo, riichi and kan.
  void OnTileDrawn(rules::TileId tile, bool afterKan, bool lastDraw, bool noDeclare);
  // A dora indicator (lowering its kind's unseen copies), or an ura-dora one.
  void NoteTile(bool dora, rules::TileId tile);
  void SetAutoPlay(bool on);
  void AutoSortHand();
  // Indicators from the problem's wall (and the win check again) or, with
  // none, the table model; every tile's and meld's dora badge.
  void RefreshDoraCounts(const rules::CPuzzleWall* wall);
  // all: every tile lowered and unlocked; else only the selected one lowered.
  void ClearSelection(bool all);
  // The winning tile added 8 pixels apart; answers its x.
  int AddWinningTile(rules::TileId tile);
  // A tile added without counting it as seen.
  void AddTileQuiet(rules::TileId tile);
  // A declared meld shown at once, the older ones right of it.
  void AddMeld(const rules::CMeld& meld);
  // Back to the discard turn with nothing selected or locked, the decision
  // taken. Nothing in the game calls it; kept with the panel's other
  // outside commands.
  void ResetDecision();

  // ---- Actions and calls ----
  // Offers the actions of the mask (bit 1 << action code); 0 withdraws them.
  void SetActions(int mask);
  void OfferCall(rules::TileId called, int sourceSeat, int mask);
  void DiscardTile(rules::TileId tile);
  void SetExternalDiscard(rules::TileId tile);
  void SetExternalKan(rules::TileId tile);
  void SetExternalMeld(const rules::CMeld& meld, const std::array<rules::TileId, 4>& tiles);
  // The computer plays the hand: it discards by ChooseAutoDiscard and takes
  // the cursor's action after a pause.
  void SetComputerPlay(bool on);
  // Milliseconds the last discard took, or the computer's pause.
  int GetThinkTime() const;

  // The countdown ran out: the next confirm takes the selected tile or the
  // cursor's action. The online countdown calls it; so do tests.
  void LockDecision() { decisionLocked = true; }

  // ---- What the panel shows ----
  int TileCount() const { return model.TileCount(); }
  int FindSlotAtPosition(int p) const;
  int FindSlotOfTile(rules::TileId tile) const;
  CHandTileSprite* SpriteOfSlot(int slot) const { return sprites_.at(slot); }
  const HandSlot& Slot(int slot) const { return slots_.at(slot); }
  HandSlot& Slot(int slot) { return slots_.at(slot); }
  // Slides slot `slot` to display position `target`, `offsetA` half tiles
  // and `offsetB` 8-pixel steps further.
  void StartSlotSlide(int slot, int target, int offsetA, int offsetB);
  const std::vector<CHandMeldSprite*>& MeldSprites() const { return meldSprites; }
  CEffectiveTilePanel* EffectivePanel() const { return effectivePanel; }
  // The online mode's decision countdown, null in the other modes and once
  // it is gone.
  CCountdownPanel* Countdown() const;
  // The offered action the cursor is on; the action count when none.
  int ActionCursor() const { return actionCursor; }
  bool IsAutoPlay() const { return autoPlay; }
  bool IsTimeoutNoticed() const { return timeoutNoticed; }
  // Where the split view opened the row.
  int SplitPosition() const { return splitPosition; }
  // From the row's left edge to the last meld's right end.
  int Width() const { return panelWidth; }
  // The player's mark (0 to 2) of each tile kind.
  const std::array<int, rules::KIND_COUNT>& KindMarks() const { return kindMarks; }

  // ---- What the tile sprites use ----
  CHandModel& Model() { return model; }
  const CHandModel& Model() const { return model; }
  // The pointer selected `sprite`: the tile selected before is lowered and
  // holds still, the one picked up goes back.
  void SelectByPointer(CHandTileSprite& sprite);

 private:
  // Analysis.
  // The win check with the table's round and seat winds.
  bool CheckWin(rules::TileId tile);
  void CollectIndicators(const rules::CPuzzleWall* wall);
  void ApplyKindMarks();
  void BeginSort();
  // Slides the tile at display position `from` to `to`, those between one
  // step toward `from`.
  void MoveTile(int from, int to);

  // Slots.
  void RequestPressOriginReset();
  // A slot for the tile at the row's end, in the model as well; false, and
  // nothing made, when the row is full.
  bool AppendSlot(rules::TileId tile);
  void RemoveSlot(int slot);
  bool IsPointerOffPanel() const;
  // 0 with Shift held, else 2 with Ctrl held, else 1.
  int GetModifierState() const;

  // Frame steps of the move pass.
  bool TakeArrivals(bool& markAdvanced);
  void StartTurn();
  void NoticeTimeout();
  // The countdown counts `seconds` again, then the bank.
  void RestartCountdown(int seconds);
  // The player's seat record keeps the bank left.
  void StoreBank();
  // A time-out message to the online service, appended to the game data's
  // outgoing text.
  void AppendTimeoutMessage();
  void StepComputerPlay();
  void StepDiscardPhase(int mx, int my);
  void ShowEffectiveTiles(int slot);
  void HideEffectivePanel();
  bool ClickOutside(int mx, int my);
  bool StepDragReorder();
  bool StepConfirm();
  bool StepButtonHover(int mx, int my);
  void StepKeys();
  void StepArrows();
  // False when no tile is selected (and none could be).
  bool Discard();
  // Takes the discarded slot out of the row and ends the turn.
  void RemoveDiscard(int slot);
  void StepSortPhase();
  void StepSplitView();

  // Actions and calls.
  void StepActionCursor(int mx, int my);
  void CarryOutAction();
  void DeclareRiichi();
  void BuildCallCandidates();
  void StepChooseCandidate();
  void StepMakeMeld();
  void PlaceNewMeld(const rules::CMeld& meld, int startX);
  void UpgradeMeldSprite(rules::TileId tile);
  void LockAfterCall(const std::vector<rules::TileId>& candidate);
  void StepOutsideCommand();
  void RaiseCandidate(bool raised);

  // Selection helpers.
  // The selected tile's slot, -1 none.
  int SelectedSlot() const { return model.SelectedSlot(); }
  // The sprite of the held tile, null for NO_TILE.
  CHandTileSprite* SpriteOfTile(rules::TileId tile) const;
  void SelectSlot(int slot);
  void UnselectCurrent();
  void RaiseSelectedAgain();
  void SetAllLocked(bool locked);
  void LowerAll();
  void SavePointer();
  bool KeyboardReleased(int mx, int my);
  int ButtonColumnTop() const;
  bool OnButtonColumn(int mx, int my) const;
  void ShowKeyHelpForHand(bool hand);
  void HideKeyHelp();
  void PutDraggedBack();
  bool KeyHeld(int key) const;
  bool KeyPushed(int key) const;
  bool EitherHeld(int a, int b) const { return KeyHeld(a) || KeyHeld(b); }
  // The tile kinds by display position, for the sort.
  std::vector<rules::TileKind> KindsByPosition(int count) const;
  rules::TileId TileOfSlot(int slot) const;


  CHandModel& model;
  int mode;
  CTaskRef<CTableInfoPanel> infoPanel;
  int panelX = 41;
  int panelY = 646;
  int panelWidth = 682;
  int panelHeight = 82;
  int frameCounter = 0;
  bool autoPlay = true;
  bool reorderActive = false;
  bool marksShown = false;
  bool turnOn = false;
  bool decisionLocked = false;
  bool timeoutNoticed = false;
  bool externalDiscardReady = false;
  bool externalMeldReady = false;
  bool computerPlays = false;
  bool pointerOutside = false;
  // The split view: the first moved position and the held key.
  int splitFirst = 0;
  int splitKey = 0;
  int keyRepeatDelay = 0;
  int callStep = 0;
  int callSource = 0;
  bool freshPressNeeded = false;
  int callKind = 0;
  rules::TileId calledTile = rules::NO_TILE;
  rules::TileId focusTile = rules::NO_TILE;
  std::vector<std::vector<rules::TileId>> callCandidates;
  int currentCandidate = 0;
  rules::TileId externalDiscardTile = rules::NO_TILE;
  std::vector<CHandMeldSprite*> meldSprites;
  int splitPosition = 0;
  int actionCursor = 0;
  bool keyboardOwnsCursor = false;
  int savedPointerX = 0;
  int savedPointerY = 0;
  std::array<int, rules::KIND_COUNT> kindMarks{};
  DWORD turnStartTime = 0;
  int thinkTime = 0;
  DWORD computerTimer = 0;
  CEffectiveTilePanel* effectivePanel = nullptr;
  // The online mode's decision countdown, null in the other modes.
  CTaskRef<CCountdownPanel> countdown;
  int effectiveSlot = -1;
  std::array<HandSlot, kMaxTiles> slots_{};
  std::array<CHandTileSprite*, kMaxTiles> sprites_{};
  platform::IClock* clock_;
};

}  // namespace app
