// Brute force over one numbered suit for tests: every pattern of 9 counts
// made of sets (and a pair), generated from the sets themselves rather than
// recognised, and a walk over all patterns a hand can hold.
#pragma once

#include <array>
#include <vector>

namespace rules::testing {

using SuitPattern = std::array<int, 9>;

// Membership of patterns with counts up to 5 (one over a full kind, for the
// tile that a test adds) and up to 5 sets.
class PatternSet {
 public:
  PatternSet() : members_(kKeys, false) {}
  bool Contains(const SuitPattern& counts) const {
    for (int c : counts) {
      if (c < 0 || c > 5) return false;
    }
    return members_[Key(counts)];
  }
  void Add(const SuitPattern& counts) { members_[Key(counts)] = true; }

 private:
  static constexpr long kKeys = 6L * 6 * 6 * 6 * 6 * 6 * 6 * 6 * 6;
  static long Key(const SuitPattern& counts) {
    long key = 0;
    for (int c : counts) key = key * 6 + c;
    return key;
  }
  std::vector<bool> members_;
};

struct SuitPatternSets {
  PatternSet sets;                // triplets and sequences only
  PatternSet setsPlusPair;
  PatternSet setsPlusSingle;
  PatternSet sequences;           // sequences only
  PatternSet sequencesPlusPair;
};

inline const SuitPatternSets& AllSuitPatternSets() {
  static const SuitPatternSets patterns = [] {
    SuitPatternSets sets;
    SuitPattern c{};
    // Groups 0-8 are the triplets of 1-9, 9-15 the sequences starting at 1-7.
    auto add = [&](auto& self, int groups, int from, bool sequencesOnly) -> void {
      (sequencesOnly ? sets.sequences : sets.sets).Add(c);
      for (int extra = 0; extra < 9; ++extra) {
        c[extra] += 1;
        if (!sequencesOnly && c[extra] <= 5) sets.setsPlusSingle.Add(c);
        c[extra] += 1;
        if (c[extra] <= 5) (sequencesOnly ? sets.sequencesPlusPair : sets.setsPlusPair).Add(c);
        c[extra] -= 2;
      }
      if (groups == 5) return;
      for (int g = from; g < 16; ++g) {
        if (sequencesOnly && g < 9) continue;
        int p = g < 9 ? g : g - 9;
        int taken[3] = {p, g < 9 ? p : p + 1, g < 9 ? p : p + 2};
        bool fits = true;
        for (int t : taken) fits &= ++c[t] <= 5;
        if (fits) self(self, groups + 1, g, sequencesOnly);
        for (int t : taken) --c[t];
      }
    };
    add(add, 0, 0, false);
    add(add, 0, 0, true);
    return sets;
  }();
  return patterns;
}

// Calls fn(pattern) for every pattern of counts 0-4 holding at most
// `maxTiles` tiles; every `stride`-th one only when stride > 1.
template <class Fn>
void ForEachSuitPattern(int maxTiles, int stride, Fn fn) {
  SuitPattern counts{};
  long index = 0;
  auto visit = [&](auto& self, int p, int left) -> void {
    if (p == 9) {
      if (index++ % stride == 0) fn(counts);
      return;
    }
    for (int v = 0; v <= 4 && v <= left; ++v) {
      counts[p] = v;
      self(self, p + 1, left - v);
    }
    counts[p] = 0;
  };
  visit(visit, 0, maxTiles);
}

}  // namespace rules::testing
