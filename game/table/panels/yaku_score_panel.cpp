/*
 * Builds a won hand's score panel step by step. OnMove waits between steps, and each step adds one
 * yaku line, or one character of a yakuman name, from yakuQueue. The step after the queue empties
 * runs ShowScore, which fills the score, total and limit planes and sets done. OnDraw layers these
 * planes over a faded panel, adding the score box once points are positive and the total box once
 * total is.
 */
#include "game/table/panels/yaku_score_panel.h"

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/widgets/faded_panel.h"
#include "game/widgets/frame_box.h"
#include "game/widgets/label.h"
#include "game/widgets/widget_text.h"
#include "game/rules/score_class.h"
#include "game/rules/yaku.h"
#include "game/table/panels/panel_sound.h"
#include "game/table/panels/panel_text.h"
#include "game/table/panels/score_text.h"
#include "game/table/panels/tile_sprite.h"

namespace app {
namespace {

constexpr int kDepositPoints = 1000;
// Thirteen han per yakuman: ShowScore divides the han total by this to pick the name, so 26 han
// picks entry 2 of YAKUMAN_NAME.
constexpr int kYakumanHan = 13;

PanelTextStyle ScoreStyle(int size) { return PanelTextStyle{size, 0xFFFFFF, 0, 1, 1, kFaceMincho}; }

}  // namespace

std::deque<int> CYakuScorePanel::YakuOrder(const rules::YakuSet& yaku) {
  std::deque<int> order;
  for (int id = rules::YAKU_NAGASHI_MANGAN; id < rules::kYakuCount; ++id) {
    if (yaku.test(static_cast<size_t>(id))) order.push_back(id);
  }
  for (int id : {rules::YAKU_DORA, rules::YAKU_AKA_DORA, rules::YAKU_URA_DORA}) {
    if (yaku.test(static_cast<size_t>(id))) order.push_back(id);
  }
  return order;
}

// When result.i_chi is zero the fu are rounded up to a multiple of ten, so 32 shows as 40 and 40
// stays 40; otherwise they show as they stand.
CYakuScorePanel::CYakuScorePanel(const rules::CHandResult& result, const rules::CPuzzleWall* wall)
    : fuShown(result.i_chi != 0 ? result.fu : (result.fu + 9) / 10 * 10),
      yakuQueue(YakuOrder(result.yaku)),
      result(result),
      listPlane(nullptr),
      scorePlane(nullptr),
      totalPlane(nullptr),
      limitPlane(nullptr) {
  const rules::CReferee& referee = GetGlobalTable().referee;
  honba = referee.gp_lren;
  deposit = (referee.gp_rbs + referee.gp_rbn) * kDepositPoints;
  // The thirteen-sided and pure nine gates waits show no indicators.
  if (!result.yaku.test(rules::YAKU_PURE_NINE_GATES) && !result.yaku.test(rules::YAKU_THIRTEEN_ORPHANS_13_WAIT)) {
    AddIndicators(wall);
  }
}

void CYakuScorePanel::AddIndicators(const rules::CPuzzleWall* wall) {
  // A null wall counts as no indicators turned up, so every tile added below is NO_TILE.
  const int shown = wall != nullptr ? wall->IndicatorsShown() : 0;
  constexpr std::uint32_t kLabelFill = 0xD0000000;
  AttachTask(new CLabel("ドラ表示", POINT{388, 162}, 0, 800, 20, 0, false, false, FACE_MINCHO, kLabelFill), this);
  AttachTask(new CLabel("      裏", POINT{388, 202}, 0, 800, 20, 0, false, false, FACE_MINCHO, kLabelFill), this);
  int x = 472;
  int y = 152;
  // Five columns 30 pixels apart, from x 472 to 592, with the ura-dora row 40 pixels below; ura
  // tiles are filled only when result.i_rch is non-zero.
  for (int i = 0; i < kIndicatorPairs; ++i) {
    rules::TileId dora = rules::NO_TILE;
    rules::TileId ura = rules::NO_TILE;
    if (i < shown) {
      dora = wall->DoraIndicator(i);
      if (result.i_rch != 0) ura = wall->UraIndicator(i);
    }
    // The dora indicators form the upper row, the ura-dora the lower.
    AttachTask(new CTileSprite(dora, x, y), this);
    AttachTask(new CTileSprite(ura, x, y + 40), this);
    x += 30;
  }
}

void CYakuScorePanel::OnMove() {
  if (done) return;
  // The countdown starts at kStepFrames, so ten idle frames come before each step: one step every
  // eleven frames.
  if (delay > 0) {
    --delay;
    return;
  }
  if (ShowNextLine()) {
    ShowScore();
    return;
  }
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Play(kLineSound);
  ++steps;
  delay = kStepFrames;
}

bool CYakuScorePanel::ShowNextLine() {
  if (yakuQueue.empty()) return true;
  const int id = yakuQueue.front();
  int value;
  switch (id) {
    case rules::YAKU_DORA: value = result.dora; break;
    case rules::YAKU_AKA_DORA: value = result.aka; break;
    case rules::YAKU_URA_DORA: value = result.ura; break;
    default: value = rules::YakuHan(id, result.i_mzn); break;
  }
  const std::string name = rules::YakuName(id);
  // A yakuman line adds its han only when the name is complete. The step that appends the last
  // character also ends the line and pops it, so a four-character name takes four steps.
  if (result.i_ykm != 0) {
    // A yakuman name appears one whole character per step.
    if (charPos < name.size()) {
      const int length = ShiftJisCharLength(name, charPos);
      listText.append(name, charPos, static_cast<size_t>(length));
      charPos += static_cast<size_t>(length);
    }
    if (charPos >= name.size()) {
      listText += "\n";
      hanTotal += value;
      charPos = 0;
      yakuQueue.pop_front();
    }
  } else {
    listText += YakuLine(name, value);
    hanTotal += value;
    yakuQueue.pop_front();
    RenderPanelText(scorePlane, ScoreStyle(36), RunningTotalLine(hanTotal));
  }
  RenderPanelText(listPlane, ScoreStyle(result.i_ykm != 0 ? 48 : 32), listText);
  return false;
}

void CYakuScorePanel::ShowScore() {
  const bool yakuman = result.i_ykm != 0;
  points = rules::GetTotalPayment(result.scalias, result.i_tsm, result.i_oya) * 100;
  scoreText = yakuman ? GetParamStringAt("YAKUMAN_NAME", hanTotal / kYakumanHan) + "\n" : FuHanLine(fuShown, hanTotal);
  scoreText += ScoreLinesText({points, honba, deposit});
  RenderPanelText(scorePlane, ScoreStyle(36), scoreText);
  // The total adds 300 points per honba to the payment: 8000 with 2 honba gives 8600.
  total = points + honba * 300;
  RenderPanelText(totalPlane, ScoreStyle(48), std::to_string(total) + "点");
  done = true;
  const LimitClass limit = LimitOf(points, result.i_oya != 0, result.han, yakuman);
  limitIndex = limit.index;
  RenderPanelText(limitPlane, ScoreStyle(48), GetParamStringAt("MANGAN_NAME", limit.index));
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Play(limit.sound);
  // done is already set, so OnMove runs no further step; raising steps still lifts the list and
  // score planes one layer in OnDraw.
  ++steps;
  delay = kStepFrames;
}

void CYakuScorePanel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  DrawFadedPanel(renderer, 128, 128, 512, 512, 0xC0000000, 500);
  renderer.AddRotatedPlane(&listPlane, 160, 160, 0, 501 + steps, table::PLANE_NORMAL);
  if (points > 0) DrawFrameBox(renderer, 384, 240, 240, 240, 0x40101010, 0xFF808080, table::RECT_BLEND, 501);
  renderer.AddRotatedPlane(&scorePlane, 400, 256, 0, 503 + steps, table::PLANE_NORMAL);
  if (total <= 0) return;
  renderer.AddRect(384, 540, 240, 80, 0x4000FF00, table::RECT_BOX, 501);
  renderer.AddRotatedPlane(&limitPlane, 406, 490, 0, 502, table::PLANE_NORMAL);
  int w = 0;
  int h = 0;
  // A total plane whose size cannot be read is not drawn. Otherwise it is centred in the 240 by 80
  // box, so a total 120 pixels wide lands at x 444.
  if (totalPlane.GetSize(&w, &h) != 0) return;
  renderer.AddRotatedPlane(&totalPlane, 384 + (240 - w) / 2, 540 + (80 - h) / 2, 0, 503, table::PLANE_NORMAL);
}

}  // namespace app
