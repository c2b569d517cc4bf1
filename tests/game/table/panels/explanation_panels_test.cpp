// The explanation pages' content: the fu category of each kind of meld, the
// highlights over the score table, the payment texts, and where the wall
// guide puts its captions and tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/hand_result.h"
#include "game/table/panels/meld_fu_category.h"
#include "game/table/panels/score_table_panel.h"
#include "game/table/panels/wall_guide_panel.h"

namespace app {
namespace {

// All four slots get copies 0 to 3 of one kind, so the same builder serves pungs, kongs, pairs and
// runs; frm holds where the meld came from.
rules::CMeld ExplanationMeld(rules::MeldKind kind, rules::TileKind tile_kind, int source) {
  rules::CMeld meld;
  meld.typ = kind;
  for (int i = 0; i < 4; ++i) meld.ctt[i] = rules::MakeTileId(i, tile_kind);
  meld.frm = source;
  return meld;
}

// Trace of the table: categories 0 to 12 run through run, then triplet and kong by tile class,
// with open before concealed. Fu double from open to concealed and from middle tiles to terminals
// or honours: an open triplet of kind 4 is 2 fu, a concealed one of kind 13 is 4, a concealed kong
// of kind 17 is 32. Pairs fall into 13 to 16.
TEST(ExplanationMeldCategory, EachKindOfMeldHasItsCaptionAndFu) {
  using rules::FROM_DISCARD;
  using rules::FROM_NEXT_SEAT;
  using rules::FROM_OWN_HAND;
  const struct {
    rules::MeldKind kind;
    rules::TileKind tile;
    int source;
    int category;
    const char* caption;
    int fu;
  } cases[] = {
      {rules::SHUNTSU, 2, FROM_OWN_HAND, 0, "順子", 0},
      {rules::KOUTSU, 4, FROM_NEXT_SEAT, 1, "中張牌 明刻", 2},
      {rules::KOUTSU, 9, FROM_DISCARD, 2, "一九牌 明刻", 4},
      {rules::KOUTSU, 31, FROM_NEXT_SEAT, 3, "字牌 明刻", 4},
      {rules::KOUTSU, 13, FROM_OWN_HAND, 4, "中張牌 暗刻", 4},
      {rules::KOUTSU, 26, FROM_OWN_HAND, 5, "一九牌 暗刻", 8},
      {rules::KOUTSU, 27, FROM_OWN_HAND, 6, "字牌 暗刻", 8},
      {rules::KANTSU, 22, FROM_NEXT_SEAT, 7, "中張牌 明槓", 8},
      {rules::KANTSU, 0, FROM_NEXT_SEAT, 8, "一九牌 明槓", 16},
      {rules::KANTSU, 33, FROM_NEXT_SEAT, 9, "字牌 明槓", 16},
      {rules::KANTSU, 5, FROM_OWN_HAND, 10, "中張牌 暗槓", 16},
      {rules::KANTSU, 17, FROM_OWN_HAND, 11, "一九牌 暗槓", 32},
      {rules::KANTSU, 32, FROM_OWN_HAND, 12, "字牌 暗槓", 32},
      {rules::TOITSU, 3, FROM_OWN_HAND, 13, "", 0},
      {rules::TOITSU, 29, FROM_OWN_HAND, 13, "", 0},
      {rules::TOITSU, 31, FROM_OWN_HAND, 14, "役牌", 2},
      {rules::TOITSU, 28, FROM_OWN_HAND, 15, "自風牌", 2},
      {rules::TOITSU, 27, FROM_OWN_HAND, 16, "場風牌", 2},
      // A meld of no known kind gets the empty category instead of none.
      {rules::UNKNOWN, 27, FROM_OWN_HAND, 13, "", 0},
  };
  for (const auto& c : cases) {
    // Each case checks the category first, then reads caption and fu back through that index, so
    // an index outside the table is also covered.
    const int category = MeldFuCategoryOf(ExplanationMeld(c.kind, c.tile, c.source));
    EXPECT_EQ(category, c.category) << c.kind << " " << c.tile;
    EXPECT_STREQ(GetMeldFuCategory(category).caption, c.caption) << category;
    EXPECT_EQ(GetMeldFuCategory(category).fu, c.fu) << category;
  }
  // Category 17 is in the table even though none of the melds above maps to it.
  EXPECT_STREQ(GetMeldFuCategory(17).caption, "連風牌");
  EXPECT_STREQ(GetMeldFuCategory(-1).caption, "") << "outside the table reads as the empty category";
}

// Below 5 han there are two marks: a han column 70 pixels apart (1 han x 145, 3 han 285, 4 han
// 355) and a fu row (30 and 25 fu both y 432, 110 fu y 624). From 5 han only one limit-row mark is
// made, at y 408 + 24 * limit_row: row 2 is 456 and row 6 is 552.
TEST(ExplanationScoreTable, HighlightsTheHanColumnAndFuRowOrTheLimitRow) {
  const struct {
    int han;
    int fu;
    int limit_row;
    std::vector<ScoreTableMark> marks;
  } cases[] = {
      {1, 30, 0, {{145, 382, 64, 264, 0x60800000, 514}, {72, 432, 356, 20, 0x60008000, 512}}},
      {4, 25, 0, {{355, 382, 64, 264, 0x60800000, 514}, {72, 432, 356, 20, 0x60008000, 512}}},
      {3, 110, 0, {{285, 382, 64, 264, 0x60800000, 514}, {72, 624, 356, 20, 0x60008000, 512}}},
      {5, 30, 0, {{468, 408, 240, 20, 0x60008000, 512}}},
      {9, 40, 2, {{468, 456, 240, 20, 0x60008000, 512}}},
      {13, 40, 6, {{468, 552, 240, 20, 0x60008000, 512}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreTableMarks(c.han, c.fu, c.limit_row), c.marks) << c.han << " " << c.fu;

  rules::CHandResult result;
  const struct {
    int han;
    bool yakuman;
    int row;
  } rows[] = {{5, false, 0}, {6, false, 1}, {7, false, 1}, {8, false, 2}, {10, false, 2},
              {11, false, 3}, {12, false, 3}, {13, false, 4}, {26, false, 4}, {13, true, 6}};
  // Han maps to limit rows as 5 to 0, 6 and 7 to 1, 8 to 10 to 2, 11 and 12 to 3, 13 or more to 4;
  // a yakuman flag goes to row 6 whatever the han.
  for (const auto& r : rows) {
    result.han = r.han;
    result.i_ykm = r.yakuman;
    EXPECT_EQ(ScoreTableLimitRow(result), r.row) << r.han << " " << r.yakuman;
  }
}

TEST(ExplanationScoreTable, PaymentTextsTellWhatEachPayerPays) {
  rules::CHandResult result;
  // 30 fu, 3 han: non-dealer tsumo pays 4000 as 2000 from the dealer and 1000 from each other
  // player, a dealer tsumo 2000 from all, a ron 3900 or 5800 for the dealer.
  result.scalias = rules::CalcScoreId(30, 3, 0);
  const struct {
    bool tsumo;
    bool dealer;
    const char* text;
  } cases[] = {
      {true, false, "4000点（親2000点 子1000点）"},
      {true, true, "6000点（2000点オール）"},
      {false, false, "3900点"},
      {false, true, "5800点"},
  };
  for (const auto& c : cases) {
    result.i_tsm = c.tsumo;
    result.i_oya = c.dealer;
    EXPECT_EQ(ScorePaymentText(result), c.text) << c.tsumo << " " << c.dealer;
  }
  // Mangan by its score id: 8000 on tsumo, split 4000 from the dealer and 2000 from each other
  // player.
  result.scalias = rules::kScoreIdMangan;
  result.i_tsm = 1;
  result.i_oya = 0;
  EXPECT_EQ(ScorePaymentText(result), "8000点（親4000点 子2000点）");
}

class ExplanationWallGuide : public testing::Test {
 protected:
  // Each tile's code is its deal index mod 34 as the first copy, so a
  // tile tells where it came from.
  void SetUp() override {
    for (int j = 0; j < 136; ++j) tiles_[j] = rules::MakeTileId(0, j % 34);
    facts_.tiles = &tiles_;
  }
  // Keeps layout order, so the tests can index tiles left to right within one y.
  std::vector<WallGuideTile> TilesAt(const WallGuideLayout& layout, int y) const {
    std::vector<WallGuideTile> row;
    for (const WallGuideTile& tile : layout.tiles) {
      if (tile.y == y) row.push_back(tile);
    }
    return row;
  }
  // The tile SetUp put at deal index j, for matching the tiles the layout reads.
  static rules::TileId At(int j) { return rules::MakeTileId(0, j % 34); }

  // tiles_ is zero-filled first and then overwritten in SetUp; facts_ only points at it, so the
  // fixture must stay alive while the layout is built.
  std::array<rules::TileId, 136> tiles_{};
  WallGuideFacts facts_;
};

TEST_F(ExplanationWallGuide, CaptionsStandWhereThePageSays) {
  // The facts are left at their defaults, so the captions are expected to stand at these places
  // with nothing drawn or waited on.
  const WallGuideLayout layout = LayOutWallGuide(facts_);
  const std::vector<WallGuideText> expected_captions = {
      {"あなたの\n和了牌", 200, 200, 16}, {"あなたの\n予定ツモ牌", 200, 260, 16}, {"次のツモ牌", 200, 370, 16},
      {"自\n家", 200, 392, 12},           {"下\n家", 250, 392, 12},             {"対\n面", 300, 392, 12},
      {"上\n家", 350, 392, 12},           {"リンシャン牌", 440, 370, 16},       {"ドラ表示牌", 200, 460, 16},
      {" 表", 200, 490, 16},              {" 裏", 200, 530, 16},               {"王牌（残し牌）", 420, 460, 16}};
  EXPECT_EQ(layout.texts, expected_captions);
}

TEST_F(ExplanationWallGuide, RowsOfTilesAndTheirTints) {
  // Thirty tiles drawn, the seat on the right draws next, one replacement
  // tile taken and two indicators shown; the player waits on 1 and 4 of
  // characters.
  facts_.next_live = 30;
  facts_.next_seat = 1;
  facts_.replacements_taken = 1;
  facts_.indicators_shown = 2;
  facts_.wanted.Set(0);
  facts_.wanted.Set(3);
  const WallGuideLayout layout = LayOutWallGuide(facts_);

  // The winning kinds, second copies, beside their caption.
  EXPECT_EQ(TilesAt(layout, 200), (std::vector<WallGuideTile>{{rules::MakeTileId(2, 0), 290, 200, 0xFF0000},
                                                               {rules::MakeTileId(2, 3), 320, 200, 0xFF0000}}));
  // The player draws deal indices 33, 37, ... up to the live wall's end at
  // 121; nine in the first row, the rest in the second from x 305.
  const std::vector<WallGuideTile> first_row = TilesAt(layout, 260);
  const std::vector<WallGuideTile> second_row = TilesAt(layout, 310);
  ASSERT_EQ(first_row.size(), 9u);
  // Worked count: deal indices 33 to 117 every fourth give (117 - 33) / 4 + 1 = 22 tiles, split 9
  // and 13. The last of the second row sits at 305 + 30 * 12 = 665.
  ASSERT_EQ(second_row.size(), 13u);
  EXPECT_EQ(first_row[0], (WallGuideTile{At(33), 290, 260, 0xFFE090}));
  // 37 is a 4 of characters, a winning kind.
  EXPECT_EQ(first_row[1], (WallGuideTile{At(37), 320, 260, 0xFF0000}));
  EXPECT_EQ(first_row[2], (WallGuideTile{At(41), 350, 260, 0xFFFFC0}));
  EXPECT_EQ(second_row[0], (WallGuideTile{At(69), 305, 310, 0xFFFFC0}));
  EXPECT_EQ(second_row.back(), (WallGuideTile{At(117), 305 + 30 * 12, 310, 0xFFFFC0}));
  // The next four draws, 50 pixels apart after their seat captions.
  EXPECT_EQ(TilesAt(layout, 392), (std::vector<WallGuideTile>{{At(30), 216, 392, 0xFFE090},
                                                               {At(31), 266, 392, 0xFFE090},
                                                               {At(32), 316, 392, 0xFFE090},
                                                               {At(33), 366, 392, 0xFFE090}}));
  // Three replacement tiles left, in the order they are taken.
  EXPECT_EQ(TilesAt(layout, 390), (std::vector<WallGuideTile>{{At(135), 440, 390, 0xA0FFA0},
                                                               {At(132), 470, 390, 0xA0FFA0},
                                                               {At(133), 500, 390, 0xA0FFA0}}));
  // Indicators and what lies under them, then the rest of the dead wall.
  const std::vector<WallGuideTile> upper = TilesAt(layout, 480);
  const std::vector<WallGuideTile> lower = TilesAt(layout, 520);
  // The shown indicators 130 and 128 are tinted 0xFF8000 from x 230; the rest of the dead wall,
  // 126, 124 and 122, is grey from x 420. The lower row holds the tile under each, so 131 sits
  // under 130.
  EXPECT_EQ(upper, (std::vector<WallGuideTile>{{At(130), 230, 480, 0xFF8000},
                                               {At(128), 260, 480, 0xFF8000},
                                               {At(126), 420, 480, 0xB0B0B0},
                                               {At(124), 450, 480, 0xB0B0B0},
                                               {At(122), 480, 480, 0xB0B0B0}}));
  EXPECT_EQ(lower[0], (WallGuideTile{At(131), 230, 520, 0xFF8000}));
  EXPECT_EQ(lower[4], (WallGuideTile{At(123), 480, 520, 0xB0B0B0}));
}

TEST_F(ExplanationWallGuide, TenWinningKindsOrMoreAreCentredAndTheWallsEndCutsTheNextDraws) {
  for (int kind = 0; kind < 11; ++kind) facts_.wanted.Set(kind);
  facts_.next_live = 119;
  tiles_[126] = rules::NO_TILE;
  const WallGuideLayout layout = LayOutWallGuide(facts_);
  const std::vector<WallGuideTile> winning = TilesAt(layout, 200);
  ASSERT_EQ(winning.size(), 11u);
  // Eleven tiles of 30 pixels are centred on the 768-pixel page: (768 - 330) / 2 = 219.
  EXPECT_EQ(winning[0].x, (768 - 30 * 11) / 2);
  EXPECT_EQ(TilesAt(layout, 392).size(), 3u) << "only 119, 120 and 121 are left";
  const std::vector<WallGuideTile> upper = TilesAt(layout, 480);
  // The NO_TILE at 126 draws nothing but keeps its slot: the tiles are expected at 450 and then
  // 510, a 60-pixel step where the others are 30 apart.
  ASSERT_EQ(upper.size(), 4u) << "the empty entry keeps its place";
  EXPECT_EQ(upper[1].x, 450);
  EXPECT_EQ(upper[2].x, 510);
}

}  // namespace
}  // namespace app
