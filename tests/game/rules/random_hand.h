// Random complete hands of four groups and a pair, some groups declared as
// chi, pon or kan, with random copies of each tile (so red fives turn up).
#pragma once

#include <algorithm>
#include <array>
#include <random>

#include "game/rules/meld.h"

namespace rules::testing {

struct RandomHand {
  TileVector hand;  // the concealed tiles, the winning tile included
  MeldList melds;
  TileId win = NO_TILE;
};

class RandomHandMaker {
 public:
  explicit RandomHandMaker(unsigned seed) : rng_(seed) {}

  // Up to maxMelds of the four groups are declared.
  RandomHand Make(int maxMelds) {
    for (;;) {
      RandomHand result;
      if (TryMake(result, maxMelds)) return result;
    }
  }

 private:
  int Random(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  bool TryMake(RandomHand& out, int maxMelds) {
    used_.fill(0);
    for (auto& copies : copies_) {
      copies = {0, 1, 2, 3};
      std::shuffle(copies.begin(), copies.end(), rng_);
    }
    for (int group = 0; group < 4; ++group) {
      const bool declare = static_cast<int>(out.melds.size()) < maxMelds && Random(3) == 0;
      if (Random(5) < 3) {
        const TileKind start = Random(3) * 9 + Random(7);
        if (used_[start] > 3 || used_[start + 1] > 3 || used_[start + 2] > 3) return false;
        const TileId a = Take(start), b = Take(start + 1), c = Take(start + 2);
        if (declare) {
          out.melds.push_back(CMeld(a, b, c, FROM_PREVIOUS_SEAT));
        } else {
          out.hand.insert(out.hand.end(), {a, b, c});
        }
        continue;
      }
      const TileKind kind = Random(KIND_COUNT);
      const bool kan = declare && Random(2) == 0;
      if (used_[kind] > (kan ? 0 : 1)) return false;
      const TileId a = Take(kind), b = Take(kind), c = Take(kind);
      if (kan) {
        out.melds.push_back(CMeld(a, b, c, Take(kind), Random(4)));
      } else if (declare) {
        out.melds.push_back(CMeld(a, b, c, 1 + Random(3)));
      } else {
        out.hand.insert(out.hand.end(), {a, b, c});
      }
    }
    const TileKind pair = Random(KIND_COUNT);
    if (used_[pair] > 2) return false;
    out.hand.push_back(Take(pair));
    out.hand.push_back(Take(pair));
    std::shuffle(out.hand.begin(), out.hand.end(), rng_);
    out.win = out.hand[Random(static_cast<int>(out.hand.size()))];
    return true;
  }

  TileId Take(TileKind kind) { return MakeTileId(copies_[kind][used_[kind]++], kind); }

  std::mt19937 rng_;
  std::array<int, KIND_COUNT> used_{};
  std::array<std::array<int, 4>, KIND_COUNT> copies_{};
};

}  // namespace rules::testing
