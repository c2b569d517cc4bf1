/*
 * Decides whether a complete hand surely holds a yaku by running cheap tests in turn and answering
 * true at the first that succeeds. HasYaku range-checks the kinds and hands a private copy of the
 * counts to QuickYaku. Its Run merges concealed tiles and melds into `all`, tallies suit sizes and
 * meld traits, then works from closed self-draw and value triplets through the suit, triplet and
 * sequence yaku. A test that needs a split takes its yaku's tiles out, asks SplitPairAndSet,
 * CheckRestSetsAndPair or IsPinfuRest whether the rest still forms a hand, and puts the tiles back
 * before answering.
 */
#include "game/rules/quick_yaku.h"

#include <algorithm>

#include "game/rules/suit_shape.h"
#include "game/rules/suit_walk.h"

namespace rules {

namespace {

constexpr TileKind kNone = NO_TILE;
constexpr int kSuitBase[4] = {0, 9, 18, 27};
constexpr TileKind kFirstHonour = 27;
constexpr TileKind kWhite = 31;

// Tile numbers inside a suit count from 0 here (tile 1 is 0, tile 9 is 8).
int Number(TileKind kind) { return NumberOfKind(kind); }
bool IsNumbered(TileKind kind) { return kind >= 0 && kind < kFirstHonour; }

bool Found(CMeld& found, MeldKind typ, TileKind min, TileKind max) {
  found.typ = typ;
  found.min = min;
  found.max = max;
  found.ivt = 1;
  return true;
}

bool HoldsTerminalOrHonour(const CMeld& m) {
  return IsHonourKind(m.min) || Number(m.min) == 0 || Number(m.max) == 8;
}

// Takes `times` copies of a set out of the counts (n < 0 puts them back).
void TakeSequence(HandCounts& counts, TileKind start, int times) {
  for (int k = 0; k < 3; ++k) counts[start + k] -= times;
}

// `hand` is HasYaku's copy of the concealed counts, which some tests change and restore. `all`
// adds every meld to it, so the split tests see the whole hand.
struct QuickYaku {
  TileKind winning;
  HandCounts& hand;
  const MeldList& melds;
  TileKind seatWind;
  TileKind roundWind;
  bool ron;

  HandCounts all{};
  int suitSums[4] = {};
  int kans = 0;
  int concealedKans = 0;
  // Both start true; Run clears meldsOutside at the first meld without a terminal or honour, and
  // meldsTriplets at the first called sequence.
  bool meldsOutside = true;
  bool meldsTriplets = true;

  // Splits what is left after a yaku's sets came out and checks the melds.
  template <class Belongs>
  bool RestMatches(Belongs belongs) {
    // Melds cannot be regrouped, so each must be one of the yaku's sets or the single set left
    // beside the pair.
    CMeld found;
    return SplitPairAndSet(found, all) && MeldsMatchSplit(melds, found, belongs);
  }

  // A chi beside two equal concealed sequences counts like three triplets,
  // so every meld must be a triplet or kan too. A kan counts 3 here, so a
  // kind counted 4 is a triplet and one tile of a sequence.
  bool AllTriplets() const {
    if (!meldsTriplets) return false;
    bool pairAllowed = true;
    for (int k = 0; k < KIND_COUNT; ++k) {
      if (all[k] == 0 || all[k] == 3) continue;
      if (all[k] == 2 && pairAllowed) {
        pairAllowed = false;
        continue;
      }
      return false;
    }
    return true;
  }

  bool PureStraight(int suit) {
    const TileKind base = kSuitBase[suit];
    if (suitSums[suit] < 9 || std::any_of(all + base, all + base + 9, [](int n) { return n < 1; })) return false;
    for (int k = 0; k < 9; ++k) --all[base + k];
    const bool yes = RestMatches([&](const CMeld& m) {
      // Number % 3 == 0 picks out 1-2-3, 4-5-6 and 7-8-9 of the suit.
      return m.typ == SHUNTSU && SuitOfKind(m.min) == suit && Number(m.min) % 3 == 0;
    });
    for (int k = 0; k < 9; ++k) ++all[base + k];
    return yes;
  }

  bool TripleTriplets(int number) {
    for (int suit = 0; suit < 3; ++suit) {
      if (all[kSuitBase[suit] + number] != 3) return false;
    }
    for (int suit = 0; suit < 3; ++suit) all[kSuitBase[suit] + number] -= 3;
    const bool yes = RestMatches([&](const CMeld& m) { return m.typ != SHUNTSU && Number(m.min) == number; });
    for (int suit = 0; suit < 3; ++suit) all[kSuitBase[suit] + number] += 3;
    return yes;
  }

  bool MixedTripleSequence(int high) {
    for (int suit = 0; suit < 3; ++suit) {
      // high is the number of the top tile, from 2 up; for high 4 the sequences are tiles 3-4-5 in
      // each suit.
      for (int k = high - 2; k <= high; ++k) {
        if (all[kSuitBase[suit] + k] < 1) return false;
      }
    }
    for (int suit = 0; suit < 3; ++suit) TakeSequence(all, kSuitBase[suit] + high - 2, 1);
    const bool yes = RestMatches([&](const CMeld& m) { return m.typ == SHUNTSU && Number(m.max) == high; });
    for (int suit = 0; suit < 3; ++suit) TakeSequence(all, kSuitBase[suit] + high - 2, -1);
    return yes;
  }

  // Counts of 1 >= 2 == 3 and 7 == 8 <= 9 leave only terminal sequences.
  bool Outside() const {
    if (!meldsOutside) return false;
    for (int suit = 0; suit < 3; ++suit) {
      const int* c = all + kSuitBase[suit];
      // Tiles 4 to 6 are barred. Equal counts of 2 and 3, with at least as many 1s, let each 2-3
      // join a 1, and the extra 1s form the pair or a triplet; the 9 end works the same way.
      // Honours need no test.
      if (c[3] || c[4] || c[5]) return false;
      if (!(c[0] >= c[1] && c[1] == c[2] && c[6] == c[7] && c[7] <= c[8])) return false;
    }
    return true;
  }

  // Works on the concealed tiles alone: a concealed kan is a set of its own
  // and lends no tile to a sequence or the pair.
  bool PureDoubleSequence() {
    int sums[4] = {};
    for (int suit = 0; suit < 4; ++suit) {
      for (int k = 0; k < (suit == 3 ? 7 : 9); ++k) sums[suit] += hand[kSuitBase[suit] + k];
    }
    for (int suit = 0; suit < 3; ++suit) {
      if (sums[suit] <= 5) continue;
      for (int n = 0; n <= 6; ++n) {
        const TileKind start = kSuitBase[suit] + n;
        if (hand[start] < 2 || hand[start + 1] < 2 || hand[start + 2] < 2) continue;
        TakeSequence(hand, start, 2);
        sums[suit] -= 6;
        const bool yes = CheckRestSetsAndPair(sums, hand);
        TakeSequence(hand, start, -2);
        sums[suit] += 6;
        if (yes) return true;
      }
    }
    return false;
  }

  // The winning tile at either end of a sequence: a two-sided wait.
  bool AllSequences() {
    if (!IsNumbered(winning)) return false;
    const int suit = SuitOfKind(winning);
    const auto tryStart = [&](TileKind start) {
      TakeSequence(all, start, 1);
      suitSums[suit] -= 3;
      const bool yes = IsPinfuRest(suitSums, all, seatWind, roundWind);
      TakeSequence(all, start, -1);
      suitSums[suit] += 3;
      return yes;
    };
    const int n = Number(winning);
    // On the top of a sequence the wait is two-sided only if one lower tile exists, so n >= 3:
    // tile 4 from 2-3 also waits on 1, while tile 3 from 1-2 is an edge wait.
    if (n >= 3 && all[winning - 2] > 0 && all[winning - 1] > 0 && tryStart(winning - 2)) return true;
    // At the bottom, one higher tile must exist, so n <= 5: tile 6 from 7-8 passes, while tile 7
    // completing 7-8-9 is an edge wait.
    return n <= 5 && all[winning + 1] > 0 && all[winning + 2] > 0 && tryStart(winning);
  }

  bool ThreeConcealedTriplets() {
    // A hand has four sets, so two or more open melds leave at most two to be concealed triplets.
    const int notConcealedKans = static_cast<int>(melds.size()) - concealedKans;
    if (notConcealedKans > 1) return false;
    int triplets = concealedKans;
    for (int k = 0; k < KIND_COUNT; ++k) {
      // On a ron the triplet of the winning kind was completed by the discard.
      if (hand[k] >= 3 && !(ron && k == winning && hand[k] == 3)) ++triplets;
    }
    if (triplets <= 2) return false;
    // A kind held three or four times may still lie in sequences (4-4-4-4
    // and 5-5-5 can be 4-4-4, 3-4-5 and a pair of 5), so the triplets are
    // always confirmed by splitting what is left.
    HandCounts rest;
    std::copy(hand, hand + KIND_COUNT, rest);
    for (int& n : rest) {
      if (n >= 3) n -= 3;
    }
    CMeld found;
    if (!SplitPairAndSet(found, rest)) return false;
    // On a ron the winning tile must lie outside the concealed triplets.
    return !ron || rest[winning] > 0;
  }

  bool Run() {
    // A concealed self-draw is a yaku by itself.
    if (!ron && melds.empty()) return true;
    std::copy(hand, hand + KIND_COUNT, all);
    bool allConcealedKans = true;
    for (const CMeld& m : melds) {
      if (m.typ == KANTSU) ++kans;
      if (IsConcealedKan(m)) ++concealedKans;
      else allConcealedKans = false;
      if (!HoldsTerminalOrHonour(m)) meldsOutside = false;
      if (m.typ == SHUNTSU) meldsTriplets = false;
      // A called sequence adds one tile of each of its kinds; any other meld adds three of its
      // kind, so a kan counts as a triplet.
      if (m.typ == SHUNTSU) TakeSequence(all, m.min, -1);
      else all[m.min] += 3;
    }
    for (int suit = 0; suit < 4; ++suit) {
      for (int k = 0; k < (suit == 3 ? 7 : 9); ++k) suitSums[suit] += all[kSuitBase[suit] + k];
    }
    // Concealed kans keep the hand closed, so self-draw still counts.
    if (!ron && allConcealedKans) return true;
    if (all[seatWind] >= 3 || all[roundWind] >= 3) return true;
    for (TileKind d = kWhite; d < KIND_COUNT; ++d) {
      if (all[d] >= 3) return true;
    }
    bool anyOrphan = false;
    for (int i = 0; i < ORPHAN_KIND_COUNT; ++i) anyOrphan = anyOrphan || all[OrphanKind(i)] > 0;
    // No terminal or honour anywhere gives all simples.
    if (!anyOrphan && !IsTerminalOrHonourKind(winning)) return true;

    int emptySuits = 0;
    for (int suit = 0; suit < 3; ++suit) {
      if (PureStraight(suit)) return true;
      if (suitSums[suit] == 0) ++emptySuits;
    }
    if (AllTriplets()) return true;
    if (ron && melds.empty() && std::all_of(all, all + KIND_COUNT, [](int n) { return n == 0 || n == 2; })) {
      return true;  // the seven-pairs shape
    }
    // At most one numbered suit present: a flush, with or without honours.
    if (emptySuits >= 2) return true;
    // Both tests need a closed hand, and a closed tsumo has already returned true above.
    if (ron && allConcealedKans) {
      if (PureDoubleSequence()) return true;
      // A concealed kan is no sequence: pinfu needs a hand without melds.
      if (melds.empty() && AllSequences()) return true;
    }
    for (int number = 0; number < 9; ++number) {
      if (TripleTriplets(number)) return true;
      if (number >= 2 && MixedTripleSequence(number)) return true;
    }
    if (Outside()) return true;
    if (ThreeConcealedTriplets()) return true;
    return kans >= 3;
  }
};

bool HasYaku(TileKind winning, const HandCounts& counts, const MeldList& melds, TileKind seatWind,
             TileKind roundWind, bool ron) {
  // Kinds are range-checked before they index any count array. A called sequence must start at
  // number 6 or lower so its three kinds stay in one suit.
  if (!IsPlayKind(winning) || !IsPlayKind(seatWind) || !IsPlayKind(roundWind)) return false;
  for (const CMeld& m : melds) {
    if (!IsPlayKind(m.min) || !IsPlayKind(m.max) || (m.typ == SHUNTSU && (!IsNumbered(m.min) || Number(m.min) > 6))) {
      return false;
    }
  }
  HandCounts hand;
  // The tests change counts temporarily, so they work on a copy and the caller's counts stay
  // const.
  std::copy(counts, counts + KIND_COUNT, hand);
  QuickYaku quick{winning, hand, melds, seatWind, roundWind, ron};
  return quick.Run();
}

}  // namespace

bool HasYakuOnTsumo(TileKind winning, const HandCounts& counts, const MeldList& melds, TileKind seatWind,
                    TileKind roundWind) {
  return HasYaku(winning, counts, melds, seatWind, roundWind, false);
}

bool HasYakuOnRon(TileKind winning, const HandCounts& counts, const MeldList& melds, TileKind seatWind,
                  TileKind roundWind) {
  return HasYaku(winning, counts, melds, seatWind, roundWind, true);
}

bool SplitPairAndSet(CMeld& found, const HandCounts& counts) {
  found = CMeld();
  found.typ = UNKNOWN;
  // One pass from the lowest kind. A set found before the pair waits in `triplet` or `sequence`
  // until the pair turns up, and the answer comes as soon as both are known, without reading
  // further kinds.
  bool pairSeen = false;
  TileKind triplet = kNone;
  TileKind sequence = kNone;
  for (TileKind k = 0; k < KIND_COUNT; ++k) {
    const int n = counts[k];
    if (n == 0) continue;
    if (n > 3) return false;
    if (IsNumbered(k) && sequence == kNone) {
      const int number = Number(k);
      // number <= 6 keeps k + 2 in the same suit.
      const bool nextTwoHeld = number <= 6 && counts[k + 1] > 0 && counts[k + 2] > 0;
      if (n == 1) {
        // A single tile can only open a sequence, and a held-back triplet leaves no room for a
        // second set.
        if (triplet != kNone || !nextTwoHeld) return false;
        if (counts[k + 1] == 1 && counts[k + 2] == 1) {
          if (pairSeen) return Found(found, SHUNTSU, k, k + 2);
          sequence = k;
          k += 2;  // the loop steps once more: three kinds further on
          continue;
        }
        // Counts 1, 3, 1 or 1, 1, 3 are the sequence plus a pair of the kind held three times.
        if (counts[k + 1] == 3 || counts[k + 2] == 3) return Found(found, SHUNTSU, k, k + 2);
        return false;
      }
      if (n == 2) {
        if (pairSeen) return false;
        if (triplet != kNone) return Found(found, KOUTSU, triplet, triplet);
        pairSeen = true;
        continue;
      }
      if (pairSeen) return Found(found, KOUTSU, k, k);
      // Three of k beside k + 1 and k + 2 are a pair of k and the sequence from k.
      if (nextTwoHeld) return Found(found, SHUNTSU, k, k + 2);
      triplet = k;
      continue;
    }
    // Honours, and numbered kinds once a sequence is remembered.
    if (n == 1) return false;
    if (n == 2) {
      if (pairSeen) return false;
      if (sequence != kNone) return Found(found, SHUNTSU, sequence, sequence + 2);
      if (triplet != kNone) return Found(found, KOUTSU, triplet, triplet);
      pairSeen = true;
      continue;
    }
    if (pairSeen) return Found(found, KOUTSU, k, k);
    triplet = k;
  }
  // Reaching the end with a pair means no set was found: the counts held the pair alone.
  if (!pairSeen) return false;
  found.typ = UNKNOWN;
  found.min = found.max = NO_TILE;
  found.ivt = 1;
  return true;
}

bool CheckRestSetsAndPair(const int* suitSums, const HandCounts& counts) {
  int remaining = suitSums[0] + suitSums[1] + suitSums[2] + suitSums[3];
  for (int suit = 0; suit < 3; ++suit) {
    const int size = suitSums[suit];
    const int* c = counts + kSuitBase[suit];
    // A suit of 2, 5 or 8 tiles must hold the pair, and one of 3 or 6 only sets. The loop stops
    // once a suit holds every remaining tile, since the later suits are then empty.
    if (size == 2 || size == 5 || size == 8) {
      if (!IsSuitSetsPlusPair(c)) return false;
    } else if (size == 3 || size == 6) {
      if (!IsSuitComplete(c)) return false;
    }
    if (size == remaining) break;
    remaining -= size;
  }
  return true;
}

bool IsPinfuRest(const int* suitSums, HandCounts& counts, TileKind seatWind, TileKind roundWind) {
  if (suitSums[SUIT_HONOURS] > 0) {
    // With honours present they must be exactly the pair, so the numbered suits are checked with
    // pairUsed set.
    if (suitSums[SUIT_HONOURS] != 2) return false;
    for (int suit = 0; suit < 3; ++suit) {
      bool pairUsed = true;
      if (!IsSuitSequencesPlusPair(counts + kSuitBase[suit], pairUsed)) return false;
    }
    // Only kinds below kWhite are scanned. A dragon pair finds none and fails, and so does a seat
    // or round wind pair.
    for (TileKind k = kFirstHonour; k < kWhite; ++k) {
      if (counts[k] > 0) return counts[k] == 2 && k != seatWind && k != roundWind;
    }
    return false;
  }
  for (int suit = 0; suit < 3; ++suit) {
    // Only a suit of 3n + 2 tiles can hold the pair. Each of its kinds held twice is tried as the
    // pair, and every suit must then be sequences alone.
    if (suitSums[suit] % 3 != 2) continue;
    for (int n = 0; n < 9; ++n) {
      int& pair = counts[kSuitBase[suit] + n];
      if (pair < 2) continue;
      pair -= 2;
      bool sequencesOnly = true;
      for (int s = 0; s < 3 && sequencesOnly; ++s) {
        bool pairUsed = true;
        sequencesOnly = IsSuitSequencesPlusPair(counts + kSuitBase[s], pairUsed);
      }
      pair += 2;
      if (sequencesOnly) return true;
    }
  }
  return false;
}

}  // namespace rules
