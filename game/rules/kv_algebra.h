// The block algebra: a hand classed by the tile counts of its four blocks
// (characters, circles, bamboo, honours) modulo 3, updated by a table lookup
// when one tile moves. SMALL classes wait for a tile (13, 10, ... tiles),
// LARGE classes hold one too many (14, 11, ...).
#pragma once

#include <array>
#include <string>

namespace rules {

enum KVAlgebra : int {
  KV_ALGEBRA_NONE = 0,
  SMALL_MONO = 1,     // one block with residue 1
  SMALL_DI = 2,       // two blocks with 2
  SMALL_TRI = 3,      // 1, 1, 2
  SMALL_TETRA_A = 4,  // 1, 2, 2, 2
  SMALL_TETRA_B = 5,  // 1, 1, 1, 1
  LARGE_MONO = 6,     // one block with 2
  LARGE_DI = 7,       // two blocks with 1
  LARGE_TRI = 8,      // 1, 2, 2
  LARGE_TETRA_A = 9,  // 1, 1, 1, 2
  LARGE_TETRA_B = 10, // 2, 2, 2, 2
};
inline constexpr int KV_ALGEBRA_COUNT = 11;

// Rows: the current class; columns: the residue, before the move, of the
// block that changes by one tile (a SMALL hand gains, a LARGE hand loses;
// a call takes two tiles out, which modulo 3 is a gain). 0 marks moves that
// cannot happen; the fourth column pads each row.
extern const int KVAlgebraTransition[KV_ALGEBRA_COUNT][4];

// Residues are taken modulo 3.
constexpr int ResidueUp(int residue) { return ((residue % 3 + 3) % 3 + 1) % 3; }
constexpr int ResidueDown(int residue) { return ((residue % 3 + 3) % 3 + 2) % 3; }

// The class of a hand from its four block residues. A hand whose size is a
// multiple of 3 has no class: the current one is returned unchanged.
int ClassifyKVAlgebra(int current, const std::array<int, 4>& residues);

// The class after one tile moves in a block of the given residue;
// KV_ALGEBRA_NONE for a class or residue outside the table.
int KVAlgebraStep(int current, int residue);

// The class name, "unknown" outside 0-10.
std::string KVAlgebraText(int value);

}  // namespace rules
