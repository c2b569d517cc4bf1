#include "game/table/hand/hand_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "game/table/hand/effective_list.h"
#include "tests/game/rules/hand_notation.h"

namespace app {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

// Copy 1 of a kind: a plain tile, never the red five.
rules::TileId AnalysisPlainTile(std::string_view text) { return rules::MakeTileId(1, Kind(text)); }

std::string AnalysisKindsText(const rules::KindSet& kinds) {
  std::string text;
  for (int k = 0; k < rules::KIND_COUNT; ++k) {
    if (kinds.Contains(k)) text += rules::KindText(k) + " ";
  }
  return text;
}

rules::KindSet AnalysisKindsOf(std::initializer_list<std::string_view> texts) {
  rules::KindSet kinds;
  for (const std::string_view text : texts) kinds.Set(Kind(text));
  return kinds;
}

TEST(HandAnalysisWin, OnlyDoraIsNoWinButTheEvaluationIsKept) {
  // An open hand (a pon of 9s) that the 8p completes with nothing but a dora.
  WinContext context;
  context.melds.push_back(rules::CMeld(rules::MakeTileId(0, Kind("9s")), rules::MakeTileId(1, Kind("9s")),
                                       rules::MakeTileId(2, Kind("9s")), rules::FROM_OPPOSITE_SEAT));
  context.doraIndicators = {AnalysisPlainTile("1m")};
  context.tsumo = true;
  context.firstTurn = false;
  rules::CHandResult result;
  EXPECT_FALSE(CheckWin(Hand("123m 456p 79p 22s"), AnalysisPlainTile("8p"), context, result));
  EXPECT_EQ(result.dora, 1);
  EXPECT_EQ(context.winningTile, AnalysisPlainTile("8p"));

  // The same tiles closed win by the self-drawn hand alone.
  WinContext closed;
  closed.tsumo = true;
  closed.firstTurn = false;
  EXPECT_TRUE(CheckWin(Hand("123m 456p 79p 22s 999s"), AnalysisPlainTile("8p"), closed, result));
  EXPECT_TRUE(result.yaku.test(rules::YAKU_MENZEN_TSUMO));
}

TEST(HandAnalysisWin, AHandThatIsNotFourteenTilesIsNotEvaluated) {
  WinContext context;
  context.tsumo = true;
  rules::CHandResult result;
  result.han = 77;
  // Thirteen tiles and no tile added.
  EXPECT_FALSE(CheckWin(Hand("123m 456p 789p 999s 2s"), rules::NO_TILE, context, result));
  // Fourteen, not complete.
  EXPECT_FALSE(CheckWin(Hand("123m 456p 789p 999s 2s"), AnalysisPlainTile("1z"), context, result));
  EXPECT_EQ(result.han, 77);
}

TEST(HandAnalysisWin, WinningKindsIncludeAKindHeldFourTimes) {
  const struct {
    const char* hand;
    rules::KindSet winning;
  } cases[] = {
      {"1111m 456p 789s 234s", AnalysisKindsOf({"1m"})},  // only a fifth 1m completes it
      {"123m 456p 789s 23s 55z", AnalysisKindsOf({"1s", "4s"})},
      {"19m 19p 19s 1234567z", AnalysisKindsOf({"1m", "9m", "1p", "9p", "1s", "9s", "1z", "2z", "3z", "4z", "5z", "6z",
                                         "7z"})},
      {"123m 456p 789s 2s 5z 6z 7z", rules::KindSet{}},
      // A full hand waits for nothing.
      {"123m 456p 789s 23s 55z 9m", rules::KindSet{}},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalysisKindsText(WinningKinds(Hand(c.hand))), AnalysisKindsText(c.winning)) << c.hand;
}

TEST(HandAnalysisRiichi, NoRiichiWithACalledMeldButWithClosedKans) {
  int shanten = 99;
  const rules::TileVector tenpai = Hand("123m 456p 789s 5z");
  rules::MeldList pon = {rules::CMeld(rules::MakeTileId(0, 27), rules::MakeTileId(1, 27), rules::MakeTileId(2, 27),
                                      rules::FROM_NEXT_SEAT)};
  EXPECT_FALSE(CanDeclareRiichi(tenpai, pon, shanten));
  EXPECT_EQ(shanten, 99);  // nothing stored
  EXPECT_FALSE(IsTenpaiWithout(Hand("123m 456p 789s 5z 6z"), pon, 10));

  rules::MeldList closedKan = {rules::CMeld(rules::MakeTileId(0, 27), rules::MakeTileId(1, 27),
                                            rules::MakeTileId(2, 27), rules::MakeTileId(3, 27), rules::FROM_OWN_HAND)};
  EXPECT_TRUE(CanDeclareRiichi(tenpai, closedKan, shanten));
  EXPECT_EQ(shanten, 0);

  // Which discards keep a closed fourteen-tile hand tenpai.
  const rules::TileVector full = Hand("123m 456p 789s 23s 55z 9m");
  EXPECT_TRUE(IsTenpaiWithout(full, {}, 13));   // the 9m
  EXPECT_FALSE(IsTenpaiWithout(full, {}, 11));  // a 5z
  EXPECT_FALSE(IsTenpaiWithout(full, {}, 0));   // the 1m
}

TEST(HandAnalysisRiichi, RiichiKanKindsKeepOnlyTripletsNoReadingBreaks) {
  const struct {
    const char* beforeDraw;
    rules::KindSet kans;
  } cases[] = {
      // The honour triplet no wait touches stays.
      {"555z 123m 456p 789s 1p", AnalysisKindsOf({"5z"})},
      // 1m is the pair of the 3m reading (11 + 123m).
      {"1112m 456p 789p 123s", rules::KindSet{}},
      // 1m is itself a wait (111 + 123m when 1m comes).
      {"11123m 456p 789s 55z", rules::KindSet{}},
      // A triplet at the end of a run that only the triplet reading uses.
      {"111m 234m 567p 789s 5z", AnalysisKindsOf({"1m"})},
  };
  for (const auto& c : cases) {
    rules::KindCounts counts{};
    EXPECT_EQ(AnalysisKindsText(RiichiKanKinds(Hand(c.beforeDraw), counts)), AnalysisKindsText(c.kans)) << c.beforeDraw;
    EXPECT_EQ(counts, rules::testing::Counts(c.beforeDraw)) << c.beforeDraw;
  }
}

TEST(HandAnalysisDora, RedFiveDoraAndUraOnlyInRiichi) {
  const rules::TileId redFive = rules::MakeTileId(0, Kind("5m"));
  const rules::TileId plainFive = AnalysisPlainTile("5m");
  const rules::TileVector dora = {AnalysisPlainTile("4m")};
  const rules::TileVector ura = {AnalysisPlainTile("4m"), AnalysisPlainTile("9m")};
  EXPECT_EQ(CountDora(redFive, dora, {}, false), 2);
  EXPECT_EQ(CountDora(plainFive, dora, {}, false), 1);
  EXPECT_EQ(CountDora(plainFive, dora, ura, false), 1);
  EXPECT_EQ(CountDora(plainFive, dora, ura, true), 2);
  EXPECT_EQ(CountDora(redFive, dora, ura, true), 3);
  // The 9 points at the 1 of its suit, north at east, red dragon at white.
  EXPECT_EQ(CountDora(AnalysisPlainTile("1m"), {}, ura, true), 1);
  EXPECT_EQ(CountDora(AnalysisPlainTile("1z"), {AnalysisPlainTile("4z")}, {}, false), 1);
  EXPECT_EQ(CountDora(AnalysisPlainTile("5z"), {AnalysisPlainTile("7z")}, {}, false), 1);
}

TEST(HandAnalysisEffective, SummaryTextsOfFourteenTileHands) {
  std::array<int, rules::KIND_COUNT> remaining;
  remaining.fill(4);
  const auto remainingAfter = [&](const rules::TileVector& hand) {
    std::array<int, rules::KIND_COUNT> left = remaining;
    for (const rules::TileId tile : hand) --left[rules::KindOf(tile)];
    return left;
  };
  const struct {
    const char* hand;
    int discard;
    const char* summary;
    int kinds;
    bool goesBack;
  } cases[] = {
      // Throwing the 9m keeps tenpai on 1s and 4s, four unseen of each.
      {"123m 456p 789s 23s 55z 9m", 13, "向聴数 ○   2種   8枚", 2, false},
      // Breaking a complete hand goes back to tenpai: 1s and 4s again.
      {"123m 456p 789s 23s 55z 1s", 0, "向聴数 ×   2種   7枚", 2, true},
  };
  for (const auto& c : cases) {
    const rules::TileVector hand = Hand(c.hand);
    const EffectiveTiles effective = ComputeEffectiveTiles(hand, c.discard, {}, remainingAfter(hand));
    EXPECT_EQ(EffectiveSummaryText(effective), c.summary) << c.hand;
    EXPECT_EQ(static_cast<int>(effective.entries.size()), c.kinds) << c.hand;
    EXPECT_EQ(effective.goesBack, c.goesBack) << c.hand;
  }

  // Every copy of the only wait is seen: no kind lowers the shanten.
  const rules::TileVector hand = Hand("123m 456p 789s 234s 5z 9m");
  std::array<int, rules::KIND_COUNT> left = remainingAfter(hand);
  left[Kind("5z")] = 0;
  const EffectiveTiles none = ComputeEffectiveTiles(hand, 13, {}, left);
  EXPECT_EQ(EffectiveSummaryText(none), "有効牌なし");
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(none.total, 0);
}

}  // namespace
}  // namespace app
