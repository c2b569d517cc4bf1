/*
 * ComputeSortOrder chooses a suit order once per sort and fills two inverse tables: sorted index
 * to display position, and display position to sorted index. PickNextSortMove then names one tile
 * to move, counting against kMaxSortMoves. GetSortMoveTarget gives the display position where that
 * tile is put back.
 */
#include "game/table/hand/tile_order.h"

#include <algorithm>
#include <utility>

namespace app {
namespace {

// The mean-position value a missing suit gets, and what a suit of more than
// 8 tiles loses: it always sorts first, a missing suit last.
constexpr int kAbsentSuitValue = 1584;

// Per order code, the suits from first to last.
constexpr std::array<std::array<int, 3>, kSuitOrderCount> kSuitOrders = {{
    {0, 1, 2},
    {2, 1, 0},
    {1, 2, 0},
    {0, 2, 1},
    {2, 0, 1},
    {1, 0, 2},
}};

}  // namespace

int ChooseSuitOrder(const SuitPlacement& placement) {
  std::array<std::pair<int, int>, 3> values{};
  for (int suit = 0; suit < 3; ++suit) {
    const int count = placement.counts[suit];
    // The value is 16 times the mean position. Example: 3 tiles at 0, 1 and 5 give 16*6/3 = 32.
    // Real means stay far below 1584, so a missing suit sorts last, and subtracting it puts a suit
    // of 9 or more first.
    int value = count > 0 ? 16 * placement.positionSums[suit] / count : kAbsentSuitValue;
    if (count > 8) value -= kAbsentSuitValue;
    values[suit] = {value, suit};
  }
  // A stable sort keeps suits with equal values in the order characters, circles, bamboo.
  std::stable_sort(values.begin(), values.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::array<int, 3> order = {values[0].second, values[1].second, values[2].second};
  for (int code = 0; code < kSuitOrderCount; ++code) {
    if (kSuitOrders[code] == order) return code;
  }
  return 0;  // unreachable: the six codes are all permutations
}

int SortKeyOf(rules::TileKind kind, int suitOrder) {
  const int suit = rules::SuitOfKind(kind);
  if (suitOrder < 0 || suitOrder >= kSuitOrderCount || suit < 0 || suit > 2) return kind;
  const std::array<int, 3>& order = kSuitOrders[suitOrder];
  const int place = static_cast<int>(std::find(order.begin(), order.end(), suit) - order.begin());
  return 9 * place + rules::NumberOfKind(kind);
}

void ComputeSortOrder(HandSortState& sort, const std::vector<rules::TileKind>& kinds) {
  const int count = std::min(sort.sortCount, static_cast<int>(kinds.size()));
  if (sort.suitOrder == -1) {
    SuitPlacement placement;
    // The loop stops at count-1, so the last tile, the drawn one, does not sway the suit order.
    for (int p = 0; p < count - 1; ++p) {
      const int suit = rules::SuitOfKind(kinds[p]);
      if (suit < 0 || suit > 2) continue;
      ++placement.counts[suit];
      placement.positionSums[suit] += p;
    }
    sort.suitOrder = ChooseSuitOrder(placement);
  }
  std::vector<std::pair<int, int>> keyed;  // (key, display position)
  keyed.reserve(count);
  for (int p = 0; p < count; ++p) {
    if (kinds[p] >= 0) keyed.emplace_back(SortKeyOf(kinds[p], sort.suitOrder), p);
  }
  // Pairs sort by key and then by display position, so equal kinds keep their current order.
  // Positions holding -1 are skipped, and their table entries stay 0.
  std::sort(keyed.begin(), keyed.end());
  sort.sortedPosition.assign(sort.sortCount, 0);
  sort.targetIndex.assign(sort.sortCount, 0);
  for (int j = 0; j < static_cast<int>(keyed.size()); ++j) {
    sort.sortedPosition.at(j) = keyed[j].second;
    sort.targetIndex.at(keyed[j].second) = j;
  }
}

int PickNextSortMove(HandSortState& sort, int excluded) {
  if (++sort.movesMade > HandSortState::kMaxSortMoves) return -1;
  int rightMovers = 0;
  int leftMovers = 0;
  int rightCandidate = -1;
  int leftCandidate = -1;
  int largest = 0;
  int lowest = 0;
  for (int i = 0; i < static_cast<int>(sort.targetIndex.size()); ++i) {
    // d > 0 means the tile belongs further right. Example: targetIndex {2,0,1} gives d = 2, -1,
    // -1.
    const int d = sort.targetIndex[i] - i;
    if (d > 0) {
      ++rightMovers;
      // Ties go to the first right mover...
      if (d > largest && i != excluded) {
        largest = d;
        rightCandidate = i;
      }
    } else if (d < 0) {
      ++leftMovers;
      // ...and to the last left mover.
      if (d <= lowest && i != excluded) {
        lowest = d;
        leftCandidate = i;
      }
    }
  }
  // When every mover is excluded, both candidates stay -1 and the last line returns -1. movesMade
  // has already counted this call.
  if (rightMovers == 0 && leftMovers == 0) return -1;
  // The side with fewer movers goes first. With {2,0,1} there is one right mover against two left
  // movers, so position 0 is picked.
  if (rightCandidate >= 0 && (leftCandidate < 0 || rightMovers < leftMovers)) return rightCandidate;
  return leftCandidate;
}

int GetSortMoveTarget(const HandSortState& sort, int p) {
  const std::vector<int>& sorted = sort.sortedPosition;
  const int last = static_cast<int>(sorted.size()) - 1;
  const int t = sort.targetIndex.at(p);
  // The neighbours in sorted order, with sentinels past both ends.
  const int left = t > 0 ? sorted.at(t - 1) : -1;
  const int right = t < last ? sorted.at(t + 1) : last + 1;
  // The tile goes just beside its sorted neighbour, on the side it is moving from. Example:
  // {2,0,1} with p 0 has t 2, which is last, so it returns left = sortedPosition[1] = 2;
  // RotateRow(0, 2) then turns {c,a,b} into {a,b,c}.
  if (t > p && left < p) return right <= p ? t : right - 1;
  if (t <= p && right > p) return left >= p ? t : left + 1;
  if (t == 0) return sorted.at(1);
  if (t == last) return left;
  if (left > right && right < p && p < left) return t;
  if (t > p) return left <= right - 1 ? right - 1 : left;
  return right >= left + 1 ? left + 1 : right;
}

}  // namespace app
