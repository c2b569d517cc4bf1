// The fu category of a meld on the score-table page: what kind of group it
// is (sequence, triplet or quad of simples, terminals or honours, open or
// concealed, or a pair of value tiles), with its caption and fu.
#pragma once

#include "game/rules/meld.h"

namespace app {

inline constexpr int kMeldFuCategoryCount = 18;
// The category of a pair of plain tiles, and of a meld of unknown kind.
inline constexpr int kPlainMeldCategory = 13;

struct MeldFuCategory {
  const char* caption;
  int fu;
};

// Category 0 to 17.
const MeldFuCategory& GetMeldFuCategory(int category);

// The category of a meld by its kind, its first tile and where it came
// from. A pair counts East as the round wind and South as the seat wind.
int MeldFuCategoryOf(const rules::CMeld& meld);

}  // namespace app
