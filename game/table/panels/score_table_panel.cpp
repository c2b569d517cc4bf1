/*
 * Builds the score-table page of a won hand as child tasks. The panel adds a tile box per meld, or
 * one box for a special shape, then a row of fu panels and two text labels for the table case and
 * the payment. OnDraw paints a faded page with rectangles marking the hand's han column and fu
 * row, or its limit row. The han and fu used for the marks are adjusted for seven pairs before
 * drawing.
 */
#include "game/table/panels/score_table_panel.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/widgets/faded_panel.h"
#include "game/table/panels/explanation_label.h"
#include "game/table/panels/fu_panel.h"
#include "game/table/panels/text_box_panel.h"

namespace app {
namespace {

constexpr int kTextLayer = 530;
constexpr int kBoxTop = 90;
constexpr int kBoxLeft = 75;
constexpr int kFuRowTop = 218;

// The argument is in hundreds; 77 gives "7700点".
std::string Points(int hundreds) { return std::to_string(hundreds * 100) + "点"; }

// A face-down tile (255) goes last, the others by kind.
std::vector<rules::TileId> SortedHand(const std::vector<rules::TileId>& tiles) {
  std::vector<rules::TileId> sorted = tiles;
  // The stable sort keeps tiles of the same kind in their given order.
  std::stable_sort(sorted.begin(), sorted.end(), [](rules::TileId a, rules::TileId b) {
    const int ka = a == rules::NO_TILE ? 256 : rules::KindOf(a);
    const int kb = b == rules::NO_TILE ? 256 : rules::KindOf(b);
    return ka < kb;
  });
  return sorted;
}

}  // namespace

std::vector<ScoreTableMark> ScoreTableMarks(int han, int fu, int limit_row) {
  if (han <= 4) {
    // Column x steps 70 per han from 145, so 3 han marks x 285. The fu row rounds up to tens: 25
    // or 30 fu both give ((fu+9)/10+15)*24 = 432.
    return {{(han - 1) * 70 + 145, 382, 64, 264, 0x60800000, 514},
            {72, ((fu + 9) / 10 + 15) * 24, 356, 20, 0x60008000, 512}};
  }
  // Above 4 han only a limit row is marked, 24 pixels per row from 408.
  return {{468, limit_row * 24 + 408, 240, 20, 0x60008000, 512}};
}

// By this code 5 han or less gives 0, 6-7 gives 1, 8-10 gives 2, 11-12 gives 3 and 13 or more
// gives 4. A yakuman gives 6 whatever its han.
int ScoreTableLimitRow(const rules::CHandResult& result) {
  if (result.i_ykm) return 6;
  if (result.han >= 13) return 4;
  if (result.han >= 11) return 3;
  if (result.han >= 8) return 2;
  if (result.han >= 6) return 1;
  return 0;
}

std::string ScorePaymentText(const rules::CHandResult& result) {
  std::string text = Points(rules::GetTotalPayment(result.scalias, result.i_tsm, result.i_oya));
  if (!result.i_tsm) return text;
  // For a tsumo the total is followed by what each payer owes, both taken from GetPayment with the
  // dealer and non-dealer flags.
  if (result.i_oya) return text + "（" + Points(rules::GetPayment(result.scalias, 1, 1)) + "オール）";
  return text + "（親" + Points(rules::GetPayment(result.scalias, 1, 1)) + " 子" +
         Points(rules::GetPayment(result.scalias, 1, 0)) + "）";
}

CScoreTablePanel::CScoreTablePanel(const rules::CHandResult& result)
    : han_(result.han), fu_(result.fu), limit_row_(ScoreTableLimitRow(result)) {
  if (result.sp_type == rules::SHAPE_SEVEN_PAIRS || result.sp_type == rules::SHAPE_THIRTEEN_ORPHANS) {
    // Seven pairs stand in the table at 50 fu with one han less.
    if (han_ <= 4) {
      fu_ = 50;
      han_ -= 1;
    }
    const bool pairs = result.sp_type == rules::SHAPE_SEVEN_PAIRS;
    AttachTask(new CTextBoxPanel(kBoxLeft, kBoxTop, SortedHand(result.c_pai), pairs ? "七対子" : "国士無双",
                                 pairs ? "100符" : ""),
               this);
  } else {
    AddNormalHand(result);
  }
  // The table index is 0 for dealer ron, 1 for non-dealer ron, 2 for dealer tsumo and 3 for
  // non-dealer tsumo. It picks the SCORE_TABLE parameter string.
  const int table = (result.i_oya ? 0 : 1) + (result.i_tsm ? 2 : 0);
  AddExplanationLabel(*this, GetParamStringAt("SCORE_TABLE", table), 79, 360, 20, kTextLayer, 24);
  AddExplanationLabel(*this, ScorePaymentText(result), 199, 656, 36, kTextLayer, 24);
}

void CScoreTablePanel::AddNormalHand(const rules::CHandResult& result) {
  for (int i = 0; i < rules::CHandResult::kMeldCount; ++i) {
    AttachTask(new CTextBoxPanel(kBoxLeft + 138 * i, kBoxTop, result.mentsu[i]), this);
  }
  AttachTask(new CFuPanel(75, kFuRowTop, FU_BASE, 0, false), this);
  int x = 203;
  const bool pinfu = result.yaku.test(rules::YAKU_PINFU);
  // A tsumo counts as tsumo fu unless it is pinfu. Otherwise the concealed-ron item is used when
  // i_mzr is set; with neither, no win item is shown.
  const int win_item = result.i_tsm && !pinfu ? FU_TSUMO : result.i_mzr ? FU_CONCEALED_RON : -1;
  if (win_item >= 0) {
    AttachTask(new CFuPanel(x, kFuRowTop, win_item, 0, false), this);
    // The fu panels pack left: base at 75, an optional win item at 203, then the wait item, then
    // the total, each moving x along.
    x = 331;
  }
  int wait_item = -1;
  switch (result.machi) {
    case rules::WAIT_SINGLE: wait_item = FU_SINGLE_WAIT; break;
    case rules::WAIT_CLOSED: wait_item = FU_CLOSED_WAIT; break;
    case rules::WAIT_EDGE: wait_item = FU_EDGE_WAIT; break;
    default: break;
  }
  if (wait_item >= 0) {
    AttachTask(new CFuPanel(x, kFuRowTop, wait_item, 0, false), this);
    x += 144;
  }
  // The total shows the hand's own fu, not the adjusted fu_, with the i_kui flag.
  AttachTask(new CFuPanel(x, kFuRowTop, FU_TOTAL, result.fu, result.i_kui != 0), this);
}

void CScoreTablePanel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  DrawFadedPanel(renderer, 48, 48, 672, 672, 0xC0000000, 500);
  // The marks use z 512 and 514, above the page's 500.
  for (const ScoreTableMark& mark : ScoreTableMarks(han_, fu_, limit_row_)) {
    renderer.AddRect(mark.x, mark.y, mark.width, mark.height, mark.colour, table::RECT_BOX, mark.z);
  }
}

}  // namespace app
