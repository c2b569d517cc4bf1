// Fu, han and score class of a filled hand result.
#include "game/rules/hand_result.h"

#include <algorithm>

namespace rules {

void CHandResult::CalcFu() {
  if (yaku.test(YAKU_SEVEN_PAIRS)) {
    fu = 25;
  } else if (yaku.test(YAKU_THIRTEEN_ORPHANS_13_WAIT) || yaku.test(YAKU_THIRTEEN_ORPHANS) ||
             (i_tsm && yaku.test(YAKU_PINFU))) {
    fu = 20;
  } else {
    fu = (machi == WAIT_TWO_SIDED || machi == WAIT_DOUBLE_PAIR) ? 20 : 22;
    if (i_mzr) fu += 10;
    if (i_tsm) fu += 2;
    if (i_fnh) fu += 2;  // the pair's fu: its record's own fu is not added
    for (int i = 0; i < 4; ++i) fu += mentsu[i].fu;
  }
  // Only pinfu keeps 20 fu; any other hand of 20 is raised to 30.
  if (!yaku.test(YAKU_PINFU) && fu == 20) {
    fu = 30;
    i_kui = 1;
  }
}

void CHandResult::CalcHan() {
  i_ykm = 0;
  int sum = 0;
  for (int id = 0; id < kYakuCount; ++id) {
    if (!yaku.test(id)) continue;
    const int value = YakuHan(id, i_mzn);
    if (value >= 13) i_ykm = 1;
    sum += value;
    if (id == YAKU_CHANKAN) i_tsm = 0;  // a robbed kan is a win on another seat's tile
  }
  // Dora count only below the yakuman, and the counted limit stops at 13.
  if (sum < 13) sum = std::min(sum + dora + ura + aka, 13);
  han = sum;
}

ScoreId CHandResult::Score() {
  CalcFu();
  CalcHan();
  scalias = CalcScoreId(fu, han, 0);
  return scalias;
}

namespace {

// What the three special shapes share: a concealed hand without a pair,
// neither a ron nor a value pair counted, the single-wait code. They leave
// the meld records as they are.
void SetSpecialShape(CHandResult& r, const YakuSet& yakuSet, int dora, int ura, int aka) {
  r.dora = dora;
  r.ura = ura;
  r.aka = aka;
  r.i_kui = r.i_tsm = r.i_mzr = r.i_fnh = 0;
  r.head = NO_TILE;
  r.machi = WAIT_SINGLE;
  r.yaku = yakuSet;
  r.i_mzn = 1;
}

}  // namespace

ScoreId CHandResult::SetChiitoi(const YakuSet& yakuSet, int doraCount, int uraCount, int akaCount) {
  SetSpecialShape(*this, yakuSet, doraCount, uraCount, akaCount);
  i_chi = 1;
  yaku.set(YAKU_SEVEN_PAIRS);
  CalcFu();
  CalcHan();
  scalias = CalcScoreId(25, han, 1);
  sp_type = SHAPE_SEVEN_PAIRS;
  return scalias;
}

ScoreId CHandResult::SetKokushi(const YakuSet& yakuSet) {
  SetSpecialShape(*this, yakuSet, 0, 0, 0);
  i_chi = 1;
  CalcFu();
  CalcHan();
  scalias = CalcScoreId(20, han, 0);
  sp_type = SHAPE_THIRTEEN_ORPHANS;
  return scalias;
}

ScoreId CHandResult::SetNagashiMangan() {
  SetSpecialShape(*this, YakuSet().set(YAKU_NAGASHI_MANGAN), 0, 0, 0);
  i_chi = 0;
  i_tsm = 1;
  fu = 20;
  han = 5;
  scalias = CalcScoreId(fu, han, 0);
  sp_type = SHAPE_NAGASHI_MANGAN;
  return scalias;
}

}  // namespace rules
