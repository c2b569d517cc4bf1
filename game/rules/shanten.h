// Shanten: how many tile exchanges a hand is away from tenpai (0 tenpai, -1
// complete), for the normal shape (four sets and a pair), seven pairs and
// thirteen orphans.
//
// With s sets (called melds included), p partial blocks (pairs, adjacent or
// one-apart numbers) and f = 1 when a pair is among them, a decomposition is
// worth 8 - 2s - p while s + p < 5 and 4 - s - f from then on; the normal
// value is that of the best decomposition of the whole hand.
//
// The functions are pure. Bad input is a broken contract and throws
// std::out_of_range: a TileId that is not one of the 136 tiles (255
// included), a kind held more than 4 times, more than 14 tiles, or a called
// meld count outside 0-4.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/meld.h"
#include "game/rules/tiles.h"

namespace rules {

using KindCounts = std::array<int, KIND_COUNT>;  // tiles held of each kind
using SuitCounts = std::array<int, 4>;           // tiles held of each suit code 0-3

inline constexpr int IMPOSSIBLE_SHANTEN = 127;  // the shape cannot be made

// Counts a tile vector into kind and suit counts (validating it as above).
void CountTiles(const TileVector& hand, KindCounts& kindCounts, SuitCounts& suitCounts);

// The shanten formula on a decomposition's totals.
int ShantenFormula(int sets, int partials, int pairFlag);

// The smallest of the three shape values; called melds are implied by the
// size n of the vector: 4 - n / 3.
int CalcShanten(const TileVector& hand);

// As CalcShanten, except that a tenpai whose every winning kind is already
// held four times between the hand and the melds counts as 1 (karaten).
int CalcShantenWithMelds(const TileVector& hand, const MeldList& melds);

// The shape values of a hand given by its counts, with `melds` called melds.
// The tile vector and suit counts are those of the same hand; the values are
// computed from the kind counts alone.
int CalcNormalShanten(const TileVector& hand, int melds, const SuitCounts& suitCounts,
                      const KindCounts& kindCounts);
// Seven pairs of seven distinct kinds; a kind held four times is one pair.
// IMPOSSIBLE_SHANTEN with called melds.
int CalcChiitoi(const TileVector& hand, int melds, const SuitCounts& suitCounts,
                const KindCounts& kindCounts);
// IMPOSSIBLE_SHANTEN with called melds.
int CalcKokushi(const TileVector& hand, int melds, const SuitCounts& suitCounts,
                const KindCounts& kindCounts);
// The normal value with a pair of `pairKind` set aside as the head;
// IMPOSSIBLE_SHANTEN when the kind is held fewer than twice. A kind outside
// 0-33 throws std::out_of_range.
int CalcNormalShantenWithPair(const TileVector& hand, int melds, const SuitCounts& suitCounts,
                              const KindCounts& kindCounts, TileKind pairKind);

// The best decomposition of one numbered suit (9 counts, `tileCount` tiles)
// with at most (tileCount + 2) / 3 blocks, ranked by sets, then partial
// blocks, then whether a pair is held (among the blocks or the loose tiles).
// Adds its sets and partial blocks to the totals and sets pairFlag when it
// holds a pair; never clears the flag.
void CalcSuitBlocks(const int* counts, int tileCount, int& sets, int& partials, std::uint8_t& pairFlag);

// The same for the 7 honour counts: a triplet or quad is a set, a pair is a
// partial block and sets the flag.
void CountHonourBlocks(const int* counts, int& sets, int& partials, std::uint8_t& pairFlag);

}  // namespace rules
