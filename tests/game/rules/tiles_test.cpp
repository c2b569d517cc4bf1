/*
 * Checks the tile helpers of the rules library: how a TileId packs a copy and a kind, the per-kind
 * attribute and neighbour tables, the display text, the command and call-option names, and the two
 * vector edits. Every test goes through the public functions and compares them with hand-written
 * cases. The out-of-range test pins down that each lookup answers -1, 0 or the placeholder name
 * for kinds and ids outside its table.
 */
#include "game/rules/tiles.h"

#include <gtest/gtest.h>

namespace rules {
namespace {

// Worked example: copy 2 of kind 30 is 2 * 64 + 30 = 158, so the kind sits in the low six bits and
// the copy above them.
TEST(TileCodes, IdsSplitIntoCopyAndKind) {
  EXPECT_EQ(MakeTileId(2, 30), 158);
  EXPECT_EQ(KindOf(158), 30);
  EXPECT_EQ(CopyOf(158), 2);
  // Callers test for NO_TILE first: its fields are not a tile.
  EXPECT_EQ(KindOf(NO_TILE), 63);
  // By the same packing NO_TILE is 3 * 64 + 63 = 255, a kind no table holds.
  EXPECT_EQ(CopyOf(NO_TILE), 3);
  EXPECT_FALSE(IsValidTileId(NO_TILE));
  EXPECT_FALSE(IsValidTileId(-1));
  // 259 lies past the 256 ids, and 34 is copy 0 of kind 34, one past the last wall kind 33, even
  // though the attribute tables reach kind 37.
  EXPECT_FALSE(IsValidTileId(256 + 3));
  EXPECT_FALSE(IsValidTileId(34));
  EXPECT_TRUE(IsValidTileId(MakeTileId(3, 33)));
}

// With copy 0 packed as the bare kind, only ids 4, 13 and 22 are red. The loop covers all 256 ids,
// so every other copy, kind or NO_TILE must read false.
TEST(TileCodes, RedFivesAreCopyZeroOfTheFives) {
  for (TileId id = 0; id < 256; ++id) {
    bool red = id == 4 || id == 13 || id == 22;
    EXPECT_EQ(IsRedFive(id), red) << id;
  }
}

TEST(TileTables, AttributesFollowTheFaces) {
  struct Case {
    TileKind kind;
    int suit, number, five, honour, wind, dragon, terminalOrHonour;
  };
  // Columns: kind, suit, number counted from 0, then 0/1 flags. Kinds 0..26 are three suits of
  // nine, 27..30 read as winds, 31..33 as dragons, and 34..37 form suit 4, honours that are
  // neither wind nor dragon.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 1},   {4, 0, 4, 1, 0, 0, 0, 0},  {6, 0, 6, 0, 0, 0, 0, 0},
      {8, 0, 8, 0, 0, 0, 0, 1},   {9, 1, 0, 0, 0, 0, 0, 1},  {13, 1, 4, 1, 0, 0, 0, 0},
      {26, 2, 8, 0, 0, 0, 0, 1},  {27, 3, 0, 0, 1, 1, 0, 1}, {30, 3, 3, 0, 1, 1, 0, 1},
      {31, 3, 4, 0, 1, 0, 1, 1},  {33, 3, 6, 0, 1, 0, 1, 1}, {34, 4, 0, 0, 1, 0, 0, 1},
      {37, 4, 3, 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(SuitOfKind(c.kind), c.suit);
    EXPECT_EQ(NumberOfKind(c.kind), c.number);
    EXPECT_EQ(IsFiveKind(c.kind), c.five);
    EXPECT_EQ(IsHonourKind(c.kind), c.honour);
    EXPECT_EQ(IsWindKind(c.kind), c.wind);
    EXPECT_EQ(IsDragonKind(c.kind), c.dragon);
    EXPECT_EQ(IsTerminalOrHonourKind(c.kind), c.terminalOrHonour);
    // The TileId forms mask the copy away.
    EXPECT_EQ(SuitOf(MakeTileId(3, c.kind)), c.suit);
    EXPECT_EQ(IsTerminalOrHonour(MakeTileId(1, c.kind)), c.terminalOrHonour);
  }
  // The raw table is checked byte for byte: each numbered suit repeats one nine-entry pattern, and
  // each honour group shares a single value.
  const std::uint8_t suitBytes[9] = {3, 0, 0, 0, 8, 0, 1, 0, 3};
  for (int kind = 0; kind < 27; ++kind) EXPECT_EQ(TileAttributeTable[kind], suitBytes[kind % 9]);
  for (int kind = 27; kind < 31; ++kind) EXPECT_EQ(TileAttributeTable[kind], 0x17);
  for (int kind = 31; kind < 34; ++kind) EXPECT_EQ(TileAttributeTable[kind], 0x27);
  for (int kind = 34; kind < 38; ++kind) EXPECT_EQ(TileAttributeTable[kind], 0x47);
}

TEST(TileTables, NeighboursCycleWithinTheirGroup) {
  struct Case {
    TileKind kind, next, prev;
  };
  // Next and Prev wrap inside a group: 8 goes to 0, 30 to 27 among the winds, 33 to 31 among the
  // dragons, and 37 to 34, so no step crosses into another suit.
  const Case cases[] = {{0, 1, 8},    {8, 0, 7},    {9, 10, 17},  {17, 9, 16},  {26, 18, 25},
                        {27, 28, 30}, {30, 27, 29}, {31, 32, 33}, {33, 31, 32}, {37, 34, 36}};
  for (const Case& c : cases) {
    EXPECT_EQ(NextKind(c.kind), c.next) << c.kind;
    EXPECT_EQ(PrevKind(c.kind), c.prev) << c.kind;
  }
  // Every table kind must come back from Next then Prev and stay in its suit, which catches a wrap
  // written into the wrong group.
  for (int kind = 0; kind < TABLE_KIND_COUNT; ++kind) {
    EXPECT_EQ(PrevKind(NextKind(kind)), kind);
    EXPECT_EQ(SuitOfKind(NextKind(kind)), SuitOfKind(kind));
  }
}

TEST(TileTables, OrphansAreTheTerminalAndHonourKindsInOrder) {
  // The thirteen orphans are the 1 and 9 of each suit followed by kinds 27..33 in order.
  const int expected[] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
  for (int i = 0; i < ORPHAN_KIND_COUNT; ++i) EXPECT_EQ(OrphanKind(i), expected[i]);
  int terminalsAndHonours = 0;
  // Only the KIND_COUNT wall kinds are counted, which leaves 34..37 out, so the flag and the
  // orphan list must name the same thirteen kinds.
  for (int kind = 0; kind < KIND_COUNT; ++kind) terminalsAndHonours += IsTerminalOrHonourKind(kind);
  EXPECT_EQ(terminalsAndHonours, ORPHAN_KIND_COUNT);
}

TEST(TileTables, KindsOutsideTheTablesReadAsNothing) {
  // Negative kinds, kinds past the tables, NO_TILE's kind 63 and a large value are each
  // range-checked before any table read.
  for (int kind : {-1, 38, 63, 1000}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(SuitOfKind(kind), -1);
    EXPECT_EQ(NumberOfKind(kind), -1);
    EXPECT_EQ(NextKind(kind), -1);
    EXPECT_EQ(PrevKind(kind), -1);
    EXPECT_EQ(IsTerminalOrHonourKind(kind), 0);
    EXPECT_EQ(IsFiveKind(kind), 0);
    EXPECT_STREQ(KindName(kind), "ｘ");
  }
  EXPECT_EQ(SuitOf(NO_TILE), -1);
  EXPECT_FALSE(IsRedFive(NO_TILE));
  // OrphanKind accepts only 0..12.
  EXPECT_EQ(OrphanKind(-1), -1);
  EXPECT_EQ(OrphanKind(13), -1);
}

TEST(TileText, NamesAreShiftJis) {
  // The literals compile to Shift_JIS: check a few bytes outright.
  EXPECT_EQ(KindText(0), "\x88\xea");            // 一
  EXPECT_EQ(KindText(13), "\x87\x44");           // ⑤
  EXPECT_EQ(KindText(18), "\x82\x50");           // １
  EXPECT_EQ(KindText(27), "\x93\x8c");           // 東
  EXPECT_EQ(KindText(NO_TILE), "\x82\x98");      // ｘ
  // These two compare with literals in the same encoding, so they check which entry comes back
  // rather than its bytes.
  EXPECT_EQ(KindText(32), "發");
  EXPECT_EQ(KindText(37), "冬");
}

TEST(TileText, CopyLetterAndRedMark) {
  struct Case {
    TileId id;
    std::string text;
  };
  // The text is the kind's name, a copy letter a..d for copies 0..3, then a mark that differs for
  // red fives. 68 is copy 1 of kind 4 (64 + 4), a plain five with letter b. Invalid ids give the
  // placeholder name and two dots.
  const Case cases[] = {
      {4, std::string("五") + "a\x40"},
      {68, std::string("五") + "b."},
      {13, std::string("⑤") + "a@"},
      {MakeTileId(2, 30), std::string("北") + "c."},
      {MakeTileId(3, 0), std::string("一") + "d."},
      {NO_TILE, std::string("ｘ") + ".."},
      {-5, std::string("ｘ") + ".."},
      {300, std::string("ｘ") + ".."},
  };
  for (const Case& c : cases) EXPECT_EQ(TileText(c.id), c.text) << c.id;
}

TEST(TileText, CommandAndCallOptionNames) {
  // Each name comes from a lookup that answers "unknown" for any value outside its list, negatives
  // included.
  EXPECT_EQ(PlayerCommandText(COM_CHI), "COM_CHI");
  EXPECT_EQ(PlayerCommandText(COM_99), "COM_99");
  EXPECT_EQ(PlayerCommandText(COM_UNSELECTED), "COM_UNSELECTED");
  EXPECT_EQ(PlayerCommandText(9), "unknown");
  EXPECT_EQ(PlayerCommandText(-1), "unknown");
  EXPECT_EQ(CallOptionText(CAN_CHI_xOx), "CAN_CHI_xOx");
  EXPECT_EQ(CallOptionText(CAN_KAKAN), "CAN_KAKAN");
  EXPECT_EQ(CallOptionText(7), "unknown");
}

TEST(TileVectorEdits, RemoveFirstOfKindKeepsOrder) {
  TileVector tiles = {MakeTileId(0, 5), MakeTileId(1, 3), MakeTileId(2, 5), MakeTileId(0, 7)};
  // The match is by kind, not id: the earliest copy of kind 5 (copy 0, ahead of copy 2) is erased
  // and returned, and the rest keep their order.
  EXPECT_EQ(RemoveFirstOfKind(5, tiles), MakeTileId(0, 5));
  EXPECT_EQ(tiles, (TileVector{MakeTileId(1, 3), MakeTileId(2, 5), MakeTileId(0, 7)}));
  // With no tile of the kind, the result is NO_TILE and the vector is left as it was.
  EXPECT_EQ(RemoveFirstOfKind(33, tiles), NO_TILE);
  EXPECT_EQ(tiles.size(), 3u);
}

TEST(TileVectorEdits, RemoveTileRemovesOnlyTheFirstEqualId) {
  // 74 is copy 1 of kind 10, so it survives removing id 10. Of the two 10s, only the first goes.
  // 138 is copy 2 of kind 10 and is not present.
  TileVector tiles = {10, 74, 10, 3};
  RemoveTile(10, tiles);
  EXPECT_EQ(tiles, (TileVector{74, 10, 3}));
  RemoveTile(138, tiles);  // absent: unchanged
  EXPECT_EQ(tiles, (TileVector{74, 10, 3}));
}

}  // namespace
}  // namespace rules
