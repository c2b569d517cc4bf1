#include "game/rules/shanten.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "game/rules/block_value_table.h"

namespace rules {

namespace {

constexpr int kMaxHandTiles = 14;
constexpr int kMaxMelds = 4;

void RequireMeldCount(int melds) {
  if (melds < 0 || melds > kMaxMelds) {
    throw std::out_of_range("called meld count " + std::to_string(melds) + " is outside 0-4");
  }
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotATile(TileId id) {
  throw std::out_of_range("not a tile: " + std::to_string(id));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowTooMany() {
  throw std::out_of_range("more than 14 tiles in a hand, or more than 4 of a kind");
}

inline void RequireTile(TileId id) {
  if (!IsValidTileId(id)) ThrowNotATile(id);
}

void RequireKindCounts(const KindCounts& counts) {
  int total = 0;
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] < 0 || counts[kind] > 4) {
      throw std::out_of_range("kind " + std::to_string(kind) + " held " + std::to_string(counts[kind]) + " times");
    }
    total += counts[kind];
  }
  if (total > kMaxHandTiles) throw std::out_of_range("more than 14 tiles in a hand");
}

// Max-plus merge of two groups of suits under a shared block budget; at most
// one of them supplies the head. Only budgets up to `Budget` are needed; the
// budget is a template argument so that the loops unroll.
template <int Budget>
BlockValues Merge(const BlockValues& a, const BlockValues& b) {
  BlockValues merged;
#pragma GCC unroll 5
  for (int total = 0; total <= Budget; ++total) {
    int plain = 0;
    int head = BlockValues::NO_HEAD;
#pragma GCC unroll 5
    for (int x = 0; x <= total; ++x) {
      plain = std::max(plain, a.plain[x] + b.plain[total - x]);
      head = std::max(head, std::max(a.head[x] + b.plain[total - x], a.plain[x] + b.head[total - x]));
    }
    merged.plain[total] = plain;
    merged.head[total] = std::max(head, BlockValues::NO_HEAD);
  }
  return merged;
}

// The best total of the last merge, at the full budget only.
template <int Budget>
int BestOfMerge(const BlockValues& a, const BlockValues& b, bool headAllowed) {
  int best = 0;
#pragma GCC unroll 5
  for (int x = 0; x <= Budget; ++x) {
    best = std::max(best, a.plain[x] + b.plain[Budget - x]);
    if (headAllowed) best = std::max(best, std::max(a.head[x] + b.plain[Budget - x], a.plain[x] + b.head[Budget - x]));
  }
  return best;
}

// The largest 2 * sets + partial blocks (+ 1 for a head when allowed) of a
// decomposition of the hand with at most `Budget` sets and partial blocks.
template <int Budget>
int BestDecompositionValue(const KindCounts& counts, bool headAllowed) {
  const BlockValueTable& numbered = BlockValueTable::Numbered();
  BlockValues values = Merge<Budget>(numbered.Lookup(&counts[0]), numbered.Lookup(&counts[9]));
  values = Merge<Budget>(values, numbered.Lookup(&counts[18]));
  return BestOfMerge<Budget>(values, BlockValueTable::Honours().Lookup(&counts[27]), headAllowed);
}

int BestDecompositionValue(const KindCounts& counts, int budget, bool headAllowed) {
  switch (budget) {
    case 0: return BestDecompositionValue<0>(counts, headAllowed);
    case 1: return BestDecompositionValue<1>(counts, headAllowed);
    case 2: return BestDecompositionValue<2>(counts, headAllowed);
    case 3: return BestDecompositionValue<3>(counts, headAllowed);
    default: return BestDecompositionValue<4>(counts, headAllowed);
  }
}

// Counts a hand, refusing bad ids, a fifth tile of a kind and oversized hands.
void CountKinds(const TileVector& hand, KindCounts& kindCounts) {
  if (hand.size() > kMaxHandTiles) ThrowTooMany();
  kindCounts.fill(0);
  for (TileId id : hand) {
    RequireTile(id);
    if (++kindCounts[KindOf(id)] > 4) ThrowTooMany();
  }
}

int NormalValue(const KindCounts& counts, int melds) {
  return 8 - 2 * melds - BestDecompositionValue(counts, kMaxMelds - melds, true);
}

int ChiitoiValue(const KindCounts& counts, int melds) {
  if (melds > 0) return IMPOSSIBLE_SHANTEN;
  int pairs = 0;
  int kinds = 0;
  for (int count : counts) {
    pairs += count >= 2;
    kinds += count > 0;
  }
  return 6 - pairs + std::max(0, 7 - kinds);
}

int KokushiValue(const KindCounts& counts, int melds) {
  if (melds > 0) return IMPOSSIBLE_SHANTEN;
  int kinds = 0;
  int tiles = 0;
  for (int kind : OrphanKindTable) {
    kinds += counts[kind] > 0;
    tiles += counts[kind];
  }
  return 13 - kinds - (tiles > kinds ? 1 : 0);
}

// Whether adding one tile of a kind that is not yet used up (fewer than four
// between hand and melds) completes a normal hand.
bool HasLiveWinningKind(KindCounts& counts, const KindCounts& meldCounts, int melds) {
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] + meldCounts[kind] >= 4) continue;
    ++counts[kind];
    const bool complete = NormalValue(counts, melds) == -1;
    --counts[kind];
    if (complete) return true;
  }
  return false;
}

// Lexicographic best block count of one suit: more sets, then more partial
// blocks, then a pair, packed into one int that compares in that order. The best of what remains depends only on
// the remaining counts and the blocks still allowed, so it is memoised.
class SuitBlockSearch {
 public:
  explicit SuitBlockSearch(const int* counts) { std::copy(counts, counts + 9, counts_); }

  int Best(int blocksLeft) { return Search(0, blocksLeft); }

 private:
  static int Order(int sets, int partials, int pair) { return sets << 10 | partials << 1 | pair; }
  static int WithPair(int order) { return order | 1; }

  int Search(int low, int blocksLeft) {
    while (low < 9 && counts_[low] == 0) ++low;
    if (low == 9) return 0;
    std::uint32_t key = blocksLeft;
    for (int p = 0; p < 9; ++p) key = key * 5 + counts_[p];
    auto found = memo_.find(key);
    if (found != memo_.end()) return found->second;

    int best = Take(low, {low}, blocksLeft, 0);  // a loose tile
    if (counts_[low] >= 2) best = std::max(best, WithPair(Take(low, {low, low}, blocksLeft, 0)));
    if (blocksLeft > 0) {
      if (counts_[low] >= 3) best = std::max(best, Take(low, {low, low, low}, blocksLeft - 1, Order(1, 0, 0)));
      if (counts_[low] >= 2) {
        best = std::max(best, WithPair(Take(low, {low, low}, blocksLeft - 1, Order(0, 1, 0))));
      }
      if (low + 1 < 9 && counts_[low + 1] > 0) {
        best = std::max(best, Take(low, {low, low + 1}, blocksLeft - 1, Order(0, 1, 0)));
      }
      if (low + 2 < 9 && counts_[low + 2] > 0) {
        best = std::max(best, Take(low, {low, low + 2}, blocksLeft - 1, Order(0, 1, 0)));
        if (counts_[low + 1] > 0) {
          best = std::max(best, Take(low, {low, low + 1, low + 2}, blocksLeft - 1, Order(1, 0, 0)));
        }
      }
    }
    memo_.emplace(key, best);
    return best;
  }

  // Takes the tiles out, searches the rest and adds `gain` to its order;
  // the pair bit of the rest survives the addition since gain has none.
  int Take(int low, std::initializer_list<int> tiles, int blocksLeft, int gain) {
    for (int p : tiles) --counts_[p];
    int rest = Search(low, blocksLeft);
    for (int p : tiles) ++counts_[p];
    return rest + gain;
  }

  int counts_[9];
  std::unordered_map<std::uint32_t, int> memo_;
};

}  // namespace

void CountTiles(const TileVector& hand, KindCounts& kindCounts, SuitCounts& suitCounts) {
  CountKinds(hand, kindCounts);
  suitCounts.fill(0);
  for (TileId id : hand) ++suitCounts[SuitOf(id)];
}

int ShantenFormula(int sets, int partials, int pairFlag) {
  return sets + partials < 5 ? 8 - 2 * sets - partials : 4 - sets - (pairFlag ? 1 : 0);
}

int CalcShanten(const TileVector& hand) {
  KindCounts kindCounts;
  CountKinds(hand, kindCounts);
  int melds = kMaxMelds - static_cast<int>(hand.size()) / 3;
  return std::min({NormalValue(kindCounts, melds), ChiitoiValue(kindCounts, melds), KokushiValue(kindCounts, melds)});
}

int CalcNormalShanten(const TileVector&, int melds, const SuitCounts&, const KindCounts& kindCounts) {
  RequireMeldCount(melds);
  RequireKindCounts(kindCounts);
  return NormalValue(kindCounts, melds);
}

int CalcChiitoi(const TileVector&, int melds, const SuitCounts&, const KindCounts& kindCounts) {
  RequireMeldCount(melds);
  RequireKindCounts(kindCounts);
  return ChiitoiValue(kindCounts, melds);
}

int CalcKokushi(const TileVector&, int melds, const SuitCounts&, const KindCounts& kindCounts) {
  RequireMeldCount(melds);
  RequireKindCounts(kindCounts);
  return KokushiValue(kindCounts, melds);
}

int CalcNormalShantenWithPair(const TileVector&, int melds, const SuitCounts&, const KindCounts& kindCounts,
                              TileKind pairKind) {
  RequireMeldCount(melds);
  RequireKindCounts(kindCounts);
  if (!IsPlayKind(pairKind)) throw std::out_of_range("not a tile kind: " + std::to_string(pairKind));
  if (kindCounts[pairKind] < 2) return IMPOSSIBLE_SHANTEN;
  KindCounts rest = kindCounts;
  rest[pairKind] -= 2;
  return 8 - 2 * melds - 1 - BestDecompositionValue(rest, kMaxMelds - melds, false);
}

int CalcShantenWithMelds(const TileVector& hand, const MeldList& melds) {
  RequireMeldCount(static_cast<int>(melds.size()));
  KindCounts meldCounts{};
  for (const CMeld& meld : melds) {
    int used = meld.typ == KANTSU ? 4 : 3;
    for (int i = 0; i < used; ++i) {
      if (meld.ctt[i] == NO_TILE) continue;
      RequireTile(meld.ctt[i]);
      ++meldCounts[KindOf(meld.ctt[i])];
    }
  }
  int shanten = CalcShanten(hand);
  if (shanten != 0) return shanten;

  KindCounts counts;
  CountKinds(hand, counts);
  bool anyUsedUp = false;
  for (int kind = 0; kind < KIND_COUNT; ++kind) anyUsedUp |= counts[kind] + meldCounts[kind] >= 4;
  if (!anyUsedUp) return 0;

  int meldCount = static_cast<int>(melds.size());
  if (hand.size() % 3 != 2) return HasLiveWinningKind(counts, meldCounts, meldCount) ? 0 : 1;

  // One tile too many: some discard must leave a tenpai with a live wait.
  for (std::size_t i = 0; i < hand.size(); ++i) {
    TileVector rest = hand;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if (CalcShanten(rest) != 0) continue;
    --counts[KindOf(hand[i])];
    bool live = HasLiveWinningKind(counts, meldCounts, meldCount);
    ++counts[KindOf(hand[i])];
    if (live) return 0;
  }
  return 1;
}

void CalcSuitBlocks(const int* counts, int tileCount, int& sets, int& partials, std::uint8_t& pairFlag) {
  for (int p = 0; p < 9; ++p) {
    if (counts[p] < 0 || counts[p] > 4) throw std::out_of_range("a kind is held more than 4 times");
  }
  if (tileCount < 2) return;
  // Nine counts of at most four tiles never hold more than 18 two-tile blocks.
  int best = SuitBlockSearch(counts).Best(std::min((tileCount + 2) / 3, 18));
  sets += best >> 10;
  partials += (best >> 1) & 511;
  if (best & 1) pairFlag = 1;
}

void CountHonourBlocks(const int* counts, int& sets, int& partials, std::uint8_t& pairFlag) {
  for (int p = 0; p < 7; ++p) {
    if (counts[p] >= 3) {
      ++sets;
    } else if (counts[p] == 2) {
      ++partials;
      pairFlag = 1;
    }
  }
}

}  // namespace rules
