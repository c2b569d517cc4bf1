// Whole games played through the table by the driver's default choices, with
// the table's invariants checked after every event and every hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/rules/command_judge.h"
#include "game/rules/seat_command.h"
#include "game/rules/shanten.h"
#include "tests/game/rules/table_driver.h"

namespace rules::testing {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int kHands = 400;
#else
constexpr int kHands = 1000;
#endif
constexpr uint32_t kSeed = 20261214;
constexpr int32_t kStartingTotal = SEAT_COUNT * CSeatStats::kStartingScore;
constexpr int32_t kDepositValue = 10;

// Scores, changes of the hand and deposits on the table, in units of 100.
int32_t PointsOnTable(const CTable& table) {
  int32_t total = kDepositValue * (table.referee.gp_rbs + table.referee.gp_rbn);
  for (const CSeatStats& stats : table.stats) total += stats.up_hsc + stats.up_dsc;
  return total;
}

// The kinds that complete a hand of 13 - 3n tiles, worked out afresh.
KindSet Waits(const TileVector& hand) {
  KindSet waits;
  TileVector completed = hand;
  completed.push_back(NO_TILE);
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (std::count_if(hand.begin(), hand.end(), [&](TileId t) { return KindOf(t) == kind; }) == 4) continue;
    completed.back() = MakeTileId(0, kind);
    if (CalcShanten(completed) < 0) waits.Set(kind);
  }
  return waits;
}

bool Overlap(const KindSet& a, const KindSet& b) {
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (a.Contains(kind) && b.Contains(kind)) return true;
  }
  return false;
}

// A win offered after the event in the log's last entry is a complete hand:
// the drawer's tiles after a draw; after a discard, that kind completes the
// seat's hand and none of its waits was thrown by it or passed since its
// own last discard (furiten).
std::string BrokenOffer(const CTable& table) {
  if (table.events.empty()) return {};
  const GameEvent& last = table.events.back();
  std::ostringstream out;
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const CSeatCommand& command = *table.commands[seat];
    const bool drew = last.type == GAME_EVENT_DRAW || last.type == GAME_EVENT_KAN_DRAW;
    if (drew && seat == last.seat && (command.ts_cbt & FLAG_TSUMO) && CalcShanten(command.ts_pai) >= 0) {
      out << "seat " << seat << ": tsumo offered on an incomplete hand; ";
    }
    if (last.type != GAME_EVENT_DISCARD || seat == last.seat || !(command.ts_cbt & FLAG_RON)) continue;
    const KindSet waits = Waits(command.ts_pai);
    const CSeatHand& hand = table.hands[seat];
    if (!waits.Contains(KindOf(last.tile))) out << "seat " << seat << ": ron offered on a kind it does not wait on; ";
    if (Overlap(waits, hand.tp_fln) || Overlap(waits, hand.tp_fsh)) out << "seat " << seat << ": ron offered in furiten; ";
  }
  return out.str();
}

// What must hold after every event: no point is made or lost and, while the
// hand is played, each seat's tile count agrees between its hand and its
// command object, its judge agrees with a recomputation, a riichi hand
// stays tenpai and every win offered is a complete hand out of furiten.
std::string BrokenInvariant(const CTable& table, const CTableDriver& driver) {
  std::ostringstream out;
  for (SeatIndex seat = 0; seat < SEAT_COUNT && !driver.HandOver(); ++seat) {
    const CSeatHand& hand = table.hands[seat];
    const CSeatCommand& command = *table.commands[seat];
    const int held = static_cast<int>(command.ts_pai.size());
    if (hand.tp_psz != held) out << "seat " << seat << ": tp_psz " << hand.tp_psz << ", holds " << held << "; ";
    const int tiles = held + 3 * static_cast<int>(hand.tp_furo.size());
    if (held > 0 && tiles != 13 && tiles != 14) out << "seat " << seat << ": " << tiles << " tiles with melds; ";
    if (const std::string drift = command.judge.Verify(); !drift.empty()) {
      out << "seat " << seat << " judge: " << drift << "; ";
    }
    if (hand.tp_rlv != 0 && tiles == 13 && CalcShanten(command.ts_pai) > 0) {
      out << "seat " << seat << ": riichi hand not tenpai; ";
    }
  }
  if (!driver.HandOver()) out << BrokenOffer(table);
  if (PointsOnTable(table) != kStartingTotal) out << "points on the table " << PointsOnTable(table) << "; ";
  if (table.wall && table.roundInfo.yp_crest != CRoundInfo::kLiveTilesAtStart - driver.DrawsMade()) {
    out << "yp_crest " << table.roundInfo.yp_crest << " after " << driver.DrawsMade() << " draws; ";
  }
  return out.str();
}

struct Tally {
  int hands = 0, tsumo = 0, ron = 0, multipleRon = 0, nagashi = 0, draws = 0;
  int discards = 0, riichi = 0, pon = 0, chi = 0, kans = 0;

  Tally& operator+=(const Tally& other) {
    hands += other.hands, tsumo += other.tsumo, ron += other.ron, multipleRon += other.multipleRon;
    nagashi += other.nagashi, draws += other.draws, discards += other.discards, riichi += other.riichi;
    pon += other.pon, chi += other.chi, kans += other.kans;
    return *this;
  }
};

// The hand's events from the table's log.
void CountEvents(const CTable& table, Tally& tally) {
  for (const GameEvent& event : table.events) {
    tally.discards += event.type == GAME_EVENT_DISCARD;
    tally.riichi += event.type == GAME_EVENT_REACH;
    tally.pon += event.type == GAME_EVENT_PON;
    tally.chi += event.type == GAME_EVENT_CHI;
    tally.kans += event.type == GAME_EVENT_ANKAN || event.type == GAME_EVENT_KAKAN || event.type == GAME_EVENT_MINKAN;
  }
}

int SumOfCounter(const CTable& table, const char* name) {
  int sum = 0;
  for (const CSeatStats& stats : table.stats) sum += stats.record.at(StatisticsIndexOf(name));
  return sum;
}

// After the game's end: ranks 0-3 each once, and the counters of the whole
// game agree with what was played.
std::string BrokenGameRecord(const CTable& table, const Tally& game) {
  std::ostringstream out;
  std::array<bool, SEAT_COUNT> ranked{};
  for (const CSeatStats& stats : table.stats) {
    if (IsSeat(stats.up_rnk)) ranked[stats.up_rnk] = true;
  }
  if (std::count(ranked.begin(), ranked.end(), true) != SEAT_COUNT) out << "ranks not 0-3 each once; ";
  auto expect = [&](const char* name, int sum) {
    if (SumOfCounter(table, name) != sum) out << name << " " << SumOfCounter(table, name) << " != " << sum << "; ";
  };
  expect("a_hanchan_total", SEAT_COUNT);
  expect("a_kyoku_total", SEAT_COUNT * game.hands);
  expect("a_rank1_total", 1);
  expect("a_rank4_total", 1);
  expect("a_agari_total", game.tsumo + game.ron + game.nagashi);
  expect("a_uchikomi_total", game.ron);
  expect("a_mouda_total", game.discards);
  return out.str();
}

// Every winner scored a hand with a yaku (dora alone are none) and gained
// by it.
std::string BrokenWin(const CTable& table, const HandOutcome& outcome) {
  std::ostringstream out;
  for (SeatIndex winner : outcome.winners) {
    const CHandResult& result = table.commands[winner]->ts_fix;
    YakuSet yaku = result.yaku;
    yaku.reset(YAKU_DORA).reset(YAKU_AKA_DORA).reset(YAKU_URA_DORA);
    if (yaku.none() || result.scalias <= 0) out << "winner " << winner << " scored no yaku; ";
    if (table.stats[winner].up_dsc <= 0) out << "winner " << winner << " gained " << table.stats[winner].up_dsc << "; ";
  }
  return out.str();
}

TEST(TableSimulationTest, GamesByTheDefaultChoicesKeepTheTableConsistent) {
  CTable table;
  CTableDriver driver(table, kSeed);
  // Some wins are passed, so that furiten arises.
  OptionRates rates;
  rates.tsumo = 80;
  rates.ron = 70;
  driver.SetOptionRates(rates);
  driver.SetObserver([&](const CTable& observed) {
    std::string broken = BrokenInvariant(observed, driver);
    if (broken.empty()) return;
    if (!observed.events.empty()) {
      const GameEvent& last = observed.events.back();
      broken += "last logged event: type " + std::to_string(last.type) + " seat " + std::to_string(last.seat) +
                " tile " + std::to_string(last.tile);
    }
    throw DriverError(broken);
  });
  Tally tally;
  int hand = 0;
  int games = 0;
  // Each game seats the players in the next of the 24 seat orders, so that
  // turn order is not always seat order.
  std::array<SeatIndex, SEAT_COUNT> seatOrder = {0, 1, 2, 3};
  while (hand < kHands && !HasFailure()) {
    driver.StartGame(seatOrder);
    std::next_permutation(seatOrder.begin(), seatOrder.end());
    ++games;
    Tally game;
    while (!driver.GameOver() && hand < kHands && !HasFailure()) {
      ++hand;
      ++game.hands;
      const std::string where = "seed " + std::to_string(kSeed) + ", hand " + std::to_string(hand);
      try {
        table.events.clear();
        driver.StartHand();
        const HandOutcome outcome = driver.PlayToEnd();
        CountEvents(table, game);
        if (outcome.end == HandEnd::kExhaustiveDraw) {
          EXPECT_TRUE(outcome.winners.empty()) << where;
          ++game.draws;
        } else {
          ASSERT_FALSE(outcome.winners.empty()) << where;
          game.tsumo += outcome.end == HandEnd::kTsumo;
          game.ron += outcome.end == HandEnd::kRon;
          game.multipleRon += outcome.end == HandEnd::kRon && outcome.winners.size() > 1;
          game.nagashi += outcome.end == HandEnd::kNagashi;
          if (outcome.end != HandEnd::kNagashi) {
            EXPECT_EQ(BrokenWin(table, outcome), "") << where;
          }
        }
        driver.Settle();
      } catch (const std::exception& error) {
        ADD_FAILURE() << where << ": " << error.what();
        break;
      }
      int32_t scores = 0;
      for (const CSeatStats& stats : table.stats) {
        EXPECT_EQ(stats.up_dsc, 0) << where;
        scores += stats.up_hsc;
      }
      EXPECT_EQ(table.referee.gp_rbn, 0) << where;
      EXPECT_EQ(scores + kDepositValue * table.referee.gp_rbs, kStartingTotal) << where;
    }
    tally += game;
    if (!driver.GameOver()) break;
    driver.EndGame();
    EXPECT_EQ(BrokenGameRecord(table, game), "") << "seed " << kSeed << ", game " << games << " ending at hand " << hand;
  }

  // The sample reached every way a hand ends and every kind of call.
  EXPECT_GT(tally.tsumo, 0);
  EXPECT_GT(tally.ron, 0);
  EXPECT_GT(tally.draws, 0);
  EXPECT_GT(tally.riichi, 0);
  EXPECT_GT(tally.pon, 0);
  EXPECT_GT(tally.chi, 0);
  EXPECT_GT(tally.kans, 0);
  std::cout << "[ sample   ] " << hand << " hands in " << games << " games: " << tally.tsumo << " tsumo, " << tally.ron
            << " ron (" << tally.multipleRon << " by several seats), " << tally.nagashi << " nagashi, " << tally.draws
            << " draws; " << tally.riichi << " riichi, " << tally.pon << " pon, " << tally.chi << " chi, " << tally.kans
            << " kans\n";
}

TEST(TableSimulationTest, OneSeedPlaysTheSameGame) {
  auto play = [](uint32_t seed) {
    CTable table;
    CTableDriver driver(table, seed);
    driver.StartGame();
    std::vector<int32_t> trace;
    for (int hand = 0; hand < 4 && !driver.GameOver(); ++hand) {
      driver.PlayHand();
      for (const CSeatStats& stats : table.stats) trace.push_back(stats.up_hsc);
      trace.push_back(static_cast<int32_t>(table.events.size()));
    }
    return trace;
  };
  EXPECT_EQ(play(11), play(11));
  EXPECT_NE(play(11), play(12));
}

}  // namespace
}  // namespace rules::testing
