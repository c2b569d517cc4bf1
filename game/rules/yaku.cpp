/*
 * Looks up each of the 56 yaku by its YakuId in one constant table of name, concealed han and open
 * han. Each accessor checks the id first, so an out-of-range id gives an empty name and 0 han.
 */
#include "game/rules/yaku.h"

namespace rules {

namespace {

struct YakuEntry {
  const char* name;
  int closedHan;
  int openHan;
};

// Rows are read by position, so their order must follow YakuId: row 17 is the double east wind and
// row 55 thirteen orphans. The three dora rows carry 0 han in both columns.
constexpr YakuEntry kYakuTable[kYakuCount] = {
    {"ドラ", 0, 0},          {"赤ドラ", 0, 0},        {"裏ドラ", 0, 0},        {"流し満貫", 5, 5},
    {"リーチ", 1, 0},        {"ダブリー", 2, 0},      {"一発", 1, 0},          {"門前自模", 1, 0},
    {"海底撈月", 1, 1},      {"河底撈魚", 1, 1},      {"槍槓", 1, 1},          {"嶺上開花", 1, 1},
    {"純正九蓮宝燈", 26, 0}, {"国士無双十三面", 26, 0}, {"天和", 13, 0},       {"地和", 13, 0},
    {"人和", 13, 0},         {"ダブ東", 2, 2},        {"ダブ南", 2, 2},        {"ダブ西", 2, 2},
    {"ダブ北", 2, 2},        {"東", 1, 1},            {"南", 1, 1},            {"西", 1, 1},
    {"北", 1, 1},            {"白", 1, 1},            {"發", 1, 1},            {"中", 1, 1},
    {"小三元", 2, 2},        {"大三元", 13, 13},      {"小四喜", 13, 13},      {"大四喜", 26, 26},
    {"字一色", 13, 13},      {"タンヤオ", 1, 1},      {"平和", 1, 0},          {"チャンタ", 2, 1},
    {"純チャン", 3, 2},      {"一気通貫", 2, 1},      {"三色同順", 2, 1},      {"三色同刻", 2, 2},
    {"対々和", 2, 2},        {"混老頭", 2, 2},        {"清老頭", 13, 13},      {"四槓子", 13, 13},
    {"三暗刻", 2, 2},        {"三槓子", 2, 2},        {"四暗刻", 13, 0},       {"四暗刻単騎", 26, 0},
    {"一盃口", 1, 0},        {"二盃口", 3, 0},        {"混一色", 3, 2},        {"清一色", 6, 5},
    {"緑一色", 13, 13},      {"九蓮宝燈", 13, 0},     {"七対子", 2, 0},        {"国士無双", 13, 0},
};

bool IsYakuId(int id) { return id >= 0 && id < kYakuCount; }

}  // namespace

const char* YakuName(int id) { return IsYakuId(id) ? kYakuTable[id].name : ""; }

int YakuHan(int id, unsigned char closed) {
  if (!IsYakuId(id)) return 0;
  return closed ? kYakuTable[id].closedHan : kYakuTable[id].openHan;
}

// Only the concealed column decides: 九蓮宝燈 (13, 0) counts as yakuman, 清一色 (6, 5) does not, and an
// unknown id's 0 never does.
bool IsYakuman(int id) { return YakuHan(id, 1) >= 13; }

}  // namespace rules
