/*
 * Checks CTable's own wiring: the listeners it broadcasts to and their actor flags, the starting
 * settings and owner links, the event log that is kept only when every seat is played, hand-tile
 * moves, and the round info's live-tile and dora counts. ExpectedOrder rebuilds the broadcast
 * order by hand: the referee first when asked, then the round info, the wall if there is one, and
 * the parts of each seat. ExpectOrder compares this with Receivers item by item.
 */
#include "game/rules/table.h"

#include <gtest/gtest.h>

#include "game/rules/seat_command.h"
#include "game/rules/wall.h"

namespace rules {
namespace {

// A seat's parts in broadcast order: river, stats and hand, then the command object only when the
// seat has one.
std::vector<CTableListener*> SeatParts(CTable& table, SeatIndex seat) {
  std::vector<CTableListener*> parts = {&table.rivers[seat], &table.stats[seat], &table.hands[seat]};
  if (table.commands[seat]) parts.push_back(table.commands[seat].get());
  return parts;
}

struct Expected {
  CTableListener* listener;
  uint8_t actor;
};

// Table-wide parts always get actor flag 1; seat parts get 1 only when actorSeat is negative or
// equals that seat.
std::vector<Expected> ExpectedOrder(CTable& table, SeatIndex actorSeat, bool withReferee) {
  std::vector<Expected> order;
  if (withReferee) order.push_back({&table.referee, 1});
  order.push_back({&table.roundInfo, 1});
  if (table.wall) order.push_back({table.wall.get(), 1});
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    for (CTableListener* part : SeatParts(table, seat)) {
      order.push_back({part, static_cast<uint8_t>(actorSeat < 0 || actorSeat == seat)});
    }
  }
  return order;
}

void ExpectOrder(CTable& table, SeatIndex actorSeat, bool withReferee) {
  const std::vector<Expected> expected = ExpectedOrder(table, actorSeat, withReferee);
  const CTable::ReceiverList receivers = table.Receivers(actorSeat, withReferee);
  ASSERT_EQ(receivers.count, static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(receivers.items[i].listener, expected[i].listener) << "receiver " << i;
    EXPECT_EQ(receivers.items[i].actor, expected[i].actor) << "receiver " << i;
  }
}

TEST(TableTest, BroadcastOrderAndActorFlags) {
  CTable table;
  // No wall and no command objects: those parts are skipped.
  ExpectOrder(table, -1, true);
  ExpectOrder(table, 2, true);
  ExpectOrder(table, 0, false);

  table.CreateWall();
  table.CreateSeatCommand(1);
  ExpectOrder(table, 2, true);
  ExpectOrder(table, 1, true);
  table.CreateAllSeatCommands();
  ExpectOrder(table, 3, true);
  // The three table-wide parts plus 4 seats × 4 parts give 19, so the one-argument Receivers
  // includes the referee.
  EXPECT_EQ(table.Receivers(3).count, 19);

  // After this, seat 2 is left with three parts and the wall drops out of the order.
  table.DeleteSeatCommand(2);
  table.DeleteWall();
  EXPECT_EQ(table.wall, nullptr);
  ExpectOrder(table, 2, true);
}

TEST(TableTest, SettingsStartAtTheirDefaults) {
  CTable table;
  EXPECT_EQ(table.viewSeat, 0);
  EXPECT_EQ(table.viewSeatCopy, 0);
  const int32_t settings[] = {table.rp_ld, table.rp_lt, table.rp_ls, table.rp_ll,
                              table.rp_pl, table.rp_py, table.rp_bk, table.rp_dm};
  const int32_t defaults[] = {5, 15, 5, 15, 4, 100, 1, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(settings[i], defaults[i]) << "setting " << i;
  // Each per-seat part knows its own seat index and the table that holds it; the referee and round
  // info also point back to the table.
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    EXPECT_EQ(table.rivers[seat].seat, seat);
    EXPECT_EQ(table.rivers[seat].table, &table);
    EXPECT_EQ(table.stats[seat].seat, seat);
    EXPECT_EQ(table.stats[seat].table, &table);
    EXPECT_EQ(table.hands[seat].seat, seat);
    EXPECT_EQ(table.hands[seat].table, &table);
  }
  EXPECT_EQ(table.referee.table, &table);
  EXPECT_EQ(table.roundInfo.table, &table);
}

// Only a table that plays every seat itself (view seat -1) logs its game;
// each playing broadcaster appends exactly one event before the parts run.
TEST(TableTest, LogsPlayOnlyWithoutAViewSeat) {
  const TileId hand[4] = {0, 64, 128, 192};
  for (int32_t viewSeat : {-1, 0, 3}) {
    CTable table;
    table.HandStart();
    // The view seat is set after HandStart and before the broadcasts, so it alone decides whether
    // they are logged.
    table.viewSeat = viewSeat;
    table.Draw(1, 5);
    table.Discard(1, 0, 5);
    table.Pon(2, 5, 0, hand + 1);
    table.Chi(3, 9, 0, hand);
    table.Ankan(0, 0, hand);
    table.Kakan(2, 0, 69);
    table.Minkan(1, 6, 0, hand);
    table.Reach(0);
    if (viewSeat != -1) {
      EXPECT_TRUE(table.events.empty()) << "view seat " << viewSeat;
      continue;
    }
    // Pon and chi log the first two tiles of the array they get (hand + 1 gives 64 and 128), ankan
    // logs the first tile, kakan of tile 69 logs 5, and minkan and reach log no tile.
    const std::vector<GameEvent> expected = {
        {GAME_EVENT_DRAW, 1, 5, NO_TILE},  {GAME_EVENT_DISCARD, 1, 5, NO_TILE},
        {GAME_EVENT_PON, 2, 64, 128},      {GAME_EVENT_CHI, 3, 0, 64},
        {GAME_EVENT_ANKAN, 0, 0, NO_TILE}, {GAME_EVENT_KAKAN, 2, 5, NO_TILE},
        {GAME_EVENT_MINKAN, 1, NO_TILE, NO_TILE}, {GAME_EVENT_REACH, 0, NO_TILE, NO_TILE},
    };
    EXPECT_EQ(table.events, expected);
  }
}

TEST(TableTest, MoveHandTileShiftsTheTilesBetween) {
  CTable table;
  table.MoveHandTile(0, 0, 1);  // no command object: nothing happens
  CSeatCommand& command = table.CreateSeatCommand(0);
  command.ts_pai = {10, 11, 12, 13, 14};
  // Moving index 1 to 3 takes 11 out and puts it back after 12 and 13, giving {10, 12, 13, 11,
  // 14}. Moving index 4 to 0 then brings 14 to the front.
  table.MoveHandTile(0, 1, 3);
  EXPECT_EQ(command.ts_pai, (TileVector{10, 12, 13, 11, 14}));
  table.MoveHandTile(0, 4, 0);
  EXPECT_EQ(command.ts_pai, (TileVector{14, 10, 12, 13, 11}));
  table.MoveHandTile(0, 5, 0);  // out of range: unchanged
  table.MoveHandTile(0, -1, 2);
  EXPECT_EQ(command.ts_pai, (TileVector{14, 10, 12, 13, 11}));
}

TEST(RoundInfoTest, CountsLiveTilesAndRevealsAtMostTheFiveIndicators) {
  CTable table;
  CWall& wall = table.CreateWall();
  table.HandStart();
  EXPECT_EQ(table.roundInfo.yp_crest, CRoundInfo::kLiveTilesAtStart);
  std::array<TileVector, SEAT_COUNT> dealt;
  wall.Deal(CWallPosition(0, 5, 1), dealt);
  // Passing the dealt hand to table.Deal is what shows the first dora indicator in the round info.
  table.Deal(0, dealt[0]);
  ASSERT_EQ(table.roundInfo.yp_dora, (TileVector{wall.doraIndicators[0]}));

  const TileId kan[4] = {0, 64, 128, 192};
  // Five concealed kans by seats 0, 1, 0, 1, 0 show the wall's remaining indicators until all five
  // are visible; yp_lkan and yp_fkan end at 0 and 1.
  for (int k = 0; k < 5; ++k) table.Ankan(k % 2, 0, kan);
  EXPECT_EQ(table.roundInfo.yp_ckan, 5);
  EXPECT_EQ(table.roundInfo.yp_dora, wall.doraIndicators);
  EXPECT_EQ(table.roundInfo.yp_lkan, 0);
  EXPECT_EQ(table.roundInfo.yp_fkan, 1);

  table.Draw(0, 7);
  table.Draw(1, 8);
  // Only the two draws lower yp_crest, by one each; the five kans before them left it at its start
  // value.
  EXPECT_EQ(table.roundInfo.yp_crest, CRoundInfo::kLiveTilesAtStart - 2);
}

}  // namespace
}  // namespace rules
