#include "game/rules/computer_player_rating.h"

#include <algorithm>
#include <array>

#include "game/rules/computer_player_text.h"
#include "game/rules/hand_evaluation.h"
#include "game/rules/kind_set.h"
#include "game/rules/quick_yaku.h"
#include "game/rules/score_class.h"

namespace rules {

namespace {

constexpr int kCopies = 4;
constexpr int kSuitSize = 9;
constexpr int kNumberedSuits = 3;
constexpr int kProtectedRating = 272;

constexpr const char* kVisionNames[] = {
    "萬子染め",       "筒子染め",       "索子染め",     "聴牌手替わり吟味",
    "面子手ビジョン", "国士ビジョン", "七対子ビジョン", "三色寄りビジョン",
};

// What the tile's number 1-9 (index 0-8) adds: the middle tiles join more
// shapes, so they are kept longer.
constexpr int kShantenNumberWeight[kSuitSize] = {0, 1, 2, 2, 3, 2, 2, 1, 0};
constexpr int kNumberWeight[kSuitSize] = {0, 1, 2, 2, 2, 2, 2, 1, 0};
// The seven-pairs and thirteen-orphans plans keep the outer tiles; the 5 is
// set by the plan.
constexpr int kPairsNumberWeight[kSuitSize] = {3, 2, 2, 1, 0, 1, 2, 2, 3};

// In the one-suit thresholds: with more than kEarlyTilesLeft tiles to draw
// seven of the suit and fewer than five others, then three and four, and
// from kLateTilesLeft on no one-suit plan.
constexpr int kEarlyTilesLeft = 48;
constexpr int kLateTilesLeft = 24;

constexpr bool IsNumberedKind(TileKind kind) { return kind >= 0 && kind < kNumberedSuits * kSuitSize; }
// The number 0-8 of a numbered kind.
constexpr int NumberInSuit(TileKind kind) { return kind % kSuitSize; }

// Whether the kind `offset` steps from `kind` (of number `number`, 0-8) lies
// in the same suit and is held.
bool HoldsNeighbour(const KindCounts& counts, TileKind kind, int number, int offset) {
  const int other = number + offset;
  return other >= 0 && other < kSuitSize && counts[kind + offset] > 0;
}

// Suits holding the number (0-8).
int SuitsHolding(const KindCounts& counts, int number) {
  int suits = 0;
  for (int suit = 0; suit < kNumberedSuits; ++suit) suits += counts[suit * kSuitSize + number] > 0;
  return suits;
}

void WriteVisionText(Vision vision) {
  // The table's application thread is the only writer (see the text's header).
  if (ComputerPlayerVisionText.empty()) ComputerPlayerVisionText = VisionName(vision);
}

class VisionRater {
 public:
  VisionRater(const TileVector& hand, const MeldList& melds, TileKind roundWind, TileKind seatWind,
              const TileVector& doraIndicators, const TileVector& ownDiscards, const KindCounts& seen)
      : hand_(hand),
        melds_(melds),
        roundWind_(roundWind),
        seatWind_(seatWind),
        doraIndicators_(doraIndicators),
        seen_(seen),
        meldCount_(static_cast<int>(melds.size())) {
    CountTiles(hand, counts_, handSuits_);
    for (TileId indicator : doraIndicators) {
      if (IsValidTileId(indicator)) ++doraOf_[NextKind(KindOf(indicator))];
    }
    for (TileId discard : ownDiscards) {
      if (IsValidTileId(discard)) ownDiscards_.Set(KindOf(discard));
    }
  }

  void Rate(std::vector<int>& ratings, int tilesLeft) {
    ChooseSuit(tilesLeft);
    ChoosePlan();
    for (std::size_t i = 0; i < hand_.size(); ++i) ratings.push_back(RateTile(i));
    if (threeColourHint_ && ComputerPlayerVisionText == VisionName(Vision::kSets)) {
      ComputerPlayerVisionText = VisionName(Vision::kThreeColours);
    }
  }

 private:
  void ChooseSuit(int tilesLeft) {
    if (tilesLeft <= kLateTilesLeft) return;
    const bool early = tilesLeft > kEarlyTilesLeft;
    const int needed = early ? 7 : 3;
    const int othersBelow = early ? 5 : 4;
    std::array<int, kNumberedSuits> suits = {handSuits_[SUIT_CHARACTERS], handSuits_[SUIT_CIRCLES],
                                             handSuits_[SUIT_BAMBOO]};
    for (const CMeld& meld : melds_) {
      const int suit = SuitOfKind(meld.min);
      if (suit >= 0 && suit < kNumberedSuits) suits[suit] += 3;
    }
    const int total = suits[0] + suits[1] + suits[2];
    for (int suit = 0; suit < kNumberedSuits; ++suit) {
      const int others = total - suits[suit];
      if (suits[suit] >= needed && others < othersBelow) {
        chosenSuit_ = suit;
        otherSuits_ = others;
        return;
      }
    }
  }

  void ChoosePlan() {
    const int normal = CalcNormalShanten(hand_, meldCount_, handSuits_, counts_);
    const int orphans = meldCount_ > 0 ? IMPOSSIBLE_SHANTEN : CalcKokushi(hand_, meldCount_, handSuits_, counts_);
    const int pairs = meldCount_ > 0 ? IMPOSSIBLE_SHANTEN : CalcChiitoi(hand_, meldCount_, handSuits_, counts_);
    ready_ = normal == 0 || orphans == 0 || pairs == 0;
    // The one-suit plans come first among the visions, in suit code order.
    if (!ready_ && chosenSuit_ >= 0) WriteVisionText(static_cast<Vision>(chosenSuit_));

    const int g = normal;
    const int k = (meldCount_ > 0 || (orphans < g && AnOrphanKindIsGone())) ? 10 : orphans;
    const int c = meldCount_ > 0 ? 20 : 2 * pairs;
    const int f = std::min({g, k, c});
    plan_ = f <= 0 ? Vision::kReadyChanges
            : f == g ? Vision::kSets
            : f == k ? Vision::kThirteenOrphans
                     : Vision::kSevenPairs;
    WriteVisionText(plan_);
  }

  // Some terminal or honour kind is not held and every copy of it is seen.
  bool AnOrphanKindIsGone() const {
    for (int i = 0; i < ORPHAN_KIND_COUNT; ++i) {
      const TileKind kind = OrphanKind(i);
      if (counts_[kind] == 0 && seen_[kind] >= kCopies) return true;
    }
    return false;
  }

  // While going for one suit, the suit and the honours still alive stay.
  bool IsProtected(TileKind kind) const {
    return SuitOfKind(kind) == chosenSuit_ ||
           (IsHonourKind(kind) && !ownDiscards_.Contains(kind) && seen_[kind] < kCopies);
  }

  int RateTile(std::size_t index) {
    const TileId tile = hand_[index];
    const TileKind kind = KindOf(tile);
    if (!ready_ && otherSuits_ != 0 && IsProtected(kind)) return kProtectedRating;

    candidate_ = hand_;
    candidate_.erase(candidate_.begin() + static_cast<std::ptrdiff_t>(index));
    --counts_[kind];
    --handSuits_[SuitOfKind(kind)];
    const int shanten = PlanShanten();
    int rating = 24 * shanten + 32;
    if (!ownDiscards_.Contains(kind)) rating += 3;
    if (shanten <= 0) rating -= 16;
    switch (plan_) {
      case Vision::kReadyChanges:
        rating += RateReady(tile);
        break;
      case Vision::kSets:
        rating += RateSets(tile);
        break;
      default:
        rating += RatePairsOrOrphans(tile);
        break;
    }
    ++counts_[kind];
    ++handSuits_[SuitOfKind(kind)];
    return rating;
  }

  int PlanShanten() const {
    switch (plan_) {
      case Vision::kReadyChanges:
        return -1;
      case Vision::kSets:
        return CalcNormalShanten(candidate_, meldCount_, handSuits_, counts_);
      case Vision::kThirteenOrphans:
        return CalcKokushi(candidate_, meldCount_, handSuits_, counts_);
      default:
        return CalcChiitoi(candidate_, meldCount_, handSuits_, counts_);
    }
  }

  // 1 + the suits holding each neighbouring number, a neighbour counting
  // only while no suit has all four copies of it seen outside the hand.
  int ThreeColourNeighbours(int number) const {
    int q = 1;
    for (int neighbour : {number - 1, number + 1}) {
      if (neighbour < 0 || neighbour >= kSuitSize) continue;
      bool live = true;
      for (int suit = 0; suit < kNumberedSuits; ++suit) {
        const TileKind kind = suit * kSuitSize + neighbour;
        live = live && seen_[kind] - counts_[kind] < kCopies;
      }
      if (live) q += SuitsHolding(counts_, neighbour);
    }
    return q;
  }

  int RateReady(TileId tile) {
    const TileKind kind = KindOf(tile);
    int rating = 3 * doraOf_[kind];
    if (IsNumberedKind(kind)) {
      const int number = NumberInSuit(kind);
      rating += (IsRedFive(tile) ? 3 : 0) + kNumberWeight[number];
      if (counts_[kind] != 1) {
        const int l = SuitsHolding(counts_, number);
        if (l >= 2) rating += ThreeColourNeighbours(number) * l / 8;
      }
    }
    return rating + RateWaits();
  }

  // The waits left by the discard, each priced by what it would win: a
  // self-draw always, a ron unless the seat discarded that kind itself
  // (furiten), a ron counting twice as it can come from any of three seats.
  // A wait that wins nothing (no yaku) adds 5.
  int RateWaits() {
    if (CalcShanten(candidate_) != 0) return 0;  // only a ready hand completes with one tile
    int rating = 0;
    for (TileKind x = 0; x < KIND_COUNT; ++x) {
      // counts_ above 3 would make a fifth copy: only seen counts below the
      // hand's own can get there.
      if (seen_[x] >= kCopies || counts_[x] >= kCopies) continue;
      const TileId winning = MakeTileId(1, x);
      candidate_.push_back(winning);
      if (CalcShanten(candidate_) == -1) rating += RateWait(winning);
      candidate_.pop_back();
    }
    return rating;
  }

  // candidate_ holds the winning tile as its last tile.
  int RateWait(TileId winning) const {
    const TileKind x = KindOf(winning);
    HandCounts winCounts;
    std::copy(counts_.begin(), counts_.end(), winCounts);
    ++winCounts[x];
    const int live = kCopies - seen_[x];
    const int tsumo =
        HasYakuOnTsumo(x, winCounts, melds_, seatWind_, roundWind_) ? live * WinPayment(winning, true) : 0;
    const int ron = !ownDiscards_.Contains(x) && HasYakuOnRon(x, winCounts, melds_, seatWind_, roundWind_)
                        ? live * WinPayment(winning, false)
                        : 0;
    if (tsumo == 0 && ron == 0) return 5;
    return -(tsumo + 2 * ron);
  }

  // What the win pays a seat that is not the dealer; no riichi, no
  // situation flags, no ura indicators.
  int WinPayment(TileId winning, bool tsumo) const {
    static const TileVector noUra;
    const CHandResult result = EvaluateHand(winning, candidate_, melds_, 0, false, tsumo, false, false, false, false,
                                            false, roundWind_, seatWind_, doraIndicators_, noUra);
    return GetTotalPayment(result.scalias, tsumo, 0);
  }

  int RateSets(TileId tile) {
    const TileKind kind = KindOf(tile);
    const int after = counts_[kind];
    int rating = 3 * doraOf_[kind];
    if (!IsNumberedKind(kind)) {
      if (after == 1) rating += kCopies - seen_[kind];
      if (after == 2) rating += 5;
      if (after == 3) rating -= 12;
      if (seen_[kind] - after < 2) {
        const int value = 2 * after + 1;
        if (IsDragonKind(kind)) rating += value;
        if (kind == roundWind_) rating += value;
        if (kind == seatWind_) rating += value;
      }
      return rating;
    }

    const int n = NumberInSuit(kind);
    if (IsRedFive(tile)) rating += 4;
    // One of two in k-1 k k k+1 with nothing else beside it: the rest is a
    // sequence already.
    if (after == 1 && n >= 1 && n <= 7 && counts_[kind - 1] == 1 && counts_[kind + 1] == 1 &&
        (n == 1 || counts_[kind - 2] == 0) && (n == 7 || counts_[kind + 2] == 0)) {
      return rating - 8;
    }
    if (after == 1) rating += kCopies - seen_[kind];
    if (after == 2) rating += 3;
    if (after != 1) {
      const int l = 1 + SuitsHolding(counts_, n) - (after > 0 ? 1 : 0);
      const int support = ThreeColourNeighbours(n) * l / 8;
      if (support > 0) {
        rating += 2 * support;
        threeColourHint_ = true;
      }
    }
    // The tiles that would make a shape with the tile again.
    const auto held = [&](int offset) { return HoldsNeighbour(counts_, kind, n, offset); };
    const auto live = [&](int offset) { return kCopies - seen_[kind + offset]; };
    if (held(-1) && n >= 2) rating += 2 * live(-2);
    if ((held(-2) || held(+1)) && n >= 1) rating += 2 * live(-1);
    if ((held(-1) || held(+2)) && n <= 7) rating += 2 * live(+1);
    if (held(+1) && n <= 6) rating += 2 * live(+2);
    return rating + kNumberWeight[n];
  }

  int RatePairsOrOrphans(TileId tile) const {
    const TileKind kind = KindOf(tile);
    const int after = counts_[kind];
    const bool orphans = plan_ == Vision::kThirteenOrphans;
    int rating = 0;
    if (orphans) {
      if (doraOf_[kind] == 0) rating += 3;
    } else {
      rating += 3 * doraOf_[kind];
      if (after == 0 && seen_[kind] == 3 && !IsHonourKind(kind)) rating -= 5;
      if (after == 0 && seen_[kind] == 4) rating -= 20;
    }
    static constexpr int kByCountAfter[] = {0, 5, -3, -5};
    static constexpr int kBySeenElsewhere[] = {4, 0, -1, -6, 0};
    rating += kByCountAfter[after];
    const int elsewhere = seen_[kind] - after;
    if (elsewhere >= 0 && elsewhere <= kCopies) rating += kBySeenElsewhere[elsewhere];
    if (IsHonourKind(kind)) return rating + 3;
    if (IsFiveKind(kind)) {
      const int five = IsRedFive(tile) ? 7 : 3;
      return rating + (orphans ? -five : five);
    }
    return rating + kPairsNumberWeight[NumberInSuit(kind)];
  }

  const TileVector& hand_;
  const MeldList& melds_;
  const TileKind roundWind_;
  const TileKind seatWind_;
  const TileVector& doraIndicators_;
  const KindCounts& seen_;
  const int meldCount_;

  KindCounts counts_{};  // the hand's tiles by kind; less the rated tile while it is rated
  SuitCounts handSuits_{};
  std::array<int, KIND_COUNT> doraOf_{};  // indicators pointing at each kind
  KindSet ownDiscards_;
  int chosenSuit_ = -1;  // the one-suit plan's suit code, -1 none
  int otherSuits_ = 0;   // tiles of the two other suits, declared melds included
  bool ready_ = false;
  Vision plan_ = Vision::kSets;
  bool threeColourHint_ = false;
  TileVector candidate_;  // the hand without the rated tile
};

}  // namespace

const char* VisionName(Vision vision) { return kVisionNames[static_cast<int>(vision)]; }

void RateDiscardsByShanten(std::vector<int>& ratings, const TileVector& hand) {
  ratings.clear();
  KindCounts counts;
  SuitCounts suits;
  CountTiles(hand, counts, suits);
  for (std::size_t i = 0; i < hand.size(); ++i) {
    const TileId tile = hand[i];
    const TileKind kind = KindOf(tile);
    TileVector rest = hand;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    --counts[kind];
    int rating = 24 * CalcShanten(rest) + 16;
    const bool pairLeft = counts[kind] >= 2;
    if (IsHonourKind(kind)) {
      if (pairLeft) rating += 2;
    } else {
      const int n = NumberInSuit(kind);
      rating += kShantenNumberWeight[n] + (IsRedFive(tile) ? 4 : 0);
      if (pairLeft) {
        rating += 2;
      } else {
        if (HoldsNeighbour(counts, kind, n, -1)) rating += 6;
        if (HoldsNeighbour(counts, kind, n, -2)) rating += 4;
        if (HoldsNeighbour(counts, kind, n, +1)) rating += 6;
        if (HoldsNeighbour(counts, kind, n, +2)) rating += 4;
      }
    }
    ++counts[kind];
    ratings.push_back(rating);
  }
}

void RateDiscardsByVision(std::vector<int>& ratings, const TileVector& hand, const MeldList& melds,
                          TileKind roundWind, TileKind seatWind, const TileVector& doraIndicators, int tilesLeft,
                          const TileVector& ownDiscards, const KindCounts& seenCounts) {
  ComputerPlayerVisionText.clear();
  ratings.clear();
  VisionRater rater(hand, melds, roundWind, seatWind, doraIndicators, ownDiscards, seenCounts);
  rater.Rate(ratings, tilesLeft);
}

}  // namespace rules
