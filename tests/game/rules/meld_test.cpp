/*
 * Tests the meld record in several ways. It checks how the constructor orders tiles by where the
 * taken tile came from, and the fu, red-five count, concealment flag and taken tile it derives. It
 * also covers the kinds in min and max, the upgrade of a triplet to a kan, the text form, and the
 * saved keys, with a seeded random round trip through the bit-stream record format. SameMeld from
 * meld_compare.h checks the round trips field by field.
 */
#include "game/rules/meld.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "game/rules/bit_stream.h"
#include "tests/game/rules/meld_compare.h"

namespace rules {
namespace {

constexpr TileId kRedFiveCircles = 13;                   // copy 0 of circles 5
constexpr TileId k5p1 = MakeTileId(1, 13), k5p2 = MakeTileId(2, 13), k5p3 = MakeTileId(3, 13);
constexpr TileId k1m0 = 0, k1m1 = 64, k1m2 = 128, k1m3 = 192;
constexpr TileId k4m1 = MakeTileId(1, 3), k6m2 = MakeTileId(2, 5);
constexpr TileId kEast1 = MakeTileId(1, 27), kEast2 = MakeTileId(2, 27), kEast3 = MakeTileId(3, 27);

struct FillCase {
  const char* what;
  TileId a, b, c, d;
  int source;
  TileId ctt[4];
  MeldKind typ;
  int fu;
  int red;
  int ivt;
  TileId tgt;
  int frm;
};

// Source 1 stores (b, c, a), source 2 stores (b, a, c), and source 3 or the own hand keeps (a, b,
// c). A kan from these sources puts d after the same order. Terminal or honour triplets score
// double the simples: an open triplet is 4 against 2, a concealed one 8 against 4. Kans take four
// times those fu. A concealed kan holding a red five moves the red tile inward, to index 1 when it
// comes first and to index 2 when it comes last.
TEST(MeldTest, FillOrdersTilesByWhereTheTakenTileCameFrom) {
  const FillCase cases[] = {
      {"pair", k1m0, k1m1, NO_TILE, NO_TILE, 0, {k1m0, k1m1, NO_TILE, NO_TILE}, TOITSU, 0, 0, 1, NO_TILE, 0},
      {"red pair", kRedFiveCircles, k5p1, NO_TILE, NO_TILE, 0, {13, k5p1, NO_TILE, NO_TILE}, TOITSU, 0, 1, 1, NO_TILE, 0},
      {"pon from next", k1m0, k1m1, k1m2, NO_TILE, 1, {k1m1, k1m2, k1m0, NO_TILE}, KOUTSU, 4, 0, 0, k1m0, 1},
      {"pon from opposite", k1m0, k1m1, k1m2, NO_TILE, 2, {k1m1, k1m0, k1m2, NO_TILE}, KOUTSU, 4, 0, 0, k1m0, 2},
      {"pon from previous", kEast1, kEast2, kEast3, NO_TILE, 3, {kEast1, kEast2, kEast3, NO_TILE}, KOUTSU, 4, 0, 0, kEast1, 3},
      {"plain pon", k5p1, kRedFiveCircles, k5p2, NO_TILE, 3, {k5p1, 13, k5p2, NO_TILE}, KOUTSU, 2, 1, 0, k5p1, 3},
      {"concealed triplet", k1m0, k1m1, k1m2, NO_TILE, 0, {k1m0, k1m1, k1m2, NO_TILE}, KOUTSU, 8, 0, 1, NO_TILE, 0},
      {"plain concealed triplet", k5p1, k5p2, k5p3, NO_TILE, 0, {k5p1, k5p2, k5p3, NO_TILE}, KOUTSU, 4, 0, 1, NO_TILE, 0},
      {"triplet of a discard", k1m0, k1m1, k1m2, NO_TILE, 4, {k1m0, k1m1, k1m2, NO_TILE}, KOUTSU, 4, 0, 0, k1m0, 4},
      {"chi", k6m2, k4m1, 4, NO_TILE, 3, {k6m2, k4m1, 4, NO_TILE}, SHUNTSU, 0, 1, 0, k6m2, 3},
      {"concealed sequence with red five", MakeTileId(1, 11), MakeTileId(2, 12), kRedFiveCircles, NO_TILE, 0,
       {MakeTileId(1, 11), MakeTileId(2, 12), 13, NO_TILE}, SHUNTSU, 0, 1, 1, NO_TILE, 0},
      {"kan from next", k1m0, k1m1, k1m2, k1m3, 1, {k1m1, k1m2, k1m3, k1m0}, KANTSU, 16, 0, 0, k1m0, 1},
      {"kan from opposite", k1m0, k1m1, k1m2, k1m3, 2, {k1m1, k1m0, k1m2, k1m3}, KANTSU, 16, 0, 0, k1m0, 2},
      {"kan from previous", k5p1, k5p2, k5p3, kRedFiveCircles, 3, {k5p1, k5p2, k5p3, 13}, KANTSU, 8, 1, 0, k5p1, 3},
      {"concealed kan", kEast1, kEast2, kEast3, 27, 0, {kEast1, kEast2, kEast3, 27}, KANTSU, 32, 0, 0, NO_TILE, 0},
      {"concealed kan, red first", kRedFiveCircles, k5p1, k5p2, k5p3, 0, {k5p1, 13, k5p2, k5p3}, KANTSU, 16, 1, 0, NO_TILE, 0},
      {"concealed kan, red last", k5p1, k5p2, k5p3, kRedFiveCircles, 0, {k5p1, k5p2, 13, k5p3}, KANTSU, 16, 1, 0, NO_TILE, 0},
      // The own hand given as -1 is the own hand: concealed fu, no taken tile.
      {"own-hand kan as -1", k5p1, k5p2, k5p3, kRedFiveCircles, -1, {k5p1, k5p2, 13, k5p3}, KANTSU, 16, 1, 0, NO_TILE, 0},
      {"own-hand triplet as -1", k1m0, k1m1, k1m2, NO_TILE, -1, {k1m0, k1m1, k1m2, NO_TILE}, KOUTSU, 8, 0, 1, NO_TILE, 0},
      // A source that names no seat leaves the tiles unset.
      {"kan from nowhere", k1m0, k1m1, k1m2, k1m3, 7, {NO_TILE, NO_TILE, NO_TILE, NO_TILE}, KANTSU, 16, 0, 0, k1m0, 7},
  };
  for (const auto& c : cases) {
    const CMeld meld(c.a, c.b, c.c, c.d, c.source);
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(meld.ctt[i], c.ctt[i]) << i;
    EXPECT_EQ(meld.typ, c.typ);
    EXPECT_EQ(meld.fu, c.fu);
    EXPECT_EQ(meld.red, c.red);
    EXPECT_EQ(meld.ivt, c.ivt);
    EXPECT_EQ(meld.tgt, c.tgt);
    EXPECT_EQ(meld.frm, c.frm);
  }
}

// A three-argument constructor makes a pair. The default record has no tiles, a min of NO_TILE and
// ivt 1.
TEST(MeldTest, MinAndMaxAreTheKindsOfTheGroup) {
  const CMeld chi(k6m2, k4m1, 4, FROM_PREVIOUS_SEAT);
  EXPECT_EQ(chi.min, 3);
  EXPECT_EQ(chi.max, 5);
  const CMeld pair(kEast1, kEast2, 0);
  EXPECT_EQ(pair.min, 27);
  EXPECT_EQ(pair.max, 27);
  const CMeld empty;
  EXPECT_EQ(empty.min, NO_TILE);
  EXPECT_EQ(empty.ctt[0], NO_TILE);
  EXPECT_EQ(empty.ivt, 1);
}

TEST(MeldTest, UpgradeToKanAddsTheTileWhereTheDirectionShows) {
  CMeld fromPrevious(k1m0, k1m1, k1m2, FROM_PREVIOUS_SEAT);
  fromPrevious.UpgradeToKan(k1m3);
  EXPECT_EQ(fromPrevious.typ, KANTSU);
  EXPECT_EQ(fromPrevious.fu, 16);
  EXPECT_EQ(fromPrevious.ctt[3], k1m3);
  // From the previous seat the new tile is appended, and the first three tiles keep their places.
  EXPECT_EQ(fromPrevious.ctt[0], k1m0);

  CMeld fromNext(k5p1, k5p2, k5p3, FROM_NEXT_SEAT);  // ctt (b, c, a)
  fromNext.UpgradeToKan(kRedFiveCircles);
  // The open kan of simple fives scores 8 fu, and the red five it adds raises the red count to 1.
  EXPECT_EQ(fromNext.fu, 8);
  EXPECT_EQ(fromNext.red, 1);
  const TileId expected[4] = {kRedFiveCircles, k5p2, k5p3, k5p1};
  // From the next seat the added tile goes first, and the three earlier tiles shift up by one.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fromNext.ctt[i], expected[i]);
}

TEST(MeldTest, TextNamesKindsSourceAndShape) {
  std::ostringstream out;
  CMeld(k1m0, k1m1, k1m2, FROM_OPPOSITE_SEAT).Text(out);
  EXPECT_EQ(out.str(), "{一..一,一a.-2,KOUTSU}");
}

TEST(MeldTest, SavedKeysHoldTheFields) {
  const CMeld meld(k1m0, k1m1, k1m2, FROM_OPPOSITE_SEAT);
  KeyValueMap map;
  meld.Save(map);
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  // Tiles save under one key, as four int32 values in ctt order.
  EXPECT_EQ(keys, (std::vector<std::string>{"ctt", "frm", "fu", "ivt", "max", "min", "red", "tgt", "typ"}));
  std::string expectedCtt;
  for (TileId t : meld.ctt) BitStreamWriteInt32(expectedCtt, t);
  EXPECT_EQ(map["ctt"], expectedCtt);
  EXPECT_EQ(map["frm"], "G");   // 2
  EXPECT_EQ(map["ivt"], "v");   // false
  EXPECT_EQ(map["min"], "v");   // kind 0
}

TEST(MeldTest, RandomMeldsSurviveSaveAndLoad) {
  // A fixed seed keeps the 300 melds the same on every run. They draw sources 0 to 4 and two to
  // four copies of one kind.
  std::mt19937 rng(11);
  for (int n = 0; n < 300; ++n) {
    const TileKind kind = static_cast<TileKind>(rng() % 34);
    const int source = static_cast<int>(rng() % 5);
    const int size = 2 + static_cast<int>(rng() % 3);
    const TileId a = MakeTileId(0, kind), b = MakeTileId(1, kind), c = MakeTileId(2, kind), d = MakeTileId(3, kind);
    const CMeld meld(a, b, size > 2 ? c : NO_TILE, size > 3 ? d : NO_TILE, source);
    std::string text;
    BitStreamWriteRecord(text, meld);
    CMeld back;
    EXPECT_EQ(BitStreamReadRecord(text, 0, back), text.size());
    // ASSERT stops at the first bad meld, so one fault does not flood the log.
    ASSERT_TRUE(rules::testing::SameMeld(back, meld)) << "meld " << n;
  }
}

TEST(MeldTest, LoadTakesMinusOneAsTheOwnHand) {
  KeyValueMap map;
  BitStreamWriteInt32(map["frm"], -1);
  CMeld meld;
  meld.Load(map);
  // Load reads a source of -1 as the own hand, 0. With no ctt or typ key, the tiles stay NO_TILE
  // and the type stays UNKNOWN.
  EXPECT_EQ(meld.frm, 0);
  EXPECT_EQ(meld.ctt[0], NO_TILE);  // no "ctt" key: the tiles stay unset
  EXPECT_EQ(meld.typ, UNKNOWN);
}

}  // namespace
}  // namespace rules
