/*
 * Turns fu and han into a score class and reads its payments from fixed tables. CalcScoreId tries
 * the cases in order: yakuman multiples first, then the 5-to-12-han limits, then seven pairs by
 * han, then the fu and han grid. GetPayment and GetTotalPayment index kPayments by that class and
 * return 0 for any class outside 0 to 28.
 */
#include "game/rules/score_class.h"

#include <algorithm>

namespace rules {

namespace {

// Row r holds fu 20 + 10r.
constexpr int kFuRows = 10;  // 20 to 110 fu

// [fu row][han - 1]
constexpr ScoreId kFuHanClass[kFuRows][4] = {
    {0, 2, 6, 12},    {1, 4, 10, 17},   {2, 6, 12, 17},   {3, 8, 14, 17},   {4, 10, 17, 17},
    {5, 11, 17, 17},  {6, 12, 17, 17},  {7, 13, 17, 17},  {8, 14, 17, 17},  {9, 15, 17, 17},
};

// Indexed by han - 1 for 1 to 4 han; 5 han and more are caught earlier.
constexpr ScoreId kSevenPairsClass[4] = {0, 3, 8, 14};

// [han - 5] for 5 to 12 han
constexpr ScoreId kLimitClass[8] = {17, 18, 18, 19, 19, 19, 20, 20};

// Each entry is in hundreds of points: a ron pays the whole ron entry, and a tsumo takes one tsumo
// entry from each payer.
struct Payments {
  int dealerRon;
  int nonDealerRon;
  int dealerTsumoEach;
  int nonDealerTsumoEach;
};

// Indexed by ScoreId, with entry 0 paying nothing. Example: class 17 pays a dealer ron 120. A
// non-dealer tsumo of class 17 takes 40 from the dealer and 20 from each other seat, 80 in all.
constexpr Payments kPayments[kScoreIdCount] = {
    {0, 0, 0, 0},           {15, 10, 5, 3},         {20, 13, 7, 4},         {24, 16, 8, 4},
    {29, 20, 10, 5},        {34, 23, 12, 6},        {39, 26, 13, 7},        {44, 29, 15, 8},
    {48, 32, 16, 8},        {53, 36, 18, 9},        {58, 39, 20, 10},       {68, 45, 23, 12},
    {77, 52, 26, 13},       {87, 58, 29, 15},       {96, 64, 32, 16},       {106, 71, 36, 18},
    {116, 77, 39, 20},      {120, 80, 40, 20},      {180, 120, 60, 30},     {240, 160, 80, 40},
    {360, 240, 120, 60},    {480, 320, 160, 80},    {960, 640, 320, 160},   {1440, 960, 480, 240},
    {1920, 1280, 640, 320}, {2400, 1600, 800, 400}, {2880, 1920, 960, 480}, {3360, 2240, 1120, 560},
    {3840, 2560, 1280, 640},
};

// Classes 0 to 16 have empty names, so only limit classes are named.
constexpr const char* kScoreClassNames[kScoreIdCount] = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "満貫", "ハネ満", "倍満", "３倍満", "役満", "ダブル役満", "トリプル役満", "テトラ役満",
    "ペンタ役満", "ヘキサ役満", "ヘプタ役満", "オクト役満",
};

bool IsScoreId(ScoreId id) { return id >= 0 && id < kScoreIdCount; }

}  // namespace

ScoreId CalcScoreId(int fu, int han, unsigned char sevenPairs) {
  // Example: 26 han gives 26 / 13 + 20 = 22. Anything from 104 han up is held at 28.
  if (han >= 13) return std::min(han / 13 + 20, kScoreIdCount - 1);
  // Example: 7 han reads kLimitClass[2], which is 18.
  if (han >= 5) return kLimitClass[han - 5];
  // No han means no score, whatever the fu.
  if (han <= 0) return 0;
  if (sevenPairs) return kSevenPairsClass[han - 1];
  // Example: 32 fu rounds to 41 / 10 * 10 = 40, which is row 2. Fewer than 20 fu are raised to 20.
  const int roundedFu = std::max((fu + 9) / 10 * 10, 20);
  const int row = roundedFu / 10 - 2;
  if (row < kFuRows) return kFuHanClass[row][han - 1];
  // Past 110 fu the table has no row. A han doubles the payment as twice the
  // fu would, so 1 han reads the 2-han row of half the fu; 2 han and more
  // are beyond every 2-han row and so at the limit.
  if (han == 1) return CalcScoreId(roundedFu / 2, 2, 0);
  return kScoreIdMangan;
}

int GetPayment(ScoreId id, unsigned char tsumo, unsigned char dealer) {
  if (!IsScoreId(id)) return 0;
  const Payments& row = kPayments[id];
  if (tsumo) return dealer ? row.dealerTsumoEach : row.nonDealerTsumoEach;
  return dealer ? row.dealerRon : row.nonDealerRon;
}

int GetTotalPayment(ScoreId id, unsigned char tsumo, unsigned char dealer) {
  if (!IsScoreId(id)) return 0;
  const Payments& row = kPayments[id];
  if (!tsumo) return dealer ? row.dealerRon : row.nonDealerRon;
  // Example: a class 17 dealer tsumo totals 3 * 40 = 120.
  return dealer ? 3 * row.dealerTsumoEach : row.dealerTsumoEach + 2 * row.nonDealerTsumoEach;
}

const char* GetScoreClassName(ScoreId id) { return IsScoreId(id) ? kScoreClassNames[id] : ""; }

}  // namespace rules
