/*
 * Scores a finished examination in three steps. First, six tally measures are each looked up in a
 * piecewise-linear table and summed into a weighted total. Second, that total is turned into a
 * standard score in hundredths. Third, the standard score is matched against rising thresholds to
 * pick a grade class, and a class above 10 is then lowered until the record holds an examination
 * of the class below it. GradeExam runs the three steps in that order, and each step reads only
 * the result of the step before.
 */
#include "game/frame/exam_grading.h"

#include <array>

namespace app {
namespace {

// Keys in percent; the rates are kept in percent x 100.
constexpr int32_t kRateScale = 100;

// The tally holds win_rate in percent x 100, so these keys are multiplied by kRateScale before
// being compared. For example, 70% is stored as 7000 and meets key 70.
constexpr ScorePoint kWinRateTable[] = {
    {0, 0},   {10, 10}, {20, 24}, {30, 48}, {40, 60},  {50, 70},
    {60, 80}, {70, 90}, {80, 100}, {90, 150}, {100, 300},
};

constexpr ScorePoint kTenpaiRateTable[] = {
    {0, 0},   {10, 1},  {20, 4},  {30, 6},  {40, 10}, {50, 15},
    {60, 20}, {70, 50}, {80, 60}, {90, 80}, {100, 90},
};

// The keys are not evenly spaced, and the scores jump between keys 35 and 37. InterpolateScore
// only needs the keys to rise.
constexpr ScorePoint kHanSumTable[] = {
    {0, 0},     {1, 3},     {2, 6},     {4, 12},    {6, 18},    {8, 24},    {10, 29},   {12, 35},
    {14, 41},   {16, 47},   {17, 50},   {18, 52},   {20, 58},   {22, 64},   {24, 69},   {26, 75},
    {27, 81},   {29, 86},   {31, 92},   {33, 98},   {35, 103},  {37, 186},  {39, 195},  {41, 205},
    {43, 215},  {45, 224},  {47, 234},  {49, 244},  {51, 253},  {53, 263},  {55, 273},  {57, 285},
    {59, 297},  {62, 310},  {64, 322},  {67, 335},  {69, 347},  {72, 360},  {74, 372},  {77, 385},
    {79, 397},  {82, 409},  {84, 422},  {87, 434},  {89, 447},  {92, 459},  {94, 472},  {97, 484},
    {99, 497},  {102, 509}, {104, 521}, {107, 534}, {109, 546}, {112, 559}, {114, 571}, {117, 584},
    {119, 596}, {122, 609}, {124, 621}, {127, 633}, {129, 646}, {132, 658},
};

constexpr ScorePoint kPointsSumTable[] = {
    {0, 0},        {10000, 12},   {20000, 19},   {30000, 27},   {40000, 49},   {50000, 54},
    {60000, 69},   {70000, 81},   {80000, 96},   {90000, 110},  {100000, 148}, {110000, 169},
    {120000, 192}, {130000, 229}, {140000, 247}, {150000, 269}, {160000, 291}, {170000, 336},
    {180000, 358}, {190000, 380}, {200000, 400},
};

constexpr ScorePoint kMostHanTable[] = {
    {0, 0},     {1, 1},     {2, 5},     {3, 10},    {4, 20},    {5, 30},    {6, 40},    {7, 50},
    {8, 55},    {9, 60},    {10, 80},   {11, 85},   {12, 90},   {13, 100},  {14, 105},  {15, 110},
    {16, 120},  {17, 130},  {18, 140},  {19, 150},  {20, 160},  {21, 170},  {22, 180},  {23, 190},
    {24, 200},  {25, 210},  {26, 220},  {39, 300},  {52, 400},  {65, 500},  {78, 600},
};

// Keys fall: fewer turns score more.
constexpr ScorePoint kFewestTurnsTable[] = {
    {28, 0},  {27, 1},  {26, 5},  {25, 7},  {24, 15}, {23, 26}, {22, 30}, {21, 34}, {20, 38}, {19, 43},
    {18, 47}, {17, 50}, {16, 58}, {15, 59}, {14, 60}, {13, 65}, {12, 68}, {11, 73}, {10, 76}, {9, 81},
    {8, 86},  {7, 90},  {6, 100}, {5, 110}, {4, 140}, {3, 160}, {2, 180}, {1, 300},
};

// The standard score has mean 319.0528 and one standard deviation for each
// 1 / (10 x kScoreSpread) points of the weighted total.
constexpr double kTotalMean = 319.0528;
constexpr double kScoreSpread = 0.007546810981817468;

// The least standard score x 100 of each grade class.
constexpr std::array<int32_t, kGradeClassCount> kGradeThresholds = {
    0, 3400, 3600, 3800, 4000, 4200, 4400, 4600, 4800, 5000, 5400, 5800, 6200, 6600, 7000, 7500,
};

// The highest class that a first examination can reach; each one above it
// needs one of the class below on record.
constexpr int32_t kFreeGradeClass = 10;

}  // namespace

// For example, a win rate of 2500 on the win-rate table with scale 100 first stops at key 30
// (3000). It interpolates from {20, 24} to get 24 + 24 x 500 / 1000 = 36.
int32_t InterpolateScore(int32_t value, std::span<const ScorePoint> table, int32_t scale, bool descending) {
  const auto stops = [&](const ScorePoint& point) {
    // Keys are widened to 64 bits before scaling, so a large key times the scale cannot overflow.
    const int64_t key = int64_t{point.key} * scale;
    return descending ? key <= value : key >= value;
  };
  for (size_t i = 0; i < table.size(); ++i) {
    if (!stops(table[i])) continue;
    // A value at or before the first key gets the first score, with no interpolation.
    if (i == 0) return table[0].score;
    const ScorePoint& before = table[i - 1];
    const ScorePoint& after = table[i];
    const int64_t from = int64_t{before.key} * scale;
    const int64_t to = int64_t{after.key} * scale;
    // A descending table works the same way, because both the key gap and the value offset are
    // negative. Fewest turns 5 lies between {6, 100} and {5, 110}, and gives 100 + 10 x (-1) /
    // (-1) = 110.
    return static_cast<int32_t>(before.score + int64_t{after.score - before.score} * (value - from) / (to - from));
  }
  // A value past every key, for example fewest turns below 1 on the falling table, gets the last
  // score.
  return table.back().score;
}

int32_t ComputeWeightedTotal(const ExamTally& tally) {
  // Only the two rates use kRateScale. The sums, the most han and the fewest turns are stored as
  // plain numbers, so their scale is 1.
  return InterpolateScore(tally.win_rate, kWinRateTable, kRateScale, false) +
         InterpolateScore(tally.tenpai_rate, kTenpaiRateTable, kRateScale, false) +
         InterpolateScore(tally.han_sum, kHanSumTable, 1, false) +
         InterpolateScore(tally.points_sum, kPointsSumTable, 1, false) +
         InterpolateScore(tally.most_han, kMostHanTable, 1, false) +
         InterpolateScore(tally.fewest_turns, kFewestTurnsTable, 1, true);
}

int32_t ComputeStandardScore(int32_t weighted_total) {
  // For a total of 319: (319 - 319.0528) x 10 x kScoreSpread + 50 is about 49.996, which x 100
  // truncates to 4999. A total of 450 gives 5988.
  return static_cast<int32_t>(((weighted_total - kTotalMean) * 10 * kScoreSpread + 50) * 100);
}

int32_t ComputeGradeClass(int32_t standard_score, const PlayRecord& record) {
  int32_t grade = 0;
  for (int32_t i = 0; i < kGradeClassCount; ++i) {
    // The thresholds rise, so the last one met sets the grade. A standard score of 4999 gives
    // class 8. A negative score meets no threshold, not even 0, and stays at class 0.
    if (kGradeThresholds[i] <= standard_score) grade = i;
  }
  while (grade > kFreeGradeClass && record.exams_by_grade[grade - 1] == 0) --grade;
  return grade;
}

void GradeExam(ExamTally& tally, const PlayRecord& record) {
  // The record passed in must not yet include this examination, because the grade rule reads the
  // earlier exams_by_grade.
  tally.weighted_total = ComputeWeightedTotal(tally);
  tally.standard_score = ComputeStandardScore(tally.weighted_total);
  tally.grade_class = ComputeGradeClass(tally.standard_score, record);
}

}  // namespace app
