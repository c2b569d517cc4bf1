// The after-match panel's pieces that need no running game: its texts, the
// ranking, the quarter-turn box and the kind-4 message with its throttle.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "game/frame/game_data.h"
#include "game/frame/outgoing_message.h"
#include "game/scenes/after_match_box_turn.h"
#include "game/scenes/after_match_message.h"
#include "game/scenes/after_match_ranking.h"
#include "game/scenes/after_match_texts.h"
#include "game/rules/encoded_message.h"
#include "game/rules/table.h"
#include "game/rules/game_state_text.h"

namespace app {
namespace {

// Each value yields both texts. The points box is seven characters including the trailing P, and
// the gain is six characters with a sign always shown, so 0 gives "+0". Both -1 and INT_MIN give a
// dashed points box, while the gain still prints the number. Wider values are not cut: 1234567
// becomes the eight-character "1234567P".
TEST(AfterMatchTexts, PointsBoxAndGainAreRightAligned) {
  struct Case {
    int value;
    const char* points;
    const char* gain;
  };
  for (const Case& c : {Case{-1, "------P", "    -1"}, Case{INT_MIN, "------P", "-2147483648"},
                        Case{0, "     0P", "    +0"}, Case{500, "   500P", "  +500"},
                        Case{1234567, "1234567P", "+1234567"}}) {
    // All cases run inside one test, so the trace tags any failure with the value that caused it.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PointsBoxText(c.value), c.points);
    EXPECT_EQ(ExperienceGainText(c.value), c.gain);
  }
}

// Every count up to 1, including negatives, gives an empty line. From 2 on, the count sits between
// the stars, with no cap at 12.
TEST(AfterMatchTexts, StreakLineOnlyFromTwoWins) {
  EXPECT_EQ(WinStreakLine(-3), "");
  EXPECT_EQ(WinStreakLine(0), "");
  EXPECT_EQ(WinStreakLine(1), "");
  EXPECT_EQ(WinStreakLine(2), "★2連勝達成！★");
  EXPECT_EQ(WinStreakLine(3), "★3連勝達成！★");
  EXPECT_EQ(WinStreakLine(12), "★12連勝達成！★");
}

TEST(AfterMatchTexts, RankingLinesTakeNamesAsText) {
  // "%s%n" comes back unchanged, so names are appended as text and never used as a format. An
  // empty name still gets its line, ending in the space after the rank, and every line, the last
  // included, ends in a newline.
  EXPECT_EQ(RankingLines({"南", "%s%n", "", "西"}), "１位 南\n２位 %s%n\n３位 \n４位 西\n");
}

// GameStartLine follows the process time zone, so TZ is pinned here. The same instant lands in the
// next year under JST-9.
TEST(AfterMatchTexts, StartLineInLocalTimeWithoutLeadingZeros) {
  const char* saved = std::getenv("TZ");
  // The zone is copied into an owned string because the setenv calls below may invalidate the
  // pointer that getenv returned.
  const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("TZ", "UTC0", 1);
  // tzset makes the C library reread TZ; without it the old zone could stay in effect.
  tzset();
  EXPECT_EQ(GameStartLine(1709629620), "【2024年3月5日9時7分開始のゲーム】");
  EXPECT_EQ(GameStartLine(946684799), "【1999年12月31日23時59分開始のゲーム】");
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(GameStartLine(946684799), "【2000年1月1日8時59分開始のゲーム】");
  // The original TZ is put back, or unset if there was none, so later tests see the zone they
  // started with.
  if (savedZone) {
    setenv("TZ", savedZone->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// The difference must be computed wider than int. INT_MAX - INT_MIN is 4294967295, which a 32-bit
// int cannot hold, and the reverse order prints as negative. The plain case is 6000 - 5420 = 580.
TEST(AfterMatchTexts, ExperienceLeftNeverOverflows) {
  EXPECT_EQ(ExperienceLeftLine(6000, 5420), "次のレベルまで、あと580です");
  EXPECT_EQ(ExperienceLeftLine(INT_MAX, INT_MIN), "次のレベルまで、あと4294967295です");
  EXPECT_EQ(ExperienceLeftLine(INT_MIN, INT_MAX), "次のレベルまで、あと-4294967295です");
}

TEST(AfterMatchTexts, PriceNote) { EXPECT_EQ(ContinuePriceText(80), "１位 無料で続行\n２～４位80P必要"); }

// With the box {100, 200, 30, 10}, code 1 swaps the last two values and lowers the second by 30.
// Code 2 lowers the first by 30 and the second by 10. Code 3 swaps and lowers the first by 10.
// Codes outside 0..3 return the box unchanged.
TEST(AfterMatchBoxTurn, EachQuarterTurnAndCodesOutsideLeaveTheBox) {
  const TurnedBox box{100, 200, 30, 10};
  EXPECT_EQ(TurnBoxQuarter(0, box), box);
  EXPECT_EQ(TurnBoxQuarter(1, box), (TurnedBox{100, 170, 10, 30}));
  EXPECT_EQ(TurnBoxQuarter(2, box), (TurnedBox{70, 190, 30, 10}));
  EXPECT_EQ(TurnBoxQuarter(3, box), (TurnedBox{90, 200, 10, 30}));
  for (int code : {4, 7, -1, INT_MAX}) EXPECT_EQ(TurnBoxQuarter(code, box), box) << code;
}

// ---- Ranking ----

struct AfterMatchRankCase {
  const char* name;
  std::array<int, 4> ranks;  // up_rnk of seats 0..3
  int viewSeat;
  // Expected seat holding each rank from 0 to 3.
  std::array<int, 4> seatByRank;
  // Expected rank of viewSeat, or -1 when viewSeat is -1.
  int ownRank;
};

class AfterMatchRankingTest : public ::testing::TestWithParam<AfterMatchRankCase> {};

TEST_P(AfterMatchRankingTest, EveryRankNamesASeatOnce) {
  const AfterMatchRankCase& c = GetParam();
  rules::CTable table;
  table.viewSeat = c.viewSeat;
  for (int seat = 0; seat < 4; ++seat) table.stats[seat].up_rnk = c.ranks[seat];
  const AfterMatchRanking ranking = RankSeats(table);
  EXPECT_EQ(ranking.seatByRank, c.seatByRank);
  // rankBySeat must invert seatByRank, which proves that no seat is listed twice.
  for (int rank = 0; rank < 4; ++rank) EXPECT_EQ(ranking.rankBySeat[ranking.seatByRank[rank]], rank);
  EXPECT_EQ(ranking.ownRank, c.ownRank);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterMatchRankingTest,
    ::testing::Values(AfterMatchRankCase{"InOrder", {0, 1, 2, 3}, 0, {0, 1, 2, 3}, 0},
                      AfterMatchRankCase{"Shuffled", {2, 3, 0, 1}, 1, {2, 3, 0, 1}, 3},
                      // Seat 3's rank 7 is no rank: it takes rank 3, which nobody holds.
                      AfterMatchRankCase{"OutOfRange", {1, 0, 2, 7}, 3, {1, 0, 2, 3}, 3},
                      // Two seats say first: the second of them fills the missing rank 2.
                      AfterMatchRankCase{"Duplicate", {0, 0, 1, 3}, 1, {0, 2, 1, 3}, 2},
                      AfterMatchRankCase{"AllNegative", {-1, -1, -1, -1}, 2, {0, 1, 2, 3}, 2},
                      AfterMatchRankCase{"NoViewSeat", {3, 2, 1, 0}, -1, {3, 2, 1, 0}, -1}),
    [](const ::testing::TestParamInfo<AfterMatchRankCase>& info) { return std::string(info.param.name); });

// The view seat's up_r2i maps display positions to seats. Its entries 9 and -1 are no seats, so
// positions 2 and 3 return the position itself. Without a view seat, the position comes back as it
// is.
TEST(AfterMatchRanking, SeatShownAtFallsBackToThePositionForNoSeat) {
  rules::CTable table;
  table.viewSeat = 1;
  table.stats[1].up_r2i = {1, 2, 9, -1};
  EXPECT_EQ(SeatShownAt(table, 0), 1);
  EXPECT_EQ(SeatShownAt(table, 1), 2);
  EXPECT_EQ(SeatShownAt(table, 2), 2);
  EXPECT_EQ(SeatShownAt(table, 3), 3);
  table.viewSeat = -1;
  EXPECT_EQ(SeatShownAt(table, 1), 1);
}

// ---- The kind-4 message ----

TEST(AfterMatchMessage, ParsesBackWithItsBytesAndIsThrottledForEightSeconds) {
  // The throttle state is shared by every test, so it is cleared first.
  LastPostGameMessage() = {};
  // Leftover state text must be cleared by the append, as the check right after the call shows.
  std::snprintf(rules::GameStateText, 16, "%s", "left over");
  std::string text = "kept";
  // The header must carry one more than the counter read here.
  const std::uint32_t sequence = TakeMessageSequence() + 1;
  // On a clock still under 8000 ms the first message is built.
  ASSERT_TRUE(AppendPostGameMessage(text, 1, 0, 42, 100, 1718000000));
  EXPECT_EQ(rules::GameStateText[0], '\0');
  ASSERT_EQ(text.rfind("kept", 0), 0u);
  rules::EncodedMessage message;
  // A false return is what this test requires before it reads the fields; the four-character
  // prefix "kept" is skipped first.
  ASSERT_FALSE(rules::ParseEncodedMessage(std::string_view(text).substr(4), message));
  EXPECT_EQ(message.kind, kPostGameMessageKind);
  EXPECT_EQ(message.header[0], 42u);
  EXPECT_EQ(message.header[1], 1718000000u);
  EXPECT_EQ(message.header[2], kMessageWord);
  EXPECT_EQ(message.header[3], sequence);
  EXPECT_EQ(message.bytes, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_TRUE(message.words.empty());
  EXPECT_EQ(message.text, "");

  // 8100 is exactly 8000 ms after 100 and is refused, leaving the text unchanged. 8101 is 8001 ms
  // later and is accepted, so the refused call did not move the reference time.
  const std::string once = text;
  EXPECT_FALSE(AppendPostGameMessage(text, 1, 0, 42, 8100, 1718000008));
  EXPECT_EQ(text, once);
  EXPECT_TRUE(AppendPostGameMessage(text, 2, 3, 42, 8101, 1718000008));
  ASSERT_FALSE(rules::ParseEncodedMessage(std::string_view(text).substr(once.size()), message));
  EXPECT_EQ(message.bytes, (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(message.header[3], sequence + 1);
  // Across the millisecond clock's wrap the interval still counts.
  EXPECT_FALSE(AppendPostGameMessage(text, 1, 0, 42, 8101 + 7000, 1718000010));
  // The last send is set 4096 ms before the 32-bit wrap. 0xF00 is then 7936 ms later and is
  // refused, while 0x2000 is 12288 ms later and is accepted.
  LastPostGameMessage() = {true, 0xFFFFF000u};
  EXPECT_FALSE(AppendPostGameMessage(text, 1, 0, 42, 0x00000F00u, 1718000010));
  EXPECT_TRUE(AppendPostGameMessage(text, 1, 0, 42, 0x00002000u, 1718000010));
}

// A player number of 0, passed where the other test passes 42, leaves the counter reading 0
// afterwards.
TEST(AfterMatchMessage, PlayerNumberZeroSetsTheSequenceBackToZero) {
  LastPostGameMessage() = {};
  TakeMessageSequence();
  std::string text;
  ASSERT_TRUE(AppendPostGameMessage(text, 1, 0, 0, 50000, 1718000000));
  EXPECT_EQ(TakeMessageSequence(), 0u);
  // The throttle is cleared again so later tests start unthrottled.
  LastPostGameMessage() = {};
}

}  // namespace
}  // namespace app
