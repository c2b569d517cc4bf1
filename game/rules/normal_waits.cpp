/*
 * Finds the winning kinds of a normal waiting hand. The 34 kind counts are split into four blocks
 * and each block is classed by its tile count modulo 3. A trial extra tile is then added only in
 * the block or blocks whose residue lets them take one. Each trial works on a copy of the block
 * and is judged by the shape tests IsBlockSetsPlusPair and IsBlockComplete.
 */
#include "game/rules/normal_waits.h"

#include <algorithm>
#include <array>

#include "game/rules/suit_shape.h"

namespace rules {

namespace {

constexpr int kBlockBases[4] = {0, 9, 18, 27};

// Adds base + p for every position where one more tile passes `test`.
template <class Test>
void AddWaitsWhere(KindSet& waits, int base, const int* counts, Test test) {
  // Works on a copy, so the caller's counts are never changed; each trial adds one tile and
  // removes it again.
  std::array<int, 9> copy{};
  int size = BlockSize(base);
  std::copy(counts, counts + size, copy.begin());
  for (int p = 0; p < size; ++p) {
    // Skips positions already held four times, since no fifth copy exists, and positions
    // CanJoinGroup rejects.
    if (copy[p] >= 4 || !CanJoinGroup(base, counts, p)) continue;
    ++copy[p];
    if (test(base, copy.data())) waits.Set(base + p);
    --copy[p];
  }
}

}  // namespace

void AddWaitsOfResidue1Block(KindSet& waits, int base, const int* counts) {
  AddWaitsWhere(waits, base, counts, IsBlockSetsPlusPair);
}

void AddWaitsOfResidue2Block(KindSet& waits, int base, const int* counts) {
  AddWaitsWhere(waits, base, counts, IsBlockComplete);
}

void CollectNormalWaits(KindSet& waits, const KindCounts& counts) {
  int ones[4];
  int twos[4];
  int oneCount = 0;
  int twoCount = 0;
  for (int block = 0; block < 4; ++block) {
    const int* blockCounts = &counts[kBlockBases[block]];
    int size = 0;
    for (int p = 0; p < BlockSize(kBlockBases[block]); ++p) size += blockCounts[p];
    if (size % 3 == 1) {
      ones[oneCount++] = block;
    } else if (size % 3 == 2) {
      twos[twoCount++] = block;
    } else if (!IsBlockComplete(kBlockBases[block], blockCounts)) {
      // Returns with `waits` unchanged.
      return;  // a block that must be sets only is not
    }
  }
  if (oneCount == 1 && twoCount == 0) {
    int base = kBlockBases[ones[0]];
    AddWaitsOfResidue1Block(waits, base, &counts[base]);
  } else if (oneCount == 0 && twoCount == 2) {
    int l = kBlockBases[twos[0]];
    int m = kBlockBases[twos[1]];
    // One residue-2 block must be sets plus a pair while the other is completed to sets only, and
    // each block is tried in the pair role. Example: a 55 pair in one block and 34 in another give
    // the waits 2 and 5 of the second block.
    if (IsBlockSetsPlusPair(m, &counts[m])) AddWaitsOfResidue2Block(waits, l, &counts[l]);
    if (IsBlockSetsPlusPair(l, &counts[l])) AddWaitsOfResidue2Block(waits, m, &counts[m]);
  }
}

}  // namespace rules
