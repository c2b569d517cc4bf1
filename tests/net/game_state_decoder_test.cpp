#include "net/game_state_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/bit_stream.h"
#include "game/rules/seat_command.h"
#include "game/rules/table_copy.h"
#include "game/rules/game_state_text.h"
#include "tests/game/rules/table_driver.h"
#include "tests/game/rules/table_fingerprint.h"
#include "tests/net/game_state_writer.h"

namespace {

using net::DecodeOnlineGameState;
using net::testing::GameStateTextOf;
using net::testing::GameStateWriter;
using net::testing::StoreGameStateText;
using net::testing::WriteGameState;
using rules::CMeld;
using rules::CTable;
using rules::KeyValueMap;
using rules::MakeTileId;
using rules::SEAT_COUNT;
using rules::SeatIndex;
using rules::testing::TableFingerprint;

// Decodes `map` as the whole game state into `table`; the own seat, or -2
// when the text was refused.
int DecodeMap(const KeyValueMap& map, CTable& table) {
  StoreGameStateText(GameStateTextOf(map));
  int ownSeat = -2;
  return DecodeOnlineGameState(table, ownSeat) ? ownSeat : -2;
}

// A table in the middle of a game played by the engine: two hands settled,
// the third played to its end but not settled, so rivers, melds, dora and
// the winner's hand result are all filled. The view seat is then `ownSeat`,
// whose command object the state's seat command keys describe.
std::unique_ptr<CTable> PlayedTable(uint32_t seed) {
  auto table = std::make_unique<CTable>();
  rules::testing::CTableDriver driver(*table, seed);
  rules::testing::OptionRates rates;
  rates.pon = 80;
  rates.chi = 60;
  driver.SetOptionRates(rates);
  driver.StartGame();
  driver.PlayHand();
  driver.PlayHand();
  driver.StartHand();
  driver.PlayToEnd();
  table->stats[1].up_unm = "山田";
  table->stats[1].up_area = "東京都";
  table->stats[2].up_prof = "一行目\n二行目";
  table->rp_ct = "ルール";
  return table;
}

TEST(GameStateDecoderTest, EmptyTextGivesZerosSeatZeroAndNoMeld) {
  CTable table;
  table.hands[2].tp_furo.push_back(CMeld(MakeTileId(0, 31), MakeTileId(1, 31), MakeTileId(2, 31), 1));
  rules::GameStateText[0] = '\0';
  int ownSeat = -2;
  ASSERT_TRUE(DecodeOnlineGameState(table, ownSeat));

  EXPECT_EQ(ownSeat, 0);
  EXPECT_EQ(table.viewSeat, 0);
  ASSERT_NE(table.commands[0], nullptr);
  for (SeatIndex seat = 1; seat < SEAT_COUNT; ++seat) EXPECT_EQ(table.commands[seat], nullptr);
  // Values the constructors preset become 0.
  EXPECT_EQ(table.rp_ld, 0);
  EXPECT_EQ(table.rp_py, 0);
  EXPECT_EQ(table.referee.gp_ifst, 0);
  EXPECT_EQ(table.roundInfo.yp_lkan, 0);
  EXPECT_EQ(table.stats[3].up_lvl, 0);
  EXPECT_EQ(table.stats[3].up_rtt, 0);
  EXPECT_EQ(table.hands[1].tp_mzn, 0);
  EXPECT_EQ(table.hands[1].tp_ptg, 0);
  EXPECT_EQ(table.commands[0]->ts_snm, 0);
  // Fixed arrays keep their values; the meld already held stays alone.
  EXPECT_EQ(table.referee.gp_oyj, (std::array<int32_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(table.stats[2].up_r2i, (std::array<int32_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(table.hands[2].tp_furo.size(), 1u);
  for (SeatIndex seat : {0, 1, 3}) EXPECT_TRUE(table.hands[seat].tp_furo.empty());
}

// The texts as the service sends them, and what the table holds after.
TEST(GameStateDecoderTest, TextsAreConvertedFromEucJpExceptTheTableText) {
  struct Case {
    const char* key;
    std::string sent;
    std::string stored;
    std::function<const std::string&(const CTable&)> field;
  };
  const std::vector<Case> cases = {
      {"up_unm1", "\xBB\xB3\xC5\xC4", "山田", [](const CTable& t) -> const std::string& { return t.stats[1].up_unm; }},
      {"up_area2", "\xC5\xEC\xB5\xFE", "東京", [](const CTable& t) -> const std::string& { return t.stats[2].up_area; }},
      {"up_prof3", "line\aover\a\xBB\xB3", "line\nover\n山",
       [](const CTable& t) -> const std::string& { return t.stats[3].up_prof; }},
      // A BEL outside the profile is a control byte that the conversion drops.
      {"up_unm0", "a\ab", "ab", [](const CTable& t) -> const std::string& { return t.stats[0].up_unm; }},
      {"rp_ct", "\xBB\xB3\a", "\xBB\xB3\a", [](const CTable& t) -> const std::string& { return t.rp_ct; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    KeyValueMap map;
    GameStateWriter(map).Text(c.key, c.sent);
    CTable table;
    ASSERT_EQ(DecodeMap(map, table), 0);
    EXPECT_EQ(c.field(table), c.stored);
  }
}

TEST(GameStateDecoderTest, MeldsAreAppendedInIndexOrder) {
  const CMeld pon(MakeTileId(0, 31), MakeTileId(1, 31), MakeTileId(2, 31), 1);
  const CMeld chi(MakeTileId(0, 3), MakeTileId(1, 4), MakeTileId(0, 5), 3);
  const CMeld kan(MakeTileId(0, 9), MakeTileId(1, 9), MakeTileId(2, 9), MakeTileId(3, 9), -1);
  KeyValueMap map;
  GameStateWriter w(map);
  w.Int("tp_furo2max", 3);
  w.Record("tp_furo20", chi);
  w.Record("tp_furo21", kan);
  w.Record("tp_furo22", pon);
  w.Record("tp_furo23", kan);  // beyond the count: not read
  w.Int("tp_furo1max", 0);
  w.Record("tp_furo10", chi);
  w.Int("tp_furo3max", 2);
  w.Record("tp_furo30", chi);
  w.Record("tp_furo31", kan);

  CTable table;
  table.hands[3].tp_furo.push_back(pon);
  table.hands[3].tp_furo.push_back(pon);
  ASSERT_EQ(DecodeMap(map, table), 0);

  auto tiles = [](const rules::MeldList& melds) {
    std::vector<int> ids;
    for (const CMeld& meld : melds) ids.insert(ids.end(), std::begin(meld.ctt), std::end(meld.ctt));
    return ids;
  };
  EXPECT_EQ(tiles(table.hands[2].tp_furo), tiles({chi, kan, pon}));
  EXPECT_TRUE(table.hands[1].tp_furo.empty());
  EXPECT_EQ(tiles(table.hands[3].tp_furo), tiles({pon, pon, chi, kan}));
  EXPECT_EQ(table.hands[2].tp_furo[1].typ, rules::KANTSU);
}

// Per-seat keys carry their seat; the seat command keys are read for the
// own seat only and fill a fresh command object.
TEST(GameStateDecoderTest, SeatSuffixesAndOwnSeatKeys) {
  KeyValueMap map;
  GameStateWriter w(map);
  w.Int("userno", 3);
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const std::string n = std::to_string(seat);
    w.Int("up_hsc" + n, 100 + seat);
    w.IntList("kp_p1" + n, {MakeTileId(0, seat), MakeTileId(1, seat)});
    w.Int("tp_psz" + n, 10 + seat);
    w.Int("ts_tcn" + n, 20 + seat);
    w.Int("ts_nmd" + n, 30 + seat);
    w.Int("ti_m3s" + n, 1 + seat);
  }
  CTable table;
  table.CreateSeatCommand(3).ts_pai = {MakeTileId(0, 1)};
  table.CreateSeatCommand(1).ts_tcn = 77;
  table.hands[1].ts_nmd = 88;
  ASSERT_EQ(DecodeMap(map, table), 3);

  EXPECT_EQ(table.viewSeat, 3);
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    EXPECT_EQ(table.stats[seat].up_hsc, 100 + seat);
    EXPECT_EQ(table.rivers[seat].kp_p1, (rules::TileVector{MakeTileId(0, seat), MakeTileId(1, seat)}));
    EXPECT_EQ(table.hands[seat].tp_psz, 10 + seat);
  }
  const rules::CSeatCommand& own = *table.commands[3];
  EXPECT_EQ(own.ts_tcn, 23);
  EXPECT_EQ(own.judge.ti_m3s, 4);
  EXPECT_TRUE(own.ts_pai.empty()) << "the command object is a fresh one";
  EXPECT_EQ(table.hands[3].ts_nmd, 33);
  EXPECT_EQ(table.commands[1]->ts_tcn, 77);
  EXPECT_EQ(table.hands[1].ts_nmd, 88);
  EXPECT_EQ(table.hands[0].ts_nmd, 0);
  EXPECT_EQ(table.commands[0], nullptr);
}

// A table reached by play, written and decoded into an empty table, holds
// every field the state carries; the fields it does not carry are those of
// the empty table.
TEST(GameStateDecoderTest, PlayedTableRoundTrips) {
  for (const uint32_t seed : {3u, 11u, 29u}) {
    std::unique_ptr<CTable> played = PlayedTable(seed);
    for (SeatIndex ownSeat = 0; ownSeat < SEAT_COUNT; ++ownSeat) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", own seat " << ownSeat);
      CTable decoded;
      ASSERT_EQ(DecodeMap(WriteGameState(*played, ownSeat), decoded), ownSeat);

      // What the decoded table should be: the played one seen from the own
      // seat, with the parts the state leaves out as an empty table has them.
      const CTable empty;
      CTable expected;
      CopyTable(expected, *played);
      expected.viewSeat = ownSeat;
      expected.viewSeatCopy = empty.viewSeatCopy;
      expected.events.clear();
      expected.DeleteWall();
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        if (seat != ownSeat) expected.DeleteSeatCommand(seat);
        expected.stats[seat].record = empty.stats[seat].record;
      }
      rules::CReferee& r = expected.referee;
      r.roundWind = empty.referee.roundWind;
      r.lastTile = empty.referee.lastTile;
      r.pendingSeenKind = empty.referee.pendingSeenKind;
      r.firstWind = empty.referee.firstWind;
      r.lastDiscarder = empty.referee.lastDiscarder;
      EXPECT_EQ(TableFingerprint(decoded), TableFingerprint(expected));
    }
  }
}

TEST(GameStateDecoderTest, FieldsTheStateDoesNotCarryStayUntouched) {
  std::unique_ptr<CTable> played = PlayedTable(5);
  CTable table;
  CopyTable(table, *played);
  table.referee.roundWind = 28;
  table.referee.lastDiscarder = 2;
  table.stats[1].record[7] = 1234;
  table.events.push_back(rules::GameEvent{3, 1, 4, 255});
  table.viewSeatCopy = 2;
  // The state's melds are appended: the table starts without them.
  for (rules::CSeatHand& hand : table.hands) hand.tp_furo.clear();
  const rules::TileVector wallTiles = table.wall->tiles;

  ASSERT_EQ(DecodeMap(WriteGameState(*played, 1), table), 1);
  EXPECT_EQ(table.referee.roundWind, 28);
  EXPECT_EQ(table.referee.lastDiscarder, 2);
  EXPECT_EQ(table.stats[1].record[7], 1234);
  EXPECT_EQ(table.events.back().seat, 1);
  EXPECT_EQ(table.viewSeatCopy, 2);
  ASSERT_NE(table.wall, nullptr);
  EXPECT_EQ(table.wall->tiles, wallTiles);
  ASSERT_NE(table.commands[2], nullptr);
  EXPECT_EQ(table.commands[2]->ts_pai, played->commands[2]->ts_pai);
}

// Texts with one value out of what the table can hold; each is refused as a
// whole, leaving the table and the own seat as they were.
TEST(GameStateDecoderTest, OutOfRangeValuesAreRefused) {
  const int32_t tooMany = 1000;
  const std::vector<rules::TileId> longRiver(tooMany, MakeTileId(0, 1));
  const CMeld badMeld(MakeTileId(0, 1), 40, MakeTileId(0, 3), 1);
  struct Case {
    const char* name;
    std::function<void(GameStateWriter&)> spoil;
  };
  const std::vector<Case> cases = {
      {"userno 4", [](GameStateWriter& w) { w.Int("userno", 4); }},
      {"userno -1", [](GameStateWriter& w) { w.Int("userno", -1); }},
      {"meld count 5", [](GameStateWriter& w) { w.Int("tp_furo1max", 5); }},
      {"meld count -1", [](GameStateWriter& w) { w.Int("tp_furo1max", -1); }},
      {"meld count 2^31", [](GameStateWriter& w) { w.Unsigned("tp_furo1max", 0x80000000u); }},
      {"meld count past four held", [](GameStateWriter& w) { w.Int("tp_furo0max", 4); }},
      {"meld tile 40", [&](GameStateWriter& w) {
         w.Int("tp_furo2max", 1);
         w.Record("tp_furo20", badMeld);
       }},
      {"river of 1000", [&](GameStateWriter& w) { w.IntList("kp_p13", longRiver); }},
      {"river flags of 1000", [&](GameStateWriter& w) { w.IntList("kp_f22", longRiver); }},
      {"river tile 40", [](GameStateWriter& w) { w.IntList("kp_p21", {MakeTileId(0, 1), 40}); }},
      {"river tile 256", [](GameStateWriter& w) { w.IntList("kp_p20", {256}); }},
      {"dora tile -1", [](GameStateWriter& w) { w.IntList("yp_dora", {-1}); }},
      {"six dora indicators", [](GameStateWriter& w) { w.IntList("yp_dora", {1, 2, 3, 4, 5, 6}); }},
      {"137 wall counters", [](GameStateWriter& w) { w.IntList("yp_flag", std::vector<int32_t>(137, 0)); }},
      {"15 tiles in hand", [](GameStateWriter& w) { w.Int("tp_psz2", 15); }},
      {"-1 tiles in hand", [](GameStateWriter& w) { w.Int("tp_psz2", -1); }},
      {"15 concealed tiles", [](GameStateWriter& w) { w.IntList("ts_pai1", std::vector<int32_t>(15, 1)); }},
      {"concealed tile 34", [](GameStateWriter& w) { w.IntList("ts_pai1", {34}); }},
      {"seat order 0 1 1 3", [](GameStateWriter& w) { w.IntArray("gp_oyj", std::array<int32_t, 4>{0, 1, 1, 3}); }},
      {"seat at rank 4", [](GameStateWriter& w) { w.IntArray("up_r2i2", std::array<int32_t, 4>{0, 1, 2, 4}); }},
      {"rank of seat -1", [](GameStateWriter& w) { w.IntArray("up_i2r0", std::array<int32_t, 4>{-1, 0, 1, 2}); }},
      {"rank 7", [](GameStateWriter& w) { w.Int("up_rnk1", 7); }},
      {"dealer 4", [](GameStateWriter& w) { w.Int("gp_oya", 4); }},
      {"dealer position -1", [](GameStateWriter& w) { w.Int("gp_loya", -1); }},
      {"round wind 4", [](GameStateWriter& w) { w.Int("gp_lbak", 4); }},
      {"current seat 9", [](GameStateWriter& w) { w.Int("gp_lp", 9); }},
      {"first kan seat -2", [](GameStateWriter& w) { w.Int("yp_lkan", -2); }},
      {"liable seat 4", [](GameStateWriter& w) { w.Int("tp_ptg3", 4); }},
      {"five of a kind", [](GameStateWriter& w) {
         std::array<int, rules::KIND_COUNT> counts{};
         counts[12] = 5;
         w.IntArray("ti_sum1", counts);
       }},
      {"15 tiles in a block", [](GameStateWriter& w) { w.IntArray("ti_lcs1", std::array<int, 4>{15, 0, 0, 0}); }},
      {"wall stack 17", [](GameStateWriter& w) { w.Record("yp_pw", rules::CWallPosition(1, 17, 1)); }},
      {"wall side -1", [](GameStateWriter& w) { w.Record("yp_pt", rules::CWallPosition(-1, 3, 0)); }},
      {"hand result tile 99", [](GameStateWriter& w) {
         rules::CHandResult result;
         result.c_pai = {MakeTileId(0, 1), 99};
         w.Record("ts_fix1", result);
       }},
      {"hand result meld tile 40", [&](GameStateWriter& w) {
         rules::CHandResult result;
         result.mentsu[2] = badMeld;
         w.Record("ts_fix1", result);
       }},
  };

  std::unique_ptr<CTable> played = PlayedTable(7);
  const KeyValueMap sound = WriteGameState(*played, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTable table;
    CopyTable(table, *played);
    // The state's melds are appended: the table starts without them, but
    // for four on seat 0, to which the state adds none.
    for (rules::CSeatHand& hand : table.hands) hand.tp_furo.clear();
    for (int i = 0; i < 4; ++i) table.hands[0].tp_furo.push_back(CMeld());
    {
      // The text is sound but for the one value.
      KeyValueMap withHeldMelds = sound;
      GameStateWriter(withHeldMelds).Int("tp_furo0max", 0);
      CTable check;
      CopyTable(check, table);
      ASSERT_EQ(DecodeMap(withHeldMelds, check), 1);
    }
    KeyValueMap map = sound;
    GameStateWriter w(map);
    w.Int("tp_furo0max", 0);
    c.spoil(w);
    const std::string before = TableFingerprint(table);
    StoreGameStateText(GameStateTextOf(map));
    int ownSeat = -7;
    EXPECT_FALSE(DecodeOnlineGameState(table, ownSeat));
    EXPECT_EQ(ownSeat, -7);
    EXPECT_EQ(TableFingerprint(table), before);
  }
}

TEST(GameStateDecoderTest, TextFillingTheBufferWithoutItsEndIsRefused) {
  CTable table;
  const std::string before = TableFingerprint(table);
  std::memset(rules::GameStateText, 'A', rules::GAME_STATE_TEXT_SIZE);
  int ownSeat = -7;
  EXPECT_FALSE(DecodeOnlineGameState(table, ownSeat));
  EXPECT_EQ(ownSeat, -7);
  EXPECT_EQ(TableFingerprint(table), before);

  // One byte shorter, the same bytes are a text (an unreadable one, which
  // reads as empty).
  rules::GameStateText[rules::GAME_STATE_TEXT_SIZE - 1] = '\0';
  EXPECT_TRUE(DecodeOnlineGameState(table, ownSeat));
  EXPECT_EQ(ownSeat, 0);
}

}  // namespace
