// Score classes (ScoreId) and what is paid for them, in units of 100 points.
#pragma once

namespace rules {

// 0 no score; 1-16 below the limit; 17 mangan, 18 haneman, 19 baiman,
// 20 sanbaiman; 21-28 one- to eight-fold yakuman.
using ScoreId = int;

constexpr ScoreId kScoreIdMangan = 17;
constexpr ScoreId kScoreIdYakuman = 21;
constexpr int kScoreIdCount = 29;

// The fu are rounded up to ten here and nowhere else.
ScoreId CalcScoreId(int fu, int han, unsigned char sevenPairs);

// One payment: a ron pays the ron entry; on a tsumo each payer pays the
// dealer entry when the winner or that payer is the dealer.
int GetPayment(ScoreId id, unsigned char tsumo, unsigned char dealer);
// What the winner receives in all.
int GetTotalPayment(ScoreId id, unsigned char tsumo, unsigned char dealer);

// The limit name of a class; empty below mangan and outside the table.
const char* GetScoreClassName(ScoreId id);

}  // namespace rules
