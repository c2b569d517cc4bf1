// Hands written the usual way in tests: digits followed by their suit letter,
// m characters, p circles, s bamboo, z honours (1-7 east, south, west, north,
// white, green, red). "123m 55z" is characters 1 2 3 and a pair of white.
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

#include "game/rules/kind_set.h"
#include "game/rules/shanten.h"
#include "game/rules/tiles.h"

namespace rules::testing {

// Each tile gets the next unused copy of its kind, so ids are distinct.
inline TileVector Hand(std::string_view text) {
  TileVector digits;
  TileVector hand;
  std::array<int, KIND_COUNT> used{};
  for (char ch : text) {
    if (ch >= '1' && ch <= '9') {
      digits.push_back(ch - '1');
      continue;
    }
    int base = ch == 'm' ? 0 : ch == 'p' ? 9 : ch == 's' ? 18 : ch == 'z' ? 27 : -1;
    if (base < 0) continue;
    for (int number : digits) {
      int kind = base + number;
      hand.push_back(MakeTileId(used[kind]++ % 4, kind));
    }
    digits.clear();
  }
  return hand;
}

inline KindCounts Counts(std::string_view text) {
  KindCounts counts{};
  for (TileId id : Hand(text)) ++counts[KindOf(id)];
  return counts;
}

inline int Kind(std::string_view text) { return KindOf(Hand(text).at(0)); }

// The set of kinds the text names, each once.
inline KindSet KindsOf(std::string_view text) {
  KindSet set;
  for (TileId id : Hand(text)) set.Set(KindOf(id));
  return set;
}

}  // namespace rules::testing
