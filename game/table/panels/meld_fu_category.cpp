/*
 * Holds the 18 fu categories of a meld with their captions and fu. MeldFuCategoryOf computes a
 * category index from the meld's type, the class of its first tile and whether it came from the
 * player's own hand. GetMeldFuCategory looks up an index, sending any index out of range to the
 * plain category.
 */
#include "game/table/panels/meld_fu_category.h"

#include <array>

namespace app {
namespace {

// Entries 1 to 3 are open triplets by tile class, 4 to 6 concealed triplets, 7 to 9 open kans and
// 10 to 12 concealed kans. Entry 13 is plain, and 14 to 17 are value pairs.
constexpr std::array<MeldFuCategory, kMeldFuCategoryCount> kCategories = {{
    {"順子", 0},
    {"中張牌 明刻", 2},
    {"一九牌 明刻", 4},
    {"字牌 明刻", 4},
    {"中張牌 暗刻", 4},
    {"一九牌 暗刻", 8},
    {"字牌 暗刻", 8},
    {"中張牌 明槓", 8},
    {"一九牌 明槓", 16},
    {"字牌 明槓", 16},
    {"中張牌 暗槓", 16},
    {"一九牌 暗槓", 32},
    {"字牌 暗槓", 32},
    {"", 0},
    {"役牌", 2},
    {"自風牌", 2},
    {"場風牌", 2},
    {"連風牌", 2},
}};

constexpr rules::TileKind kEast = 27;
constexpr rules::TileKind kSouth = 28;

// 0 simples, 1 terminals, 2 honours.
int TileClass(rules::TileKind kind) {
  // Honours are tested first, so class 1 goes to tiles that pass the terminal-or-honour test but
  // are not honours.
  if (rules::IsHonourKind(kind)) return 2;
  return rules::IsTerminalOrHonourKind(kind) ? 1 : 0;
}

}  // namespace

const MeldFuCategory& GetMeldFuCategory(int category) {
  return kCategories[category >= 0 && category < kMeldFuCategoryCount ? category : kPlainMeldCategory];
}

int MeldFuCategoryOf(const rules::CMeld& meld) {
  const rules::TileKind kind = rules::KindOf(meld.ctt[0]);
  const int concealed = meld.frm == rules::FROM_OWN_HAND ? 3 : 0;
  switch (meld.typ) {
    case rules::SHUNTSU: return 0;
    // For example, a concealed triplet of terminals gives 1 + 1 + 3 = 5, "一九牌 暗刻" at 8 fu.
    case rules::KOUTSU: return 1 + TileClass(kind) + concealed;
    case rules::KANTSU: return 7 + TileClass(kind) + concealed;
    case rules::TOITSU:
      // Dragons are checked before the winds, giving category 14.
      if (rules::IsDragonKind(kind)) return 14;
      if (kind == kEast) return 16;
      if (kind == kSouth) return 15;
      return kPlainMeldCategory;
    default:
      // A meld of no known kind shows an empty caption and no fu.
      return kPlainMeldCategory;
  }
}

}  // namespace app
