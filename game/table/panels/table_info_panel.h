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
  void EnableTurnTimer(bool on) { turnTimerOn = on; }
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

  int blink = 0;
  bool overlayShown;
  bool rolling = false;
  bool platesShown = false;
  bool scoreChangesShown = false;
  bool alternateTexts = false;
  bool roundTextShown = false;
  bool turnShown = false;
  bool turnTimerOn = false;
  bool thinkingShown = false;
  bool turnTimerExpired = false;
  bool keyHelpShown = false;
  int phase = 0;
  int die1 = 1;
  int die2 = 6;
  int centreIndex = 1;
  int centreVariant = 0;
  int hoverSeat = -1;
  DWORD turnStart = 0;
  std::array<ScreenPoint, 2> miniDice{};
  std::array<ScreenPoint, 4> thrownDie1{};
  std::array<ScreenPoint, 4> thrownDie2{};
  int turnSeat = 0;
  ScreenPoint turnEdge{};
  ScreenPoint thinking{};
  CTextFastPlane roundText;
  CTextFastPlane keyHelpText;
  int keyHelpLayerToggle = 0;
  // Filled by the plate builder; drawn while platesShown.
  std::array<SeatPlate, 4> plates;
  // Filled by the score-change builder; drawn while scoreChangesShown.
  std::array<CTextFastPlane, 4> scoreTexts;
  std::array<CTextFastPlane, 4> pressedScoreTexts;
  std::array<ScreenPoint, 4> scoreTextPos{};
  std::array<int, 4> scoreLayer{};
  std::array<ScreenPoint, 4> readyMarkPos{};
  std::array<ScreenPoint, 4> resultMarkPos{};
  // "×N" for the model's sticks from ten on, rendered when their count
  // changes; below ten it is left as it was.
  CTextFastPlane stickCountText;
  std::array<CSpeechSlot*, 4> speechSlots{};

 private:
  void PaintBackground();
  void FollowDice();
  void ReadPointer();
  void DrawCentre();
  void DrawTurnIndicator();
  void ShowRemainingDrawsHelp();
  void FollowStickCount();

  const TableInfoModel& model_;
  platform::IClock* clock_;
  // The stick count that stickCountText was rendered for.
  int stickTextCount_ = 0;
};

}  // namespace app
