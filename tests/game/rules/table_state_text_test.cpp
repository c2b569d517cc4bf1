/*
 * Builds table-state texts from a known mid-hand position and checks what LoadTableState puts into
 * a CTable: seat hands or a deal from the loaded wall, seat statistics, the referee's round
 * values, the event log and, when asked, the tab-separated player-detail sections. FillTable first
 * gives a table values of its own, so each test can tell loaded values from kept ones. Spoiled or
 * cut texts are loaded one after another into a single filled table, and TableFingerprint must
 * show no change after each refusal. As the tests use it, the third argument of LoadTableState
 * deals from the wall instead of reading the hand blocks, and the fourth turns on detail reading.
 */
#include "game/rules/table_state_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/rules/seat_command.h"
#include "game/rules/wall.h"
#include "sdk/file/kanji_code.h"
#include "tests/game/rules/table_fingerprint.h"
#include "tests/game/rules/table_state_builder.h"

namespace rules {
namespace {

using testing::DetailFields;
using testing::TableFingerprint;
using testing::TableStateSetup;
using testing::TableStateText;

// Turns a source literal into the EUC-JP bytes the builder writes; the tests then expect the
// loaded string to equal the original literal, so the load converts it back.
std::string EucFromShiftJIS(std::string text) {
  tamskGameSDK3rd::ConvertKanjiCode(text, tamskGameSDK3rd::KANJI_CODE_EUC_JP, tamskGameSDK3rd::KANJI_CODE_SHIFT_JIS);
  return text;
}

// 15 two-byte characters and one digit: 31 bytes in both encodings, so the
// name fills its 32-byte place with the ending zero.
const std::string kLongName = "あいうえおかきくけこさしすせそ1";

// A wall in a scrambled but fixed order: tile i of the ordered wall moves to
// place (i * 45) mod 136 (45 is prime to 136).
std::array<uint8_t, WALL_TILE_COUNT> ScrambledWall() {
  // Some places as examples: tile 1 lands at 45, tile 3 at 135, and tile 4 at 180 - 136 = 44. Each
  // place is hit once, so every tile still appears exactly once.
  std::array<uint8_t, WALL_TILE_COUNT> wall{};
  for (int i = 0; i < WALL_TILE_COUNT; ++i) wall[i * 45 % WALL_TILE_COUNT] = MakeTileId(i / 34, i % 34);
  return wall;
}

// A position in the middle of a hand, seen from seat 1.
TableStateSetup KnownPosition() {
  TableStateSetup setup;
  setup.viewSeat = '1';
  setup.wall = ScrambledWall();
  setup.handSizes = {13, 14, 10, 0};
  // Each seat takes the copy index equal to its seat number, so no tile sits in two hands. Seats 0
  // and 2 get even kinds 0 to 26, and seats 1 and 3 get odd kinds 1 to 27.
  for (int seat = 0; seat < 4; ++seat) {
    for (int i = 0; i < 14; ++i) setup.handBlocks[seat][i] = MakeTileId(seat, 2 * i + (seat % 2));
  }
  setup.roundWind = 1;
  setup.dealerPosition = 2;
  setup.honba = 3;
  setup.dealer = 1;
  setup.seatOrder = {3, 0, 1, 2};
  setup.startTime = 0x5F000001;
  setup.gameId = 0xFEDCBA98;
  setup.tableId = 0x01020304;
  setup.die0 = 2;
  setup.die1 = 6;
  // kLongName in seat 3 checks a name that fills 31 of its 32 bytes; the other names are shorter
  // and mix character widths.
  const std::string names[4] = {"東家", "ＳＯＵＴＨ", "西の人", kLongName};
  for (int seat = 0; seat < 4; ++seat) {
    testing::TableStateSeat& s = setup.seats[seat];
    // Every value differs per seat so a mix-up between seats shows. The uid has its top bit set
    // and the hand change uses the full 16 bits, which checks how signs are handled on the way in.
    s.sys = 1000 + seat;
    s.uid = 0x80000000u + seat;
    s.startScore = 250 - seat;
    s.handChange = 65535 - seat;
    s.name = EucFromShiftJIS(names[seat]);
    s.score = 300 + 10 * seat;
  }
  // Events of three different seats; the load must give them back unchanged, whatever seat order
  // or dealer it reads.
  setup.events = {{GAME_EVENT_DRAW, 1, MakeTileId(2, 5), 255},
                 {GAME_EVENT_DISCARD, 1, MakeTileId(2, 5), 255},
                 {GAME_EVENT_PON, 2, MakeTileId(2, 5), MakeTileId(1, 5)},
                 {GAME_EVENT_ANKAN, 3, 30, 255}};
  return setup;
}

// A table with a state of its own, to see what a load replaces and what a
// refused load leaves alone.
void FillTable(CTable& table) {
  // These values let later checks see what a load replaces and what it keeps: view seat 3, dice 1
  // and 1, a name, level 12, ranking value 40, round winds 1, one reach event, a wall, and a
  // command for seat 2 holding one tile.
  table.viewSeat = 3;
  table.CreateWall();
  table.CreateSeatCommand(2);
  table.commands[2]->ts_pai = {MakeTileId(0, 0)};
  table.referee.gp_d0 = 1;
  table.referee.gp_d1 = 1;
  table.stats[0].up_unm = "before";
  table.stats[2].up_lvl = 12;
  table.stats[3].up_mdl = 40;
  table.rp_bk = 1;
  table.events = {{GAME_EVENT_REACH, 0, 255, 255}};
}

TEST(TableStateTextTest, KnownPositionLoadsIntoTheTable) {
  const TableStateSetup setup = KnownPosition();
  CTable table;
  FillTable(table);
  // false, false: hands are read from the blocks and the detail sections are skipped.
  ASSERT_EQ(LoadTableState(table, TableStateText(setup), false, false), TableStateResult::kLoaded);

  EXPECT_EQ(table.viewSeat, 1);
  ASSERT_NE(table.wall, nullptr);
  EXPECT_EQ(table.wall->tiles, TileVector(setup.wall.begin(), setup.wall.end()));
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    SCOPED_TRACE(seat);
    ASSERT_NE(table.commands[seat], nullptr);
    const auto& block = setup.handBlocks[seat];
    // Only the first handSizes[seat] tiles of each 14-tile block become the hand: 13, 14, 10 and 0
    // tiles.
    EXPECT_EQ(table.commands[seat]->ts_pai, TileVector(block.begin(), block.begin() + setup.handSizes[seat]));
    const CSeatStats& stats = table.stats[seat];
    EXPECT_EQ(stats.up_sys, 1000 + seat);
    // 0x80000000 + seat read as int32 is INT32_MIN + seat, so the uid keeps its bits but turns
    // negative.
    EXPECT_EQ(stats.up_uid, static_cast<int32_t>(0x80000000u + seat));
    EXPECT_EQ(stats.up_ssc, 250 - seat);
    EXPECT_EQ(stats.up_dsc, 65535 - seat);  // the hand change is stored unsigned
    EXPECT_EQ(stats.up_hsc, 300 + 10 * seat);
  }
  EXPECT_EQ(table.stats[0].up_unm, "東家");
  EXPECT_EQ(table.stats[1].up_unm, "ＳＯＵＴＨ");
  EXPECT_EQ(table.stats[2].up_unm, "西の人");
  EXPECT_EQ(table.stats[3].up_unm, kLongName);
  // The length check makes sure the name compared above really takes 31 bytes, one short of its
  // field.
  ASSERT_EQ(kLongName.size(), 31u);

  const CReferee& referee = table.referee;
  // These mirror the builder fields in order: round wind 1, dealer position 2, honba 3, dealer 1,
  // seat order, start time, game id, table id, and dice 2 and 6.
  EXPECT_EQ(referee.gp_lbak, 1);
  EXPECT_EQ(referee.gp_loya, 2);
  EXPECT_EQ(referee.gp_lren, 3);
  EXPECT_EQ(referee.gp_oya, 1);
  EXPECT_EQ(referee.gp_oyj, (std::array<int32_t, 4>{3, 0, 1, 2}));
  EXPECT_EQ(referee.gp_btm, 0x5F000001);
  EXPECT_EQ(referee.gp_gid, 0xFEDCBA98u);
  EXPECT_EQ(referee.gp_tid, 0x01020304u);
  EXPECT_EQ(referee.gp_d0, 2);
  EXPECT_EQ(referee.gp_d1, 6);
  EXPECT_EQ(table.events, setup.events);

  // The dead wall comes from the break of the loaded dice and dealer, not
  // from the dice the table held before (1 and 1).
  const CWallPosition expectedBreak = WallBreakFromDice(2, 6, referee.gp_oya, true);
  // The first dora indicator is the wall tile at offset -6 from that break, and the first
  // replacement tile is the one at -2. Both are looked up in the loaded wall through the same
  // CWallPosition.
  EXPECT_EQ(table.roundInfo.yp_pw.IndexAt(0), expectedBreak.IndexAt(0));
  ASSERT_EQ(table.wall->doraIndicators.size(), 5u);
  EXPECT_EQ(table.wall->doraIndicators[0], setup.wall[expectedBreak.IndexAt(-6)]);
  EXPECT_EQ(table.wall->replacementTiles[0], setup.wall[expectedBreak.IndexAt(-2)]);

  // Without details the detail values stay as they were.
  EXPECT_EQ(table.stats[2].up_lvl, 12);
  EXPECT_EQ(table.stats[3].up_mdl, 40);
}

TEST(TableStateTextTest, DealFromWallDealsTheLoadedWallFromTheDealerAndIgnoresTheHandBlocks) {
  // Seat order 3, 0, 1, 2 at dealer position 2: seat 1 deals, and the hands
  // go to seats 1, 2, 3, 0. The text's own dealer byte gives way to the order.
  TableStateSetup setup = KnownPosition();
  // Set away from 1 so that gp_oya == 1 below proves the dealer comes from
  // seatOrder[dealerPosition] = seatOrder[2] = 1.
  setup.dealer = 3;
  // Blocks and sizes that would be refused if they were read.
  setup.handSizes = {99, 99, 99, 99};
  for (auto& block : setup.handBlocks) block.fill(255);

  CTable table;
  FillTable(table);
  // true: the wall is dealt from the dealer, so the 99 sizes and the 255 tiles are never checked
  // and the load succeeds.
  ASSERT_EQ(LoadTableState(table, TableStateText(setup), true, false), TableStateResult::kLoaded);

  EXPECT_EQ(table.referee.gp_oya, 1);
  CWall& wall = *table.wall;
  EXPECT_EQ(wall.tiles, TileVector(setup.wall.begin(), setup.wall.end()));
  std::array<TileVector, SEAT_COUNT> expected;
  // Deals the expected result from the same wall and break. Deal fills the array by distance from
  // the dealer, so expected is indexed by distance and mapped to seats through dealOrder.
  wall.Deal(WallBreakFromDice(setup.die0, setup.die1, 1, true), expected);
  const SeatIndex dealOrder[SEAT_COUNT] = {1, 2, 3, 0};
  for (int distance = 0; distance < SEAT_COUNT; ++distance) {
    const SeatIndex seat = dealOrder[distance];
    SCOPED_TRACE(seat);
    ASSERT_NE(table.commands[seat], nullptr);
    EXPECT_EQ(table.commands[seat]->ts_pai, expected[distance]);
    // The dealer starts with 14 tiles and the others with 13, and each seat's known tiles are
    // exactly its dealt tiles.
    EXPECT_EQ(table.hands[seat].tp_psz, distance == 0 ? 14 : 13);
    EXPECT_EQ(wall.knownTiles[seat], std::set<TileId>(expected[distance].begin(), expected[distance].end()));
  }
  // The loaded round and players replaced what the start of the game set.
  EXPECT_EQ(table.referee.gp_d0, setup.die0);
  EXPECT_EQ(table.referee.gp_d1, setup.die1);
  EXPECT_EQ(table.referee.gp_oyj, (std::array<int32_t, 4>{3, 0, 1, 2}));
  // Seat 2's score is 300 + 10 × 2 = 320 from KnownPosition.
  EXPECT_EQ(table.stats[2].up_hsc, 320);
  EXPECT_EQ(table.stats[3].up_unm, kLongName);
  EXPECT_EQ(table.events, setup.events);
}

TEST(TableStateTextTest, ViewSeatDigit) {
  const struct {
    char digit;
    int32_t expected;
  } cases[] = {{'0', 0}, {'2', 2}, {'4', 4}, {'x', 3}, {'-', 3}, {'5', 3}};
  // Digits 0 to 4 become the view seat. Any other character, 5 included, yields 3, the value set
  // just before each load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit);
    TableStateSetup setup = KnownPosition();
    setup.viewSeat = c.digit;
    CTable table;
    table.viewSeat = 3;
    ASSERT_EQ(LoadTableState(table, TableStateText(setup), false, false), TableStateResult::kLoaded);
    EXPECT_EQ(table.viewSeat, c.expected);
  }
}

// Section 1: flag, level, area, profile per seat; section 2: two numbers per
// seat; section 3: rating, two streaks per seat, then the round winds.
std::vector<std::string> ProfileFields() {
  // Sixteen fields, four per seat in seat order. Seat 2's area is empty and must load as an empty
  // string.
  return {"1", "10", "Tokyo", "p0", "2", "20", "Osaka", "p1", "3", "30", "", "p2", "4", "40", "Kyoto", "p3"};
}
// Eight fields, two per seat: the first goes to up_mdl and the second to up_blt, so seat s gets 5
// + 2s and 6 + 2s.
std::vector<std::string> RankingFields() { return {"5", "6", "7", "8", "9", "10", "11", "12"}; }
// Thirteen fields: up_hata, up_wseq and up_wsq2 for each seat, then a final 2 that lands in rp_bk.
std::vector<std::string> StreakFields() {
  return {"100", "1", "2", "101", "3", "4", "102", "5", "6", "103", "7", "8", "2"};
}

TEST(TableStateTextTest, PlayerDetailsFillTheStatisticsAndTheRoundWinds) {
  TableStateSetup setup = KnownPosition();
  std::vector<std::string> profiles = ProfileFields();
  // Field 2 is seat 0's area; it is written as EUC-JP and expected back as the original literal.
  profiles[2] = EucFromShiftJIS("東京都");
  setup.detailSections = {DetailFields(profiles), DetailFields(RankingFields()), DetailFields(StreakFields())};
  CTable table;
  FillTable(table);
  ASSERT_EQ(LoadTableState(table, TableStateText(setup), false, true), TableStateResult::kLoaded);

  EXPECT_EQ(table.stats[0].up_area, "東京都");
  EXPECT_EQ(table.stats[2].up_area, "");
  EXPECT_EQ(table.stats[3].up_prof, "p3");
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    SCOPED_TRACE(seat);
    const CSeatStats& stats = table.stats[seat];
    // Worked for seat 2: flag 3, level 30, up_mdl 9, up_blt 10, up_hata 102, and streaks 5 and 6.
    EXPECT_EQ(stats.up_mflg, seat + 1);
    EXPECT_EQ(stats.up_lvl, 10 * (seat + 1));
    EXPECT_EQ(stats.up_mdl, 5 + 2 * seat);
    EXPECT_EQ(stats.up_blt, 6 + 2 * seat);
    EXPECT_EQ(stats.up_hata, 100 + seat);
    EXPECT_EQ(stats.up_wseq, 1 + 2 * seat);
    EXPECT_EQ(stats.up_wsq2, 2 + 2 * seat);
  }
  EXPECT_EQ(table.rp_bk, 2);
}

TEST(TableStateTextTest, PlayerDetailSectionsThatAreMissingShortOrEndTheReading) {
  const std::string profiles = DetailFields(ProfileFields());
  const std::string rankings = DetailFields(RankingFields());
  const std::string streaks = DetailFields(StreakFields());
  std::string tooFewRankings = DetailFields({"5", "6", "7", "8", "9", "10", "11"});
  // Bytes behind the last tab that no zero byte ends form no field.
  std::string unendedLastRanking = DetailFields(RankingFields());
  // Dropping the closing zero leaves the last field unended, so the section counts seven fields
  // and is skipped like tooFewRankings.
  unendedLastRanking.pop_back();
  const struct {
    const char* name;
    std::vector<std::string> sections;
    bool profilesRead, rankingsRead, streaksRead;
  } cases[] = {
      {"no sections", {}, false, false, false},
      {"first only", {profiles}, true, false, false},
      {"too few fields skip only that section", {profiles, tooFewRankings, streaks}, true, false, true},
      {"an unended last field is no field", {profiles, unendedLastRanking, streaks}, true, false, true},
      {"an empty section ends the reading", {profiles, "", streaks}, true, false, false},
      {"4096 bytes end the reading", {std::string(4096, 'a'), rankings, streaks}, false, false, false},
  };
  // Every case still returns kLoaded. A short or unended section is skipped alone, while an empty
  // or 4096-byte section stops the reading of all later sections; the 4096-byte section is not
  // read itself either.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableStateSetup setup = KnownPosition();
    setup.detailSections = c.sections;
    CTable table;
    FillTable(table);
    ASSERT_EQ(LoadTableState(table, TableStateText(setup), false, true), TableStateResult::kLoaded);
    // Reading details resets flag, level, area and profile first.
    EXPECT_EQ(table.stats[2].up_mflg, c.profilesRead ? 3 : 2);
    EXPECT_EQ(table.stats[2].up_lvl, c.profilesRead ? 30 : 0);
    EXPECT_EQ(table.stats[1].up_area, c.profilesRead ? "Osaka" : "");
    // Rankings and round winds are not reset first: up_mdl keeps FillTable's 40 and rp_bk its 1
    // unless their sections are read. up_hata reads 0 whenever the streaks are skipped.
    EXPECT_EQ(table.stats[3].up_mdl, c.rankingsRead ? 11 : 40);
    EXPECT_EQ(table.stats[3].up_hata, c.streaksRead ? 103 : 0);
    EXPECT_EQ(table.rp_bk, c.streaksRead ? 2 : 1);
  }
}

TEST(TableStateTextTest, DetailNumbersAreReadLikeAtoiWithinInt32) {
  const struct {
    const char* field;
    int32_t expected;
  } cases[] = {
      {"42", 42},         {"  -7", -7},         {"+15x", 15},          {"abc", 0},
      {"", 0},            {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"\x0b 9", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::vector<std::string> fields = ProfileFields();
    // Field 1 is seat 0's level. Leading blanks, vertical tab included, are skipped and one sign
    // is taken. Digits stop at the first other character, no digits give 0, and both int32 limits
    // load.
    fields[1] = c.field;
    TableStateSetup setup = KnownPosition();
    setup.detailSections = {DetailFields(fields)};
    CTable table;
    ASSERT_EQ(LoadTableState(table, TableStateText(setup), false, true), TableStateResult::kLoaded);
    EXPECT_EQ(table.stats[0].up_lvl, c.expected);
  }
}

TEST(TableStateTextTest, WithoutDetailsTheSectionsAreNotRead) {
  TableStateSetup setup = KnownPosition();
  setup.detailSections = {"cut short"};
  std::string text = TableStateText(setup);
  // Cutting three characters breaks the last detail section. Without detail reading the load still
  // succeeds and keeps level 12; with detail reading the same text is refused.
  text.resize(text.size() - 3);
  CTable table;
  FillTable(table);
  ASSERT_EQ(LoadTableState(table, text, false, false), TableStateResult::kLoaded);
  EXPECT_EQ(table.stats[2].up_lvl, 12);
  EXPECT_EQ(LoadTableState(table, text, false, true), TableStateResult::kBadDetails);
}

TEST(TableStateTextTest, MalformedTextsAreRefusedAndLeaveTheTableAsItWas) {
  using Spoil = std::function<void(TableStateSetup&)>;
  const struct {
    const char* name;
    Spoil spoil;
    TableStateResult expected;
  } cases[] = {
      {"hand of 15", [](TableStateSetup& s) { s.handSizes[2] = 15; }, TableStateResult::kBadHandSize},
      {"wall tile twice", [](TableStateSetup& s) { s.wall[7] = s.wall[8]; }, TableStateResult::kBadWall},
      {"wall kind 34", [](TableStateSetup& s) { s.wall[0] = 34; }, TableStateResult::kBadWall},
      {"wall unknown tile", [](TableStateSetup& s) { s.wall[135] = 255; }, TableStateResult::kBadWall},
      {"hand unknown tile", [](TableStateSetup& s) { s.handBlocks[0][12] = 255; }, TableStateResult::kBadHandTiles},
      {"hand kind 40", [](TableStateSetup& s) { s.handBlocks[1][0] = 40; }, TableStateResult::kBadHandTiles},
      {"tile in two hands", [](TableStateSetup& s) { s.handBlocks[2][3] = s.handBlocks[0][5]; },
       TableStateResult::kBadHandTiles},
      {"round wind 4", [](TableStateSetup& s) { s.roundWind = 4; }, TableStateResult::kBadRound},
      {"dealer position 4", [](TableStateSetup& s) { s.dealerPosition = 4; }, TableStateResult::kBadRound},
      {"dealer 200", [](TableStateSetup& s) { s.dealer = 200; }, TableStateResult::kBadRound},
      {"die 0", [](TableStateSetup& s) { s.die0 = 0; }, TableStateResult::kBadRound},
      {"die 7", [](TableStateSetup& s) { s.die1 = 7; }, TableStateResult::kBadRound},
      {"seat twice in order", [](TableStateSetup& s) { s.seatOrder = {0, 1, 1, 3}; }, TableStateResult::kBadSeatOrder},
      {"seat 4 in order", [](TableStateSetup& s) { s.seatOrder = {0, 1, 2, 4}; }, TableStateResult::kBadSeatOrder},
      {"name without end", [](TableStateSetup& s) { s.seats[2].name = std::string(32, 'n'); },
       TableStateResult::kBadName},
      {"event of seat 7", [](TableStateSetup& s) { s.events.push_back({GAME_EVENT_DRAW, 7, 5, 255}); },
       TableStateResult::kBadEvents},
      {"event with kind 36", [](TableStateSetup& s) { s.events.push_back({GAME_EVENT_DISCARD, 1, 100, 255}); },
       TableStateResult::kBadEvents},
      {"detail number above int32",
       [](TableStateSetup& s) {
         // Field 12 is the round-winds field, and 2147483648 is INT32_MAX + 1, one past what the
         // number reading accepts.
         std::vector<std::string> fields = StreakFields();
         fields[12] = "2147483648";
         s.detailSections = {DetailFields(ProfileFields()), DetailFields(RankingFields()), DetailFields(fields)};
       },
       TableStateResult::kBadDetails},
  };
  CTable table;
  FillTable(table);
  // The table is loaded once with the good text and then fingerprinted. Every spoiled load runs on
  // that same table, so a refusal that changed it would also fail each later case.
  ASSERT_EQ(LoadTableState(table, TableStateText(KnownPosition()), false, false), TableStateResult::kLoaded);
  const std::string before = TableFingerprint(table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableStateSetup setup = KnownPosition();
    c.spoil(setup);
    // Detail reading is on in every case so the last case reaches its sections. The other cases
    // cover a hand above 14 tiles, repeated or unknown tiles, out-of-range round bytes, dice
    // outside 1 to 6, a bad seat order, a 32-byte name with no zero byte, and bad events.
    EXPECT_EQ(LoadTableState(table, TableStateText(setup), false, true), c.expected);
    EXPECT_EQ(TableFingerprint(table), before);
  }
}

TEST(TableStateTextTest, TruncatedTextsAreRefusedAndLeaveTheTableAsItWas) {
  TableStateSetup setup = KnownPosition();
  setup.detailSections = {DetailFields(ProfileFields())};
  const std::string text = TableStateText(setup);
  // The text starts with five characters, four for the head and one for the view digit, followed
  // by the encoded position. Cutting before eventsStart gives kTooShort, while cutting at it or
  // inside the events gives kBadEvents.
  const size_t eventsStart = 5 + EncodedByteLength(TABLE_STATE_POSITION_BYTES);
  std::vector<GameEvent> events = setup.events;
  std::string packed;
  // Packing the same events again gives their encoded length, so eventsStart + packed.size() - 1
  // stops one character short of the end of the events.
  PackGameEvents(events, packed);
  const struct {
    size_t length;
    TableStateResult expected;
  } cases[] = {
      {0, TableStateResult::kTooShort},
      {5, TableStateResult::kTooShort},
      {eventsStart - 1, TableStateResult::kTooShort},
      {eventsStart, TableStateResult::kBadEvents},
      {eventsStart + packed.size() - 1, TableStateResult::kBadEvents},
      {text.size() - 1, TableStateResult::kBadDetails},
  };
  CTable table;
  FillTable(table);
  const std::string before = TableFingerprint(table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // Prefixes are taken through std::string_view; the last case drops one character of the
    // profile section.
    EXPECT_EQ(LoadTableState(table, std::string_view(text).substr(0, c.length), false, true), c.expected);
    EXPECT_EQ(TableFingerprint(table), before);
  }
  // The full text still loads into the same table after all six refusals.
  EXPECT_EQ(LoadTableState(table, text, false, true), TableStateResult::kLoaded);
}

}  // namespace
}  // namespace rules
