/*
 * Holds the block-algebra transition table and the functions that use it. ClassifyKVAlgebra
 * derives a class from scratch out of four block residues. KVAlgebraStep follows the table when
 * one tile moves, and KVAlgebraText names a class. Both lookups check their index before use, so a
 * bad class or residue yields KV_ALGEBRA_NONE or "unknown" rather than a read outside the arrays.
 */
#include "game/rules/kv_algebra.h"

namespace rules {

// Row example: in SMALL_MONO one block has residue 1. A gain in a residue-0 block gives two blocks
// of 1, which is LARGE_DI in column 0. A gain in the residue-1 block gives one block of 2, which
// is LARGE_MONO in column 1.
const int KVAlgebraTransition[KV_ALGEBRA_COUNT][4] = {
    {0, 0, 0, 0},                                        // KV_ALGEBRA_NONE
    {LARGE_DI, LARGE_MONO, 0, 0},                        // SMALL_MONO
    {LARGE_TRI, 0, LARGE_MONO, 0},                       // SMALL_DI
    {LARGE_TETRA_A, LARGE_TRI, LARGE_DI, 0},             // SMALL_TRI
    {0, LARGE_TETRA_B, LARGE_TRI, 0},                    // SMALL_TETRA_A
    {0, LARGE_TETRA_A, 0, 0},                            // SMALL_TETRA_B
    {SMALL_DI, 0, SMALL_MONO, 0},                        // LARGE_MONO
    {SMALL_TRI, SMALL_MONO, 0, 0},                       // LARGE_DI
    {SMALL_TETRA_A, SMALL_DI, SMALL_TRI, 0},             // LARGE_TRI
    {0, SMALL_TRI, SMALL_TETRA_B, 0},                    // LARGE_TETRA_A
    {0, 0, SMALL_TETRA_A, 0},                            // LARGE_TETRA_B
};

int ClassifyKVAlgebra(int current, const std::array<int, 4>& residues) {
  int nonZero = 0;
  int ones = 0;
  int size = 0;
  for (int residue : residues) {
    // Normalises negative input, so -1 is treated as 2.
    int r = (residue % 3 + 3) % 3;
    nonZero += r != 0;
    ones += r == 1;
    // The sum of the residues has the same value modulo 3 as the hand size. Example: residues 1,
    // 2, 2, 2 give size 7, which is 1 modulo 3, with four non-zero and one 1, so the result is
    // SMALL_TETRA_A.
    size += r;
  }
  if (nonZero == 0) return current;
  if (size % 3 == 2) {
    if (nonZero < 4) return LARGE_MONO + nonZero - 1;
    return ones == 0 ? LARGE_TETRA_B : LARGE_TETRA_A;
  }
  if (size % 3 == 1) {
    if (nonZero < 4) return SMALL_MONO + nonZero - 1;
    return ones == 4 ? SMALL_TETRA_B : SMALL_TETRA_A;
  }
  return current;
}

int KVAlgebraStep(int current, int residue) {
  // The unsigned casts reject negative values as well as values that are too large.
  if (static_cast<unsigned>(current) >= KV_ALGEBRA_COUNT || static_cast<unsigned>(residue) >= 3) {
    return KV_ALGEBRA_NONE;
  }
  return KVAlgebraTransition[current][residue];
}

std::string KVAlgebraText(int value) {
  static const char* const kNames[KV_ALGEBRA_COUNT] = {
      "KV_ALGEBRA_NONE", "SMALL_MONO", "SMALL_DI", "SMALL_TRI", "SMALL_TETRA_A", "SMALL_TETRA_B",
      "LARGE_MONO",      "LARGE_DI",   "LARGE_TRI", "LARGE_TETRA_A", "LARGE_TETRA_B"};
  return static_cast<unsigned>(value) < KV_ALGEBRA_COUNT ? kNames[value] : "unknown";
}

}  // namespace rules
