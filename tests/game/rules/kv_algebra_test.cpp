#include "game/rules/kv_algebra.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace rules {
namespace {

TEST(KVAlgebra, ClassesFromResidues) {
  struct Case {
    std::array<int, 4> residues;
    int expected;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, SMALL_MONO},    {{0, 2, 2, 0}, SMALL_DI},      {{1, 1, 2, 0}, SMALL_TRI},
      {{1, 2, 2, 2}, SMALL_TETRA_A}, {{1, 1, 1, 1}, SMALL_TETRA_B}, {{0, 0, 0, 2}, LARGE_MONO},
      {{1, 0, 1, 0}, LARGE_DI},      {{2, 1, 2, 0}, LARGE_TRI},     {{1, 1, 1, 2}, LARGE_TETRA_A},
      {{2, 2, 2, 2}, LARGE_TETRA_B}, {{4, 3, 3, 0}, SMALL_MONO},  // residues are taken mod 3
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyKVAlgebra(KV_ALGEBRA_NONE, c.residues), c.expected);
  // Without a residue, or with a hand size that is a multiple of 3, the class stays.
  EXPECT_EQ(ClassifyKVAlgebra(LARGE_DI, {0, 0, 0, 0}), LARGE_DI);
  EXPECT_EQ(ClassifyKVAlgebra(SMALL_TRI, {1, 2, 0, 0}), SMALL_TRI);
}

// Every move of one tile in every block of every classed hand lands in the
// class that the table gives, and the table holds nothing else.
TEST(KVAlgebra, TransitionsMatchReclassification) {
  std::set<std::pair<int, int>> reached;
  for (int code = 0; code < 81; ++code) {
    std::array<int, 4> residues = {code % 3, code / 3 % 3, code / 9 % 3, code / 27};
    int size = residues[0] + residues[1] + residues[2] + residues[3];
    if (size % 3 == 0) continue;
    int current = ClassifyKVAlgebra(KV_ALGEBRA_NONE, residues);
    bool small = size % 3 == 1;  // a SMALL hand gains a tile, a LARGE one loses one
    for (int block = 0; block < 4; ++block) {
      std::array<int, 4> after = residues;
      int residue = residues[block];
      after[block] = small ? ResidueUp(residue) : ResidueDown(residue);
      EXPECT_EQ(KVAlgebraStep(current, residue), ClassifyKVAlgebra(KV_ALGEBRA_NONE, after))
          << KVAlgebraText(current) << " residue " << residue;
      reached.emplace(current, residue);
    }
  }
  for (int cls = 0; cls < KV_ALGEBRA_COUNT; ++cls) {
    for (int residue = 0; residue < 4; ++residue) {
      if (!reached.count({cls, residue})) {
        EXPECT_EQ(KVAlgebraTransition[cls][residue], 0) << cls << " " << residue;
      }
    }
  }
  EXPECT_EQ(KVAlgebraStep(SMALL_MONO, 1), LARGE_MONO);
  EXPECT_EQ(KVAlgebraStep(LARGE_MONO, 0), SMALL_DI);
  EXPECT_EQ(KVAlgebraStep(11, 0), KV_ALGEBRA_NONE);
  EXPECT_EQ(KVAlgebraStep(SMALL_MONO, 3), KV_ALGEBRA_NONE);
  EXPECT_EQ(KVAlgebraStep(-1, -1), KV_ALGEBRA_NONE);
}

TEST(KVAlgebra, ResidueSteps) {
  const int up[] = {1, 2, 0};
  const int down[] = {2, 0, 1};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(ResidueUp(r), up[r]);
    EXPECT_EQ(ResidueDown(r), down[r]);
  }
}

TEST(KVAlgebra, Names) {
  EXPECT_EQ(KVAlgebraText(KV_ALGEBRA_NONE), "KV_ALGEBRA_NONE");
  EXPECT_EQ(KVAlgebraText(SMALL_TETRA_B), "SMALL_TETRA_B");
  EXPECT_EQ(KVAlgebraText(LARGE_TETRA_B), "LARGE_TETRA_B");
  EXPECT_EQ(KVAlgebraText(11), "unknown");
  EXPECT_EQ(KVAlgebraText(-1), "unknown");
}

}  // namespace
}  // namespace rules
