#include "game/table/hand/hand_analysis.h"

#include <algorithm>
#include <array>

#include "game/rules/hand_evaluation.h"
#include "game/rules/suit_shape.h"
#include "game/rules/suit_walk.h"

namespace app {
namespace {

constexpr int kFullHand = 14;
// The first kinds of the three numbered suits and of the honours.
constexpr std::array<int, 4> kBlockBases = {0, 9, 18, 27};

bool HasCalledMeld(const rules::MeldList& melds) {
  return std::any_of(melds.begin(), melds.end(),
                     [](const rules::CMeld& meld) { return meld.frm != rules::FROM_OWN_HAND; });
}

rules::TileVector Without(const rules::TileVector& tiles, int index) {
  rules::TileVector rest = tiles;
  rest.erase(rest.begin() + index);
  return rest;
}

rules::KindCounts CountKinds(const rules::TileVector& tiles) {
  rules::KindCounts counts{};
  for (const rules::TileId tile : tiles) ++counts.at(rules::KindOf(tile));
  return counts;
}

// Sets and a pair by the kind counts alone, which may hold a kind five
// times (a hand that holds all four and waits on the same kind).
bool IsCompleteByCounts(const rules::KindCounts& counts) {
  for (int pair = 0; pair < rules::KIND_COUNT; ++pair) {
    if (counts[pair] < 2) continue;
    rules::KindCounts rest = counts;
    rest[pair] -= 2;
    if (std::all_of(kBlockBases.begin(), kBlockBases.end(),
                    [&rest](int base) { return rules::IsBlockComplete(base, rest.data() + base); })) {
      return true;
    }
  }
  return false;
}

// The concealed sets that the walk finds in one reading of the counts; the
// starts of its sequences go to `sequences`.
int ExtractAllSets(const rules::KindCounts& counts, std::vector<int>& sequences) {
  std::vector<int> triplets;
  sequences.clear();
  for (const int base : kBlockBases) rules::ExtractSuitSets(counts.data() + base, base, sequences, triplets);
  return static_cast<int>(sequences.size() + triplets.size());
}

}  // namespace

rules::KindSet WinningKinds(const rules::TileVector& tiles) {
  rules::KindSet kinds;
  // Only a hand of 3k + 1 tiles waits for one more.
  if (tiles.size() % 3 != 1) return kinds;
  const rules::KindCounts counts = CountKinds(tiles);
  rules::TileVector probe = tiles;
  probe.push_back(0);
  for (rules::TileKind k = 0; k < rules::KIND_COUNT; ++k) {
    bool complete;
    if (counts[k] < 4) {
      probe.back() = k;
      complete = rules::CalcShanten(probe) == -1;
    } else {
      // A fifth copy: no tile id stands for it, so test the counts.
      rules::KindCounts withFifth = counts;
      ++withFifth[k];
      complete = IsCompleteByCounts(withFifth);
    }
    if (complete) kinds.Set(k);
  }
  return kinds;
}

bool HasRealYaku(const rules::YakuSet& yaku) {
  for (int id = rules::YAKU_RIICHI; id <= rules::YAKU_THIRTEEN_ORPHANS; ++id) {
    if (yaku.test(id)) return true;
  }
  return false;
}

bool CheckWin(const rules::TileVector& tiles, rules::TileId tile, WinContext& context, rules::CHandResult& result) {
  rules::TileVector hand = tiles;
  if (tile != rules::NO_TILE) {
    hand.push_back(tile);
    context.winningTile = tile;
  }
  if (static_cast<int>(hand.size() + 3 * context.melds.size()) != kFullHand) return false;
  if (rules::CalcShanten(hand) != -1) return false;
  result = rules::EvaluateHand(context.winningTile, hand, context.melds, context.riichiState, context.ippatsu,
                               context.tsumo, context.robbingKan, context.afterKan, context.lastDiscard,
                               context.lastDraw, context.firstTurn, context.roundWind, context.seatWind,
                               context.doraIndicators, context.uraIndicators);
  return HasRealYaku(result.yaku);
}

bool CanDeclareRiichi(const rules::TileVector& tiles, const rules::MeldList& melds, int& shanten) {
  if (HasCalledMeld(melds)) return false;
  shanten = rules::CalcShantenWithMelds(tiles, melds);
  return shanten <= 0;
}

bool IsTenpaiWithout(const rules::TileVector& tiles, const rules::MeldList& melds, int index) {
  if (HasCalledMeld(melds)) return false;
  return rules::CalcShantenWithMelds(Without(tiles, index), melds) <= 0;
}

rules::KindSet RiichiKanKinds(const rules::TileVector& beforeDraw, rules::KindCounts& counts) {
  counts = CountKinds(beforeDraw);
  std::vector<rules::TileKind> waits;
  rules::TileVector probe = beforeDraw;
  probe.push_back(0);
  for (rules::TileKind k = 0; k < rules::KIND_COUNT; ++k) {
    if (counts[k] >= 4) continue;
    probe.back() = k;
    if (rules::CalcShanten(probe) == -1) waits.push_back(k);
  }
  rules::KindSet kinds;
  for (rules::TileKind k = 0; k < rules::KIND_COUNT; ++k) {
    if (counts[k] == 3 && std::find(waits.begin(), waits.end(), k) == waits.end()) kinds.Set(k);
  }
  // Declared melds, from the size of the full hand (one more than before the draw).
  const int declared = 4 - static_cast<int>(beforeDraw.size() + 1) / 3;
  std::vector<int> sequences;
  for (const rules::TileKind wait : waits) {
    for (rules::TileKind pair = 0; pair < rules::KIND_COUNT && !kinds.Empty(); ++pair) {
      rules::KindCounts c = counts;
      ++c[wait];
      if (c[pair] < 2) continue;
      c[pair] -= 2;
      if (ExtractAllSets(c, sequences) + declared != 4) continue;
      // In this reading the pair and the sequences' kinds are no triplet.
      kinds.Reset(pair);
      for (const int start : sequences) {
        for (int k = start; k < start + 3; ++k) kinds.Reset(k);
      }
    }
    if (kinds.Empty()) break;
  }
  return kinds;
}

int CountDora(rules::TileId tile, const rules::TileVector& dora, const rules::TileVector& ura, bool inRiichi) {
  const rules::TileKind kind = rules::KindOf(tile);
  const auto pointsAt = [kind](rules::TileId indicator) { return rules::NextKind(rules::KindOf(indicator)) == kind; };
  int count = rules::IsRedFive(tile) ? 1 : 0;
  count += static_cast<int>(std::count_if(dora.begin(), dora.end(), pointsAt));
  if (inRiichi) count += static_cast<int>(std::count_if(ura.begin(), ura.end(), pointsAt));
  return count;
}

EffectiveTiles ComputeEffectiveTiles(const rules::TileVector& tiles, int index, const rules::MeldList& melds,
                                     const std::array<int, rules::KIND_COUNT>& remainingCopies) {
  EffectiveTiles effective;
  const int fullShanten = rules::CalcShantenWithMelds(tiles, melds);
  rules::TileVector rest = Without(tiles, index);
  const int restShanten = rules::CalcShantenWithMelds(rest, melds);
  const rules::KindCounts held = CountKinds(rest);
  rest.push_back(0);
  for (rules::TileKind k = 0; k < rules::KIND_COUNT; ++k) {
    // No unseen copy: the kind cannot come, whatever it would do.
    if (remainingCopies[k] <= 0 || held[k] >= 4) continue;
    rest.back() = k;
    if (rules::CalcShantenWithMelds(rest, melds) >= restShanten) continue;
    effective.entries.push_back({k, remainingCopies[k]});
    effective.total += remainingCopies[k];
  }
  effective.goesBack = restShanten > fullShanten;
  return effective;
}

}  // namespace app
