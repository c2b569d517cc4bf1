/*
 * Draws the table's head-up display over the painted background. OnMove follows the model's dice,
 * reads the pointer and the D key for the score-change texts, steps the blink counter and checks
 * the turn timer; OnPreDraw refreshes the remaining-draws help and the stick count text, then
 * queues every sprite: centre plate, dice, sticks, first-dealer marker, seat plates, score
 * changes, round text, turn box, marks and key help. What SetTurn, ShowThinking and ShowKeyHelp
 * set stays until their next call, and each seat's speech slot is a child task made in the
 * constructor.
 */
#include "game/table/panels/table_info_panel.h"

#include <algorithm>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/widgets/frame_box.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/panel_text.h"
#include "game/render/sprite_record.h"

namespace app {
namespace {

using tamskGameSDK3rd::Draw::CFastPlane;

constexpr int kTableSheet = 4;
constexpr int kSidePanelSheet = 30;
constexpr int kMarkerSheet = 21;
constexpr int kCentreSheet = 22;
constexpr int kOverlaySheet = 23;
constexpr int kRestingDiceSheet = 24;
constexpr int kThrownDiceSheet = 25;
constexpr int kStickSheet = 26;
constexpr int kReadySheet = 38;
constexpr int kResultMarkSheet = 39;
constexpr int kThinkingSheet = 40;
// The centre plate's pictures: 0 with the dice thrown, 1 plain, 2 lit
// towards a seat (variant).
constexpr int kCentreLit = 2;
constexpr ScreenPoint kCentreCorner = {304, 304};
constexpr ScreenPoint kRoundTextPoint = {354, 359};
// blink_ runs 0..29; anything that blinks shows in frames 15..29 and hides in 0..14.
constexpr int kBlinkFrames = 30;
constexpr int kKeyDik_D = 0x20;
// Seat-0 offsets from the table centre.
constexpr ScreenPoint kMarkerOffset = {268, 364};
constexpr ScreenPoint kThinkingOffset = {259, 346};
constexpr ScreenPoint kReadyMarkOffset = {-344, 346};
constexpr ScreenPoint kResultMarkOffset = {8, 352};
constexpr ScreenPoint kNameOffset = {-224, 352};
constexpr int kTurnBoxWidth = 232;
// From this many honba sticks one stick and the number stand for them.
constexpr int kStickCountShown = 10;
// The round text and the stick count on the centre plate.
const PanelTextStyle kCentreTextStyle = {20, kTextWhite, 0, 0, 0, kFaceGothic, 0, 30};

constexpr char kRemainingDrawsPrefix[] = "残り自摸牌";

const char* const kKeyHelpTexts[] = {
    "↑・↓キーで選択\nEnterキーで決定\n\nマウスクリックで選択",
    "←・→キーで選択\nEnterキーで決定\n\nマウスクリックで選択",
    "Enterキーで決定\n\nマウスクリックで選択",
};

// Takes the offset as one point for the panel's offset constants.
ScreenPoint SeatPoint(int seat, ScreenPoint offset) { return app::SeatPoint(seat, offset.x, offset.y); }

int Angle(int seat) { return WrapSeat(seat) * kQuarterTurn; }

// "東一局\n０本場": round wind, hand number within it and honba count.
std::string RoundTextOf(const rules::CReferee& referee) {
  static constexpr const char* kWinds[] = {"東", "南", "西", "北"};
  static constexpr const char* kHands[] = {"一", "二", "三", "四"};
  // Wrapping keeps the index in 0..3 and inside the arrays: gp_lbak 1 and gp_loya 0 give "南一局".
  std::string text = kWinds[WrapSeat(referee.gp_lbak)];
  text += kHands[WrapSeat(referee.gp_loya)];
  text += "局\n";
  text += FullWidthNumber(referee.gp_lren);
  text += "本場";
  return text;
}

// The model of a table whose owner throws no dice.
const TableInfoModel& RestingTable() {
  // A default model: dice at rest showing 1 and 6, no dealer marker, no sticks and no marks.
  static const TableInfoModel resting;
  return resting;
}

}  // namespace

CTableInfoPanel::CTableInfoPanel(const TableInfoModel& model, bool overlayShown)
    : overlayShown_(overlayShown), model_(model), clock_(&platform::SystemClock()) {
  // The table picture and side panel are painted into the background once, at construction.
  PaintBackground();
  const auto param = [](const char* key) { return GetParamInt(key); };
  miniDice_ = {{{param("DICEMINI0X"), param("DICEMINI0Y")}, {param("DICEMINI1X"), param("DICEMINI1Y")}}};
  die1_ = model_.dice[0];
  die2_ = model_.dice[1];
  // The thrown dice lie 32 pixels either side of the centre, across the
  // dealer's direction.
  static constexpr ScreenPoint kThrowDirection[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  for (int seat = 0; seat < 4; ++seat) {
    const ScreenPoint d = kThrowDirection[seat];
    // For seat 0, direction (-1, 0) puts the first die at (352, 384) and the second at (416, 384),
    // 32 pixels either side of the centre 384.
    thrownDie1_[seat] = {(d.x + 12) * 32, (d.y + 12) * 32};
    thrownDie2_[seat] = {(12 - d.x) * 32, (12 - d.y) * 32};
    readyMarkPos_[seat] = SeatPoint(seat, kReadyMarkOffset);
    resultMarkPos_[seat] = SeatPoint(seat, kResultMarkOffset);
    speechSlots_[seat] = new CSpeechSlot(seat);
    AttachTask(speechSlots_[seat], this);
  }
}

CTableInfoPanel::CTableInfoPanel(bool overlayShown) : CTableInfoPanel(RestingTable(), overlayShown) {}

void CTableInfoPanel::PaintBackground() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  // The table picture goes at x 0 and the side panel just right of it at x 768.
  for (const auto& [sheet, x] : {std::pair{kTableSheet, 0}, std::pair{kSidePanelSheet, kTableSize}}) {
    CFastPlane* picture = frame->GetImageStore().Get(sheet, 0);
    int width = 0;
    int height = 0;
    // A missing picture, or one whose size query returns nonzero, is left out; fullRedraw still
    // forces the whole screen to repaint.
    if (picture != nullptr && picture->GetSize(&width, &height) == 0) {
      renderer.backgroundPlane.BltPlane(picture, x, 0);
    }
  }
  renderer.fullRedraw = true;
}

void CTableInfoPanel::ShowRound() {
  roundTextShown_ = true;
  RenderPanelText(roundText_, kCentreTextStyle, RoundTextOf(GetGlobalTable().referee));
}

void CTableInfoPanel::SetTurn(bool show, int seat) {
  turnTimerOn_ = true;
  thinkingShown_ = false;
  // Every call restarts the turn timer and hides the thinking mark, even one that hides the turn.
  turnStart_ = clock_->GetTime();
  if (!show) {
    // Hidden turn: the plain centre picture, no lit direction.
    centreIndex_ = 1;
    centreVariant_ = 0;
    turnShown_ = false;
    return;
  }
  turnShown_ = true;
  turnSeat_ = WrapSeat(seat);
  thinking_ = SeatPoint(turnSeat_, kThinkingOffset);
  // While the dice are thrown (phase 1), the centre keeps its dice picture and only the turn seat
  // changes.
  if (phase_ != 1) {
    // The centre lights towards the seat in turn.
    centreIndex_ = kCentreLit;
    centreVariant_ = turnSeat_;
  }
}

void CTableInfoPanel::ShowThinking(bool show) {
  // Restarting the blink at 0 makes a newly shown thinking mark begin in its hidden half.
  blink_ = 0;
  thinkingShown_ = show;
}

void CTableInfoPanel::ShowKeyHelp(bool show, const std::string& text) {
  keyHelpShown_ = show;
  if (!show) return;
  // Flipped for each new text, as the plate's layerBase is, before the text is rendered again.
  keyHelpLayerToggle_ ^= 1;
  RenderPanelText(keyHelpText_, {24, kTextWhite, 0, 0, 0, kFacePGothic, 0, 28}, text);
}

void CTableInfoPanel::ShowKeyHelpForMode(int mode) {
  const bool known = mode >= 0 && mode < static_cast<int>(std::size(kKeyHelpTexts));
  // An unknown mode still shows the help, with an empty text.
  ShowKeyHelp(true, known ? kKeyHelpTexts[mode] : "");
}

void CTableInfoPanel::ShowNextHandHelp() {
  // Hides the turn box and resets its timer before the next-hand help replaces the key help.
  SetTurn(false, 0);
  ShowKeyHelp(true, "↑・↓キーで切替\nEnterキーで次へ\n全員が次へを押すと\n次の局へ進みます");
}

// Null for any value that rules::IsSeat rejects, so callers must check.
CSpeechSlot* CTableInfoPanel::SpeechSlot(int seat) const { return rules::IsSeat(seat) ? speechSlots_[seat] : nullptr; }

void CTableInfoPanel::ShowSeatSpeech(int seat, int line, int style) {
  if (!rules::IsSeat(seat) || speechSlots_[seat] == nullptr) return;
  constexpr int kWinLine = 9;
  if (line == kWinLine) {
    ShowSpeechBalloon(*speechSlots_[seat], 2, kWinLine, 90, 0);
  } else {
    ShowSpeechBalloon(*speechSlots_[seat], style, line, 75, 56);
  }
}

void CTableInfoPanel::FollowDice() {
  const int ownerPhase = model_.dicePhase;
  const bool ownerRolling = model_.diceRolling;
  const auto copyOwnerDice = [this] {
    die1_ = model_.dice[0];
    die2_ = model_.dice[1];
  };
  // A phase change copies the owner's dice and picks the centre picture: 0 while thrown, 1
  // otherwise.
  if (ownerPhase != phase_) {
    phase_ = ownerPhase;
    copyOwnerDice();
    centreIndex_ = phase_ == 1 ? 0 : 1;
    if (phase_ == 1) centreVariant_ = 0;
  }
  if (phase_ != 1) return;
  if (!rolling_) {
    // The first frame the owner reports rolling is only latched; tumbling starts on the next
    // frame.
    rolling_ = ownerRolling;
    return;
  }
  if (ownerRolling) {
    rules::CRuntimeRandom& random = rules::ApplicationRandom();
    // Next() % 6 + 1 gives a face 1..6 for each die, every frame while the owner keeps rolling.
    die1_ = random.Next() % 6 + 1;
    die2_ = random.Next() % 6 + 1;
  } else {
    // When the owner stops, the panel shows the owner's final values and stops tumbling.
    copyOwnerDice();
    rolling_ = false;
  }
}

void CTableInfoPanel::ReadPointer() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  int x = 0;
  int y = 0;
  frame->GetMouseInput().GetXY(x, y);
  if (scoreChangesShown_) {
    // While score changes show, the alternate texts come up whenever D is held, or the left button
    // is held over the area x 473..591, y 728..767.
    alternateTexts_ = frame->GetKeyInput().IsPress(kKeyDik_D);
    if (x > 472 && x < 592 && y > 727 && y < 768) {
      frame->NotePointerOverButton();
      alternateTexts_ = alternateTexts_ || frame->GetMouseInput().IsLButton();
    }
  }
}

// Each seat owns a strip 40 pixels deep along its table edge: seat 0 the bottom left half, seat 1
// the right edge's lower half, seat 2 the top right half, seat 3 the left edge's upper half. The
// strips do not overlap, so e.g. (100, 740) gives 0, and points outside every strip give -1.
int CTableInfoPanel::PlateSeatAt(int x, int y) {
  const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
  // Later tests win.
  int seat = -1;
  if (within(y, 728, 767) && within(x, 1, 383)) seat = 0;
  if (within(x, 728, 767) && within(y, 385, 767)) seat = 1;
  if (within(y, 1, 40) && within(x, 385, 767)) seat = 2;
  if (within(x, 1, 40) && within(y, 1, 383)) seat = 3;
  return seat;
}

void CTableInfoPanel::OnMove() {
  FollowDice();
  ReadPointer();
  blink_ = (blink_ + 1) % kBlinkFrames;
  // Expired once more than kTurnTimerMilliseconds have passed since the last SetTurn; the flag
  // drives the centre's blinking.
  turnTimerExpired_ = turnTimerOn_ && clock_->GetTime() - turnStart_ > static_cast<DWORD>(kTurnTimerMilliseconds);
}

CTableInfoPanel::CentreLook CTableInfoPanel::ShownCentre() const {
  // After five seconds of one turn the light blinks.
  if (centreIndex_ == kCentreLit && turnTimerExpired_ && blink_ >= kBlinkFrames / 2) return {1, 0, 0};
  const int dealerSeat = model_.dealerSeat;
  // The overlay is drawn turned to the dealer, so its variant is the turn seat relative to the
  // dealer: turn seat 3 with dealer 1 gives 2.
  const int overlayVariant = centreIndex_ == kCentreLit ? WrapSeat(centreVariant_ - dealerSeat) : centreVariant_;
  return {centreIndex_, centreVariant_, overlayVariant};
}

ScreenPoint CTableInfoPanel::MarkerPoint() const { return SeatPoint(model_.firstDealerSeat, kMarkerOffset); }

int CTableInfoPanel::MarkerPictureIndex() const {
  const rules::CTable& table = GetGlobalTable();
  // The index is clamped into 0 .. rp_bk - 1, so with rp_bk of 1 or less it is always 0.
  return std::clamp(table.referee.roundWind - 27, 0, std::max(table.rp_bk - 1, 0));
}

void CTableInfoPanel::DrawCentre() {
  CGameFrame* frame = GetContext();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  const int dealerSeat = model_.dealerSeat;
  const CentreLook look = ShownCentre();
  renderer.AddRotatedPlane(store.Get(kCentreSheet, look.index, look.variant), kCentreCorner.x, kCentreCorner.y, 0,
                           look.index, table::PLANE_NORMAL);
  if (overlayShown_) {
    renderer.AddImage(store.Get(kOverlaySheet, look.index, look.overlayVariant), kTableCentre.x, kTableCentre.y,
                      Angle(dealerSeat), 2, table::SHADOW_NONE, 0, 0);
  }
  if (phase_ == 1) {
    // The thrown dice lie at the positions for the dealer's seat, turned to it; each layer is its
    // face plus 2, so 3..8.
    renderer.AddImage(store.Get(kThrownDiceSheet, 0, die1_), thrownDie1_[WrapSeat(dealerSeat)].x,
                      thrownDie1_[WrapSeat(dealerSeat)].y, Angle(dealerSeat), die1_ + 2, table::SHADOW_NONE, 0, 0);
    renderer.AddImage(store.Get(kThrownDiceSheet, 1, die2_), thrownDie2_[WrapSeat(dealerSeat)].x,
                      thrownDie2_[WrapSeat(dealerSeat)].y, Angle(dealerSeat), die2_ + 2, table::SHADOW_NONE, 0, 0);
  } else {
    renderer.AddRotatedPlane(store.Get(kRestingDiceSheet, 0, die1_), kCentreCorner.x + miniDice_[0].x,
                             kCentreCorner.y + miniDice_[0].y, 0, die1_ + 2, table::PLANE_NORMAL);
    renderer.AddRotatedPlane(store.Get(kRestingDiceSheet, 1, die2_), kCentreCorner.x + miniDice_[1].x,
                             kCentreCorner.y + miniDice_[1].y, 0, die2_ + 2, table::PLANE_NORMAL);
  }
  const int stickCount = model_.stickCount;
  if (stickCount > 0) {
    // Past nine sticks one stick and the number stand for them.
    const int sticks = stickCount > 9 ? 1 : stickCount;
    if (stickCount > 9) renderer.AddRotatedPlane(&stickCountText_, 319, 428, 0, 4, table::PLANE_NORMAL);
    for (int k = 0; k < sticks; ++k) {
      renderer.AddRotatedPlane(store.Get(kStickSheet, 0), 316, 449 - 5 * k, 0, 4, table::PLANE_NORMAL);
    }
  }
  if (model_.firstDealerSeat >= 0) {
    const ScreenPoint marker = MarkerPoint();
    renderer.AddImage(store.Get(kMarkerSheet, MarkerPictureIndex()), marker.x, marker.y,
                      Angle(model_.firstDealerSeat), 10, table::SHADOW_NONE, 0, 0);
  }
}

void CTableInfoPanel::DrawTurnIndicator() {
  CGameFrame* frame = GetContext();
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  // A box around the seat's name, laid out for seat 0 and turned.
  int nameWidth = 0;
  int nameHeight = 0;
  // The box's height follows the name text's height.
  plates_[turnSeat_].name.GetSize(&nameWidth, &nameHeight);
  const ScreenPoint name = SeatPoint(0, kNameOffset);
  // The corners are laid out for seat 0, 4 pixels left of and above the name and 232 pixels wide,
  // then turned; min and max restore the top-left corner and a positive size after the turn.
  const ScreenPoint a = RotateTablePoint(turnSeat_, {name.x - 4, name.y - 4});
  const ScreenPoint b = RotateTablePoint(turnSeat_, {name.x - 4 + kTurnBoxWidth, name.y + nameHeight});
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int width = std::max(a.x, b.x) - left;
  const int height = std::max(a.y, b.y) - top;
  // An outer box with a translucent fill and grey edge, then a white-edged box one pixel inside
  // it, on the layer above.
  DrawFrameBox(renderer, left, top, width, height, 0x60008000u, 0xFF808080u, table::RECT_BLEND, 2);
  DrawFrameBox(renderer, left + 1, top + 1, width - 2, height - 2, 0, 0xFFFFFFFFu, table::RECT_BLEND, 3);
  // The turn seat's thinking mark blinks; the seats marked in the game data's seat_marks below get
  // a steady one each.
  if (thinkingShown_ && blink_ >= kBlinkFrames / 2) {
    renderer.AddImage(store.Get(kThinkingSheet, 0), thinking_.x, thinking_.y, Angle(turnSeat_), 20, table::SHADOW_NONE, 0,
                      0);
  }
  const std::array<std::uint8_t, 4> thinkingSeats = frame->GetGameData().Get()->seat_marks;
  for (int seat = 0; seat < 4; ++seat) {
    if (thinkingSeats[seat] == 0) continue;
    const ScreenPoint at = SeatPoint(seat, kThinkingOffset);
    renderer.AddImage(store.Get(kThinkingSheet, 0), at.x, at.y, Angle(seat), 20, table::SHADOW_NONE, 0, 0);
  }
}

void CTableInfoPanel::ShowRemainingDrawsHelp() {
  const std::string& shown = keyHelpText_.font.text;
  // The help is taken over only when it is hidden or already shows the remaining draws, so other
  // key help stays.
  if (keyHelpShown_ && !shown.starts_with(kRemainingDrawsPrefix)) return;
  const rules::CTable& table = GetGlobalTable();
  std::string text = "残り自摸牌：" + std::to_string(table.roundInfo.yp_crest) + "牌\n";
  text += table.rp_bk > 1 ? "◎東南戦◎" : "●東風戦●";
  // Re-rendered only when the text has changed.
  if (text != shown) ShowKeyHelp(true, text);
}

void CTableInfoPanel::FollowStickCount() {
  const int count = model_.stickCount;
  // Counts below ten need no text, and an unchanged count keeps the text already rendered.
  if (count < kStickCountShown || count == stickTextCount_) return;
  stickTextCount_ = count;
  RenderPanelText(stickCountText_, kCentreTextStyle, "×" + std::to_string(count));
}

void CTableInfoPanel::OnPreDraw() {
  // The texts are refreshed before any sprite is queued, so this frame draws them.
  if (RemainingDrawsHelpFlag) ShowRemainingDrawsHelp();
  FollowStickCount();
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  DrawCentre();
  if (platesShown_) {
    for (int seat = 0; seat < 4; ++seat) DrawSeatPlate(renderer, store, plates_[seat], seat);
  }
  if (scoreChangesShown_) {
    for (int seat = 0; seat < 4; ++seat) {
      ScoreChangeText& change = scoreChanges_[seat];
      // The pressed texts stand in for the shown ones while alternateTexts_ is set.
      CTextFastPlane& text = alternateTexts_ ? change.pressed : change.shown;
      renderer.AddRotatedPlane(&text, change.point.x, change.point.y, Angle(seat), change.layer + 10,
                               table::PLANE_NORMAL);
    }
  }
  // The round text shows only while the dice are at rest (phase 0).
  if (phase_ == 0 && roundTextShown_) {
    renderer.AddRotatedPlane(&roundText_, kRoundTextPoint.x, kRoundTextPoint.y, 0, 2, table::PLANE_NORMAL);
  }
  if (turnShown_) DrawTurnIndicator();
  if (model_.marksShown) {
    for (int seat = 0; seat < 4; ++seat) {
      if (model_.readyMark[seat]) {
        renderer.AddImage(store.Get(kReadySheet, 0), readyMarkPos_[seat].x, readyMarkPos_[seat].y, Angle(seat), 100,
                          table::SHADOW_NONE, 0, 0);
      }
      // A mark of -1 (MARK_NONE) draws nothing; 0..2 pick the picture.
      if (model_.resultMark[seat] >= 0) {
        renderer.AddImage(store.Get(kResultMarkSheet, model_.resultMark[seat]), resultMarkPos_[seat].x,
                          resultMarkPos_[seat].y, Angle(seat), 100, table::SHADOW_NONE, 0, 0);
      }
    }
  }
  if (keyHelpShown_) {
    renderer.AddRotatedPlane(&keyHelpText_, kKeyHelpPoint.x, kKeyHelpPoint.y, 0, KeyHelpLayer(),
                             table::PLANE_NORMAL);
  }
}

}  // namespace app
