// CTableInfoPanel: the head-up display of the game screen. It paints the
// table and the side panel into the renderer's background once; then every
// frame it shows the centre plate with the wind overlay turned to the
// dealer, the two dice, the honba sticks, the first-dealer marker, the round
// text, the key help on the side panel and the seats' speech balloons, and
// where a table with live players needs them the player plates, the turn
// indicator, per-seat marks and score-change texts. What the game decides
// (dice, dealers, sticks, marks) it reads from its owner's TableInfoModel.
#pragma once

#include <array>
#include <string>

#include "game/frame/task.h"
#include "game/table/panels/seat_geometry.h"
#include "game/table/panels/seat_plate.h"
#include "game/table/panels/table_info_model.h"
#include "game/table/panels/speech_balloon.h"
#include "platform/clock.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace rules {
class CTable;
}

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

// Set by the online table to show the count of draws left in the key help;
// nothing in the practice game sets it.
inline bool RemainingDrawsHelpFlag = false;

class CTableInfoPanel : public CTask {
 public:
  static constexpr int kTurnTimerMilliseconds = 5000;
  // Where the key help's top-left corner lies on the side panel.
  static constexpr ScreenPoint kKeyHelpPoint = {788, 42};

  // The owner's model is read every frame and must outlive the panel.
  // Paints the background and makes a speech slot per seat. The resting
  // dice are placed by the parameters DICEMINI0X .. DICEMINI1Y.
  CTableInfoPanel(const TableInfoModel& model, bool overlayShown);
  // A table whose dice stay at rest, 1 and 6, its dealer at seat 0, with
  // no first dealer, sticks or marks.
  explicit CTableInfoPanel(bool overlayShown);

  void OnMove() override;
  void OnPreDraw() override;

  // "東一局\n０本場" from the table model's round wind, hand and honba.
  void ShowRound();
  void SetTurn(bool show, int seat);
  // The marks of a table with live players: nothing in the practice and
  // examination game calls these two, kept as that table's interface.
  void ShowThinking(bool show);
  void EnableTurnTimer(bool on) { turnTimerOn_ = on; }
  // Shows `text` as the key help, or hides it (the text stays).
  void ShowKeyHelp(bool show, const std::string& text);
  // The key help of the hand's selection modes: 0 up and down, 1 left and
  // right, 2 confirm only; any other mode shows an empty help.
  void ShowKeyHelpForMode(int mode);
  // Hides the turn indicator and shows the help of the pause between hands;
  // the owner marks the hand's result in its model. Nothing in the
  // practice and examination game calls it.
  void ShowNextHandHelp();
  // Line 9 (nine terminals) in the large style at the table's edge, other
  // lines a little nearer the centre; a seat without a slot shows nothing.
  void ShowSeatSpeech(int seat, int line, int style);
  // The centre plate's picture as drawn this frame: index, variant, and the
  // variant of the overlay, which turns with the dealer.
  struct CentreLook {
    int index;
    int variant;
    int overlayVariant;
    bool operator==(const CentreLook&) const = default;
  };
  CentreLook ShownCentre() const;
  // The first-dealer marker's picture: the round wind, held to the winds
  // that the game plays.
  int MarkerPictureIndex() const;
  // Where the first-dealer marker is drawn, in front of the model's first
  // dealer.
  ScreenPoint MarkerPoint() const;
  // What the panel shows of the game.
  const TableInfoModel& Model() const { return model_; }
  // The seat whose plate lies under (x, y), -1 none: the plates lie along
  // the table's edges; the edge pixels and the middle lines belong to none.
  static int PlateSeatAt(int x, int y);
  // The clock of the turn timer (the system's by default).
  void SetClock(platform::IClock& clock) { clock_ = &clock; }

  // ---- What the panel shows ----
  bool KeyHelpShown() const { return keyHelpShown_; }
  const std::string& KeyHelpText() const { return keyHelpText_.font.text; }
  // The key help's layer: it changes each time the help is set, so that
  // the renderer adds its sprite anew.
  int KeyHelpLayer() const { return kKeyHelpLayer + keyHelpLayerToggle_; }
  bool RoundTextShown() const { return roundTextShown_; }
  const CTextFastPlane& RoundText() const { return roundText_; }
  // The faces the two dice show this frame, and whether they tumble.
  std::array<int, 2> ShownDice() const { return {die1_, die2_}; }
  bool DiceRolling() const { return rolling_; }
  bool TurnTimerExpired() const { return turnTimerExpired_; }
  // Where a seat's marks are drawn, and the thrown dice when the seat deals.
  ScreenPoint ReadyMarkPoint(int seat) const { return readyMarkPos_.at(WrapSeat(seat)); }
  ScreenPoint ResultMarkPoint(int seat) const { return resultMarkPos_.at(WrapSeat(seat)); }
  std::array<ScreenPoint, 2> ThrownDicePoints(int seat) const {
    return {thrownDie1_.at(WrapSeat(seat)), thrownDie2_.at(WrapSeat(seat))};
  }
  // "×N" for the model's sticks from ten on, rendered when their count
  // changes; below ten it is left as it was.
  const CTextFastPlane& StickCountText() const { return stickCountText_; }
  // The seat's speech slot, null for a seat that is none.
  CSpeechSlot* SpeechSlot(int seat) const;
  // The player plates: filled by BuildPlates and RefreshLevelText, drawn
  // once BuildPlates has shown them.
  bool PlatesShown() const { return platesShown_; }
  const SeatPlate& Plate(int seat) const { return plates_.at(WrapSeat(seat)); }
  // The texts over a seat's score: drawn once ShowScoreChanges has filled
  // them, the pressed one while the view key or the score button is held.
  struct ScoreChangeText {
    CTextFastPlane shown;
    CTextFastPlane pressed;
    ScreenPoint point{};
    int layer = 0;
  };
  bool ScoreChangesShown() const { return scoreChangesShown_; }
  const ScoreChangeText& ScoreChange(int seat) const { return scoreChanges_.at(WrapSeat(seat)); }

 private:
  void PaintBackground();
  void FollowDice();
  void ReadPointer();
  void DrawCentre();
  void DrawTurnIndicator();
  void ShowRemainingDrawsHelp();
  void FollowStickCount();

  // The builders of the plates and of the score texts fill them.
  friend void BuildPlates(CTableInfoPanel& panel, const rules::CTable& table);
  friend void RefreshLevelText(CTableInfoPanel& panel, const rules::CTable& table, int position);
  friend void ShowScoreChanges(CTableInfoPanel& panel, const std::array<int, 4>& scores);

  static constexpr int kKeyHelpLayer = 15;

  int blink_ = 0;
  bool overlayShown_;
  bool rolling_ = false;
  bool platesShown_ = false;
  bool scoreChangesShown_ = false;
  bool alternateTexts_ = false;
  bool roundTextShown_ = false;
  bool turnShown_ = false;
  bool turnTimerOn_ = false;
  bool thinkingShown_ = false;
  bool turnTimerExpired_ = false;
  bool keyHelpShown_ = false;
  int phase_ = 0;
  int die1_ = 1;
  int die2_ = 6;
  int centreIndex_ = 1;
  int centreVariant_ = 0;
  DWORD turnStart_ = 0;
  std::array<ScreenPoint, 2> miniDice_{};
  std::array<ScreenPoint, 4> thrownDie1_{};
  std::array<ScreenPoint, 4> thrownDie2_{};
  int turnSeat_ = 0;
  ScreenPoint thinking_{};
  CTextFastPlane roundText_;
  CTextFastPlane keyHelpText_;
  int keyHelpLayerToggle_ = 0;
  std::array<SeatPlate, 4> plates_;
  std::array<ScoreChangeText, 4> scoreChanges_;
  std::array<ScreenPoint, 4> readyMarkPos_{};
  std::array<ScreenPoint, 4> resultMarkPos_{};
  CTextFastPlane stickCountText_;
  std::array<CSpeechSlot*, 4> speechSlots_{};

  const TableInfoModel& model_;
  platform::IClock* clock_;
  // The stick count that stickCountText_ was rendered for.
  int stickTextCount_ = 0;
};

}  // namespace app
