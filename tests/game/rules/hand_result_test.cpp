/*
 * Tests the hand result record, in four parts: its save and load through key-value maps and
 * bit-stream records, the fu and han rules, the scoring pass, and the fixed results of the special
 * shapes. SampleResult gives nearly every field a value off its default so that a round trip can
 * catch a dropped or swapped field. Filled builds records only for CalcFu, setting the win flags
 * and per-group fu that the fu rules read. CalcHan is run on bare records holding only yaku,
 * concealment and dora counts.
 */
#include "game/rules/hand_result.h"

#include <gtest/gtest.h>

#include "game/rules/bit_stream.h"
#include "tests/game/rules/meld_compare.h"

namespace rules {
namespace {

// The fifth meld slot holds the pair as a two-tile record, and head repeats the kind of that pair.
CHandResult SampleResult() {
  CHandResult result;
  result.mentsu[0] = CMeld(0, 64, 128, FROM_OWN_HAND);
  result.mentsu[1] = CMeld(9, 10, 11, FROM_OWN_HAND);
  // A four-tile meld from the next seat, so the round trip also covers the kan layout.
  result.mentsu[2] = CMeld(MakeTileId(1, 27), MakeTileId(2, 27), MakeTileId(3, 27), 27, FROM_NEXT_SEAT);
  result.mentsu[3] = CMeld(18, 19, 20, FROM_PREVIOUS_SEAT);
  result.mentsu[4] = CMeld(31, 95, FROM_OWN_HAND);
  result.head = 31;
  result.yaku.set(YAKU_WHITE).set(YAKU_DORA).set(YAKU_THIRTEEN_ORPHANS);
  result.dora = 2;
  // A negative value, so the record round trip covers negative numbers too.
  result.ura = -1;
  result.aka = 3;
  result.sp_type = SHAPE_SEVEN_PAIRS;
  // Only these four flags are set, and the test below expects the other five to read back as 0.
  result.i_chi = result.i_tsm = result.i_oya = result.i_rch = 1;
  result.machi = WAIT_EDGE;
  result.fu = 52;
  result.han = 7;
  result.scalias = 18;
  result.c_pai = {0, 64, 128, 9, 10, 11, 31};
  return result;
}

// The map iterates its keys in alphabetical order, and one key is expected per field, with each
// meld under its own numbered key.
TEST(HandResultTest, SaveWritesEveryKey) {
  KeyValueMap map;
  SampleResult().Save(map);
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"aka", "c_pai", "dora", "fu", "han", "head", "i_chi", "i_fnh", "i_kui",
                                            "i_mzn", "i_mzr", "i_oya", "i_rch", "i_tsm", "i_ykm", "machi", "mentsu0",
                                            "mentsu1", "mentsu2", "mentsu3", "mentsu4", "scalias", "sp_type", "ura",
                                            "yaku"}));
  // The yaku are the count of set ids, then the ids ascending.
  std::set<int32_t> ids;
  BitStreamReadIntSet(map["yaku"], 0, ids);
  EXPECT_EQ(ids, (std::set<int32_t>{0, 25, 55}));
  // A set flag saves as "b" and a clear one as "v", one character each.
  EXPECT_EQ(map["i_tsm"], "b");
  EXPECT_EQ(map["i_mzn"], "v");
}

TEST(HandResultTest, SaveAndLoadKeepEveryField) {
  const CHandResult original = SampleResult();
  std::string text;
  BitStreamWriteRecord(text, original);
  CHandResult back;
  // The reader returns where it stopped, so matching the full length shows the reader consumes
  // exactly what the writer produced.
  EXPECT_EQ(BitStreamReadRecord(text, 0, back), text.size());
  for (int i = 0; i < CHandResult::kMeldCount; ++i) EXPECT_TRUE(rules::testing::SameMeld(back.mentsu[i], original.mentsu[i]));
  EXPECT_EQ(back.head, original.head);
  EXPECT_EQ(back.yaku, original.yaku);
  EXPECT_EQ(back.dora, original.dora);
  EXPECT_EQ(back.ura, original.ura);
  EXPECT_EQ(back.aka, original.aka);
  EXPECT_EQ(back.sp_type, original.sp_type);
  EXPECT_EQ(back.i_chi, 1);
  EXPECT_EQ(back.i_tsm, 1);
  EXPECT_EQ(back.i_oya, 1);
  EXPECT_EQ(back.i_rch, 1);
  EXPECT_EQ(back.i_kui + back.i_mzr + back.i_fnh + back.i_mzn + back.i_ykm, 0);
  EXPECT_EQ(back.machi, original.machi);
  EXPECT_EQ(back.fu, original.fu);
  EXPECT_EQ(back.han, original.han);
  EXPECT_EQ(back.scalias, original.scalias);
  EXPECT_EQ(back.c_pai, original.c_pai);
}

// Of -4, 7, 56 and 1000, only 7 lies inside the yaku table, and it lands as YAKU_MENZEN_TSUMO. The
// other three ids vanish without an error.
TEST(HandResultTest, LoadDropsYakuIdsOutsideTheTable) {
  KeyValueMap map;
  BitStreamWriteIntSet(map["yaku"], std::set<int32_t>{-4, 7, 56, 1000});
  CHandResult result;
  result.yaku.set(YAKU_PINFU);  // "yaku" replaces the set
  result.c_pai = {5};           // "c_pai" appends
  BitStreamWriteIntVector(map["c_pai"], std::vector<int32_t>{6});
  result.Load(map);
  EXPECT_EQ(result.yaku, YakuSet().set(YAKU_MENZEN_TSUMO));
  EXPECT_EQ(result.c_pai, (std::vector<TileId>{5, 6}));
  EXPECT_EQ(result.machi, 0);  // a missing key reads as 0
}

// A filled record for the fu and han rules: four groups with the given fu.
CHandResult Filled(std::initializer_list<int> yakuIds, int machi, bool concealed, bool tsumo, bool valuePair,
                   std::initializer_list<int> groupFu) {
  CHandResult r;
  for (int id : yakuIds) r.yaku.set(id);
  r.machi = machi;
  r.i_mzn = concealed;
  r.i_tsm = tsumo;
  // Only a concealed hand won by ron gets i_mzr.
  r.i_mzr = concealed && !tsumo;
  r.i_fnh = valuePair;
  int i = 0;
  for (int f : groupFu) r.mentsu[i++].fu = f;
  r.mentsu[4].fu = 2;  // the pair record's fu come through i_fnh, never from the record
  return r;
}

struct FuCase {
  const char* what;
  CHandResult result;
  int fu;
  int kui;
};

// Fu are not rounded, as these traces show. A closed wait on a self-draw gives 20 + 2 + 2 = 24. An
// edge-wait ron on a concealed hand with a value pair gives 20 + 10 + 2 + 2 = 34. Open groups of
// 8, 2, 32 and 0 on a double-pair wait add to 20 + 42 = 62. An open single wait gives 20 + 2 = 22.
// The fixed cases stand apart: pinfu tsumo is 20, pinfu ron 30, and seven pairs 25.
TEST(HandResultTest, FuFollowTheWaitTheWinAndTheGroups) {
  const FuCase cases[] = {
      {"pinfu tsumo", Filled({YAKU_PINFU, YAKU_MENZEN_TSUMO}, WAIT_TWO_SIDED, true, true, false, {}), 20, 0},
      {"pinfu ron", Filled({YAKU_PINFU}, WAIT_TWO_SIDED, true, false, false, {}), 30, 0},
      {"open all sequences", Filled({YAKU_ALL_SIMPLES}, WAIT_TWO_SIDED, false, false, false, {}), 30, 1},
      {"seven pairs", Filled({YAKU_SEVEN_PAIRS}, WAIT_SINGLE, true, false, false, {}), 25, 0},
      {"thirteen orphans", Filled({YAKU_THIRTEEN_ORPHANS}, WAIT_SINGLE, true, false, false, {}), 30, 1},
      {"closed wait tsumo", Filled({YAKU_MENZEN_TSUMO}, WAIT_CLOSED, true, true, false, {}), 24, 0},
      {"edge wait ron, value pair", Filled({YAKU_RIICHI}, WAIT_EDGE, true, false, true, {}), 34, 0},
      {"double pair ron, groups", Filled({YAKU_WHITE}, WAIT_DOUBLE_PAIR, false, false, false, {8, 2, 32, 0}), 62, 0},
      {"open single wait", Filled({YAKU_WHITE}, WAIT_SINGLE, false, false, false, {0, 0, 0, 0}), 22, 0},
  };
  // Each case is copied because CalcFu writes fu and i_kui into the record.
  for (auto c : cases) {
    c.result.CalcFu();
    EXPECT_EQ(c.result.fu, c.fu) << c.what;
    EXPECT_EQ(c.result.i_kui, c.kui) << c.what;
  }
}

struct HanCase {
  const char* what;
  std::vector<int> yaku;
  bool concealed;
  int dora, ura, aka;
  int han;
  int ykm;
};

// Riichi and tsumo at 1 each, plus 2 dora, 1 ura and 1 aka, give 6. Open, the closed-only yaku
// drop out and only all simples counts. When yaku plus dora pass the limit, han stop at 13. When
// yaku alone reach 14, the dora are skipped and the 14 stand. Each yakuman adds 13 and ignores
// dora, and big four winds alone counts as two.
TEST(HandResultTest, HanAddYakuThenDoraUpToTheCountedLimit) {
  const HanCase cases[] = {
      {"riichi tsumo and dora", {YAKU_RIICHI, YAKU_MENZEN_TSUMO, YAKU_DORA}, true, 2, 1, 1, 6, 0},
      {"open half flush", {YAKU_HALF_FLUSH, YAKU_WHITE}, false, 0, 0, 0, 3, 0},
      {"closed-only yaku open", {YAKU_RIICHI, YAKU_PINFU, YAKU_ALL_SIMPLES}, false, 0, 0, 0, 1, 0},
      {"counted limit", {YAKU_FULL_FLUSH, YAKU_RYANPEIKOU, YAKU_RIICHI, YAKU_PINFU, YAKU_MENZEN_TSUMO}, true, 3, 0, 0, 13, 0},
      {"14 han of yaku skip the dora", {YAKU_FULL_FLUSH, YAKU_RYANPEIKOU, YAKU_RIICHI, YAKU_PINFU, YAKU_MENZEN_TSUMO,
                                        YAKU_IPPATSU, YAKU_ALL_SIMPLES}, true, 5, 0, 0, 14, 0},
      {"yakuman keeps its multiple", {YAKU_BIG_THREE_DRAGONS}, false, 4, 0, 0, 13, 1},
      {"two yakuman", {YAKU_BIG_THREE_DRAGONS, YAKU_ALL_HONOURS}, false, 0, 0, 0, 26, 1},
      {"big four winds alone", {YAKU_BIG_FOUR_WINDS}, false, 0, 0, 0, 26, 1},
  };
  for (const auto& c : cases) {
    CHandResult r;
    for (int id : c.yaku) r.yaku.set(id);
    r.i_mzn = c.concealed;
    r.dora = c.dora;
    r.ura = c.ura;
    r.aka = c.aka;
    r.CalcHan();
    EXPECT_EQ(r.han, c.han) << c.what;
    EXPECT_EQ(r.i_ykm, c.ykm) << c.what;
  }
}

TEST(HandResultTest, ARobbedKanLosesTheTsumoFlagFromTheNextScoringOn) {
  CHandResult r = Filled({YAKU_CHANKAN}, WAIT_CLOSED, false, true, false, {});
  // The first Score counts the tsumo fu, 20 + 2 for the closed wait + 2 for the draw, and only
  // then clears i_tsm. The second call, without those 2 fu, gets 22.
  EXPECT_EQ(r.Score(), CalcScoreId(24, 1, 0));
  EXPECT_EQ(r.fu, 24);  // fu were counted while the flag still stood
  EXPECT_EQ(r.i_tsm, 0);
  r.Score();
  EXPECT_EQ(r.fu, 22);
}

// Each setter fills the record for its shape and returns a score id straight away, with no CalcFu
// or CalcHan.
TEST(HandResultTest, FixedResultsOfTheSpecialShapes) {
  CHandResult chiitoi;
  EXPECT_EQ(chiitoi.SetChiitoi(YakuSet().set(YAKU_RIICHI), 1, 0, 0), 14);  // 4 han, seven-pairs column
  EXPECT_EQ(chiitoi.fu, 25);
  EXPECT_EQ(chiitoi.han, 4);
  EXPECT_EQ(chiitoi.sp_type, SHAPE_SEVEN_PAIRS);
  EXPECT_EQ(chiitoi.i_chi, 1);
  EXPECT_EQ(chiitoi.head, NO_TILE);

  CHandResult kokushi;
  // Like the thirteen orphans case of CalcFu, SetKokushi gives 30 fu and sets i_kui.
  EXPECT_EQ(kokushi.SetKokushi(YakuSet().set(YAKU_THIRTEEN_ORPHANS)), 21);
  EXPECT_EQ(kokushi.fu, 30);
  EXPECT_EQ(kokushi.i_kui, 1);
  EXPECT_EQ(kokushi.sp_type, SHAPE_THIRTEEN_ORPHANS);

  CHandResult nagashi;
  EXPECT_EQ(nagashi.SetNagashiMangan(), kScoreIdMangan);
  EXPECT_EQ(nagashi.han, 5);
  EXPECT_EQ(nagashi.sp_type, SHAPE_NAGASHI_MANGAN);
}

}  // namespace
}  // namespace rules
