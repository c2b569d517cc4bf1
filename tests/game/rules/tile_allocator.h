// Distinct physical tiles for a test hand, its melds and its indicators,
// written as digits and a suit letter: "123m456p789s11z" (m characters, p
// circles, s bamboo, z honours east south west north white green red). "0"
// is the red five of its suit; a plain 5 uses the other copies first.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "game/rules/meld.h"

namespace rules::testing {

// Hands out distinct physical tiles, so that one hand and its melds never
// reuse a copy.
class TileAllocator {
 public:
  TileVector Take(const std::string& text) {
    TileVector tiles;
    std::string digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        digits.push_back(c);
        continue;
      }
      const int base = c == 'm' ? 0 : c == 'p' ? 9 : c == 's' ? 18 : c == 'z' ? 27 : -1;
      if (base < 0) throw std::invalid_argument("bad suit in " + text);
      for (char d : digits) tiles.push_back(TakeOne(base, d - '0'));
      digits.clear();
    }
    return tiles;
  }

  TileId One(const std::string& text) { return Take(text).at(0); }

 private:
  TileId TakeOne(int base, int digit) {
    const bool red = digit == 0;
    const TileKind kind = base + (red ? 5 : digit) - 1;
    if (red) {
      if (used_[kind] & 1) throw std::invalid_argument("red five used twice");
      used_[kind] |= 1;
      return MakeTileId(0, kind);
    }
    // Fives keep copy 0, the red one, for last.
    static constexpr int kOrder[4] = {0, 1, 2, 3};
    static constexpr int kFiveOrder[4] = {1, 2, 3, 0};
    const int* order = IsFiveKind(kind) ? kFiveOrder : kOrder;
    for (int i = 0; i < 4; ++i) {
      const int copy = order[i];
      if (!(used_[kind] & (1 << copy))) {
        used_[kind] |= 1 << copy;
        return MakeTileId(copy, kind);
      }
    }
    throw std::invalid_argument("more than four tiles of a kind");
  }

  std::array<int, KIND_COUNT> used_{};  // a bit per copy taken
};

}  // namespace rules::testing
