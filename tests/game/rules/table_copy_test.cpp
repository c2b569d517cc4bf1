/*
 * Tests CopyTable, which copies one CTable onto another. Each source has distinct values in every
 * part, and is built with and without a wall and seat commands. Each is copied onto a table whose
 * optional parts are the opposite. The copy must match the source's fingerprint and own its own
 * wall and command objects, with back pointers naming the copy. Play on the copy must leave the
 * source unchanged, and must still work the same after the source is destroyed. Copying a table
 * onto itself must keep both its state and its objects.
 */
#include "game/rules/table_copy.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/rules/seat_command.h"
#include "game/rules/wall.h"
#include "tests/game/rules/table_fingerprint.h"

namespace rules {
namespace {

using testing::TableFingerprint;

// A table with something distinct in every part, built partly through the
// broadcasts (so the parts' own bookkeeping is filled) and partly by hand.
std::unique_ptr<CTable> MakeSource(bool withWall, bool withCommands) {
  auto table = std::make_unique<CTable>();
  CTable& t = *table;
  if (withWall) t.CreateWall();
  if (withCommands) {
    t.CreateSeatCommand(0);
    t.CreateSeatCommand(2);
  }
  // The broadcasts below run with kNoViewSeat. viewSeat and viewSeatCopy get distinct values only
  // after them.
  t.viewSeat = CTable::kNoViewSeat;
  t.HandStart();
  t.Deal(0, {MakeTileId(0, 27), MakeTileId(1, 27), MakeTileId(0, 5)});
  t.Draw(1, MakeTileId(2, 27));
  t.Discard(1, 0, MakeTileId(2, 27));
  t.Discard(0, 0, MakeTileId(0, 5));
  t.viewSeat = 2;
  t.viewSeatCopy = 3;

  t.rp_ct = "rules";
  t.rp_ld = 7;
  t.rp_bk = 2;
  t.rp_dm = 9;
  t.referee.gp_oyj = {2, 3, 0, 1};
  t.referee.gp_lren = 4;
  t.referee.gp_d0 = 3;
  t.referee.gp_d1 = 5;
  t.referee.gp_lkp.Set(12);
  t.referee.gp_gid = 777;
  t.roundInfo.yp_pw = CWallPosition(2, 8, 1);
  t.roundInfo.yp_dora = {MakeTileId(1, 3)};
  // Each seat gets values of its own, so a copy that mixed up seats would change the fingerprint.
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    t.stats[seat].up_hsc = 200 + seat;
    t.stats[seat].up_unm = "player" + std::to_string(seat);
    t.stats[seat].record[5] = 50 + seat;
    t.stats[seat].up_r2i = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
    t.hands[seat].tp_psz = 10 + seat;
    t.hands[seat].tp_furo.push_back(CMeld(MakeTileId(0, 31), MakeTileId(1, 31), MakeTileId(2, 31), 1));
    t.hands[seat].tp_fln.Set(seat);
  }
  if (withCommands) {
    // Only seat 2's command is filled by hand. Seat 0's command keeps what CreateSeatCommand and
    // the broadcasts gave it.
    CSeatCommand& command = *t.commands[2];
    command.ts_pai = {MakeTileId(0, 1), MakeTileId(0, 2), MakeTileId(3, 9)};
    command.ts_snm = 2;
    command.ts_cbt = 0x12;
    command.ts_ppr[9] = 1;
    command.ts_cnc.Set(9);
    command.ts_fix.han = 3;
    command.ts_fix.c_pai = {MakeTileId(0, 1)};
  }
  if (withWall) t.wall->uraIndicators = {MakeTileId(0, 0), MakeTileId(0, 33)};
  return table;
}

// A destination whose wall and command objects are the opposite of the
// source's, so that every create and delete path of the copy runs.
std::unique_ptr<CTable> MakeDestination(bool sourceHasWall, bool sourceHasCommands) {
  auto table = std::make_unique<CTable>();
  if (!sourceHasWall) table->CreateWall();
  if (!sourceHasCommands) table->CreateAllSeatCommands();
  // The source never has a command at seat 1, so the copy must always remove this one. The stale
  // event and the stale name must likewise be overwritten.
  table->CreateSeatCommand(1);
  table->events.push_back(GameEvent{3, 1, 4, 255});
  table->stats[3].up_unm = "stale";
  return table;
}

// Every part's table pointer must name the table that holds it. Each command must also point at
// the same seat's hand and carry that seat.
void ExpectOwnedBy(const CTable& table) {
  const CTable* owner = &table;
  EXPECT_EQ(table.referee.table, owner);
  EXPECT_EQ(table.roundInfo.table, owner);
  if (table.wall) {
    EXPECT_EQ(table.wall->table, owner);
  }
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    EXPECT_EQ(table.rivers[seat].table, owner);
    EXPECT_EQ(table.stats[seat].table, owner);
    EXPECT_EQ(table.hands[seat].table, owner);
    if (const CSeatCommand* command = table.commands[seat].get()) {
      EXPECT_EQ(command->table, owner);
      EXPECT_EQ(command->hand, &table.hands[seat]);
      EXPECT_EQ(command->seat, seat);
    }
  }
}

// Plays on the table through every part that has a handler.
void PlayOn(CTable& table) {
  table.viewSeat = CTable::kNoViewSeat;
  table.Draw(3, MakeTileId(3, 20));
  table.Discard(3, 0, MakeTileId(3, 20));
  const TileId ponTiles[2] = {MakeTileId(1, 20), MakeTileId(2, 20)};
  table.Pon(2, MakeTileId(3, 20), 0, ponTiles);
  table.stats[0].up_unm = "changed";
  table.hands[1].tp_furo.clear();
  table.referee.gp_oyj[0] = 0;
  table.rp_ct.clear();
  // The wall's tiles become 136 zeros, replacing whatever the copy took over.
  if (table.wall) table.wall->tiles.assign(136, 0);
  for (auto& command : table.commands) {
    if (command) command->ts_pai.push_back(MakeTileId(0, 33));
  }
}

TEST(TableCopyTest, CopyHoldsTheSourceStateAndStaysIndependent) {
  for (const bool withWall : {true, false}) {
    for (const bool withCommands : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "wall " << withWall << ", commands " << withCommands);
      std::unique_ptr<CTable> source = MakeSource(withWall, withCommands);
      std::unique_ptr<CTable> copy = MakeDestination(withWall, withCommands);
      const std::string original = TableFingerprint(*source);

      // CopyTable takes the destination first and the source second.
      CopyTable(*copy, *source);
      EXPECT_EQ(TableFingerprint(*copy), original);
      EXPECT_EQ(copy->wall != nullptr, withWall);
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        const bool expected = withCommands && (seat == 0 || seat == 2);
        EXPECT_EQ(copy->commands[seat] != nullptr, expected) << "seat " << seat;
        if (expected) {
          // The copy must hold its own command objects, not share the source's pointers.
          EXPECT_NE(copy->commands[seat].get(), source->commands[seat].get());
        }
      }
      if (withWall) {
        EXPECT_NE(copy->wall.get(), source->wall.get());
      }
      ExpectOwnedBy(*copy);
      ExpectOwnedBy(*source);

      // Changing the copy leaves the source as it was.
      PlayOn(*copy);
      EXPECT_NE(TableFingerprint(*copy), original);
      EXPECT_EQ(TableFingerprint(*source), original);

      // The copy lives on without the source: nothing in it points back.
      const std::string played = TableFingerprint(*copy);
      // The test recopies, destroys the source and plays the same moves again. This must reproduce
      // the earlier played fingerprint, showing that the copy's play reads nothing left in the
      // source.
      CopyTable(*copy, *source);
      source.reset();
      PlayOn(*copy);
      EXPECT_EQ(TableFingerprint(*copy), played);
    }
  }
}

TEST(TableCopyTest, CopyOntoItselfChangesNothing) {
  std::unique_ptr<CTable> table = MakeSource(true, true);
  const std::string before = TableFingerprint(*table);
  const CWall* wall = table->wall.get();
  const CSeatCommand* command = table->commands[2].get();

  // Copying onto itself must not replace the wall or command objects. The pointers taken before
  // the copy must still be the ones held.
  CopyTable(*table, *table);
  EXPECT_EQ(TableFingerprint(*table), before);
  EXPECT_EQ(table->wall.get(), wall);
  EXPECT_EQ(table->commands[2].get(), command);
}

}  // namespace
}  // namespace rules
