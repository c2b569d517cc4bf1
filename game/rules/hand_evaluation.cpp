/*
 * Scores a complete hand. EvaluateHand refuses malformed input, then counts kinds in the concealed
 * tiles and totals over tiles and melds, and sets the yaku that depend only on those counts. It
 * then tries as the pair each kind held twice whose removal leaves its suit complete. It splits
 * the rest into sets and passes each reading to CHandResult::EvaluateDecomposition, keeping the
 * best by IsBetter. Thirteen orphans and seven pairs get their own records. The chosen reading is
 * finally rebuilt from the concrete tiles.
 */
#include "game/rules/hand_evaluation.h"

#include <algorithm>
#include <array>

#include "game/rules/suit_shape.h"
#include "game/rules/suit_walk.h"

namespace rules {

namespace {

constexpr TileKind kEast = 27;
constexpr TileKind kNorth = 30;
constexpr TileKind kWhite = 31;
// First kind of each suit; the fourth suit, the honours, starts at 27.
constexpr int kSuitBase[4] = {0, 9, 18, 27};
// The first and last kind of each numbered suit.
constexpr TileKind kTerminalKinds[] = {0, 8, 9, 17, 18, 26};
constexpr TileKind kGreenKinds[] = {19, 20, 21, 23, 25, 32};

using KindCounts = std::array<int, KIND_COUNT>;

bool IsWindKindValue(TileKind kind) { return kind >= kEast && kind <= kNorth; }

// The calls that the rules engine makes itself never break these; a record
// loaded from outside text might.
bool IsEvaluable(TileId winningTile, const TileVector& hand, const MeldList& melds, TileKind roundWind,
                 TileKind seatWind) {
  if (!IsWindKindValue(roundWind) || !IsWindKindValue(seatWind) || !IsValidTileId(winningTile)) return false;
  for (TileId t : hand) {
    if (t != NO_TILE && !IsValidTileId(t)) return false;
  }
  for (const CMeld& m : melds) {
    // A sequence meld must span three kinds from a number of at most 6, so it stays inside one
    // numbered suit. A triplet or kan has min equal to max.
    const bool set = m.typ == SHUNTSU ? m.max == m.min + 2 && NumberOfKind(m.min) <= 6 && !IsHonourKind(m.min)
                                      : (m.typ == KOUTSU || m.typ == KANTSU) && m.min == m.max;
    if (!IsPlayKind(m.min) || !IsPlayKind(m.max) || !set) return false;
  }
  return true;
}

// Dora of a list of indicators: each counts the tiles of the kind it points
// at, a declared kan of that kind counting four.
int CountDora(const TileVector& indicators, const KindCounts& total, const KindCounts& kanMark) {
  int count = 0;
  for (TileId indicator : indicators) {
    // Invalid indicators add nothing instead of failing the evaluation.
    if (!IsValidTileId(indicator)) continue;
    const TileKind kind = NextKind(KindOf(indicator));
    // total already counts a kan as three, and kanMark adds the fourth: an indicator pointing at a
    // declared kan kind adds 3 + 1 = 4.
    count += total[kind] + kanMark[kind];
  }
  return count;
}

// Each comparison is strict, so on a full tie the reading found first is kept.
bool IsBetter(const CHandResult& candidate, const CHandResult& best) {
  if (candidate.scalias != best.scalias) return candidate.scalias > best.scalias;
  if (candidate.han != best.han) return candidate.han > best.han;
  return candidate.fu > best.fu;
}

bool IsPairPlain(TileKind pair, TileKind roundWind, TileKind seatWind) {
  // Kinds from kWhite up are never plain; a wind pair is plain only when it is neither the round
  // wind nor the seat wind.
  return pair < kWhite && pair != roundWind && pair != seatWind;
}

}  // namespace

// First pass only detects a yakuman; the second clears every other yaku, leaving all yakuman set.
bool ApplyYakumanFilter(YakuSet& yaku) {
  bool found = false;
  for (int id = 0; id < kYakuCount; ++id) {
    if (yaku.test(id) && IsYakuman(id)) found = true;
  }
  if (!found) return false;
  for (int id = 0; id < kYakuCount; ++id) {
    if (!IsYakuman(id)) yaku.reset(id);
  }
  return true;
}

CHandResult EvaluateHand(TileId winningTile, const TileVector& hand, const MeldList& melds, int riichiKind,
                         bool ippatsu, bool tsumo, bool chankan, bool rinshan, bool houtei, bool haitei,
                         bool firstGoAround, TileKind roundWind, TileKind seatWind,
                         const TileVector& doraIndicators, const TileVector& uraIndicators) {
  CHandResult best;
  // Set before the input check so that a refused hand still reports riichi.
  best.i_rch = riichiKind != 0 ? 1 : 0;
  if (!IsEvaluable(winningTile, hand, melds, roundWind, seatWind)) {
    best.c_pai = hand;
    return best;
  }
  best.i_oya = seatWind == kEast ? 1 : 0;
  const TileKind w = KindOf(winningTile);

  KindCounts counts{};
  int suitCounts[4] = {};
  for (TileId t : hand) {
    if (t == NO_TILE) continue;
    ++counts[KindOf(t)];
    ++suitCounts[SuitOf(t)];
  }
  // With no melds all_of is true, so a hand without melds counts as concealed; an open meld of any
  // kind makes it open.
  const bool concealed = std::all_of(melds.begin(), melds.end(), IsConcealedKan);

  // Totals count every tile of the hand and the melds, a kan as three.
  KindCounts total = counts;
  int suitTotal[4] = {suitCounts[0], suitCounts[1], suitCounts[2], suitCounts[3]};
  KindCounts kanMark{};
  int kans = 0;
  for (const CMeld& m : melds) {
    if (m.typ == KANTSU) {
      ++kans;
      kanMark[m.min] = 1;
    }
    // A triplet or kan adds three to its kind, and a sequence adds one to each of its three kinds.
    if (m.min == m.max) {
      total[m.min] += 3;
    } else {
      for (TileKind k = m.min; k <= m.max; ++k) ++total[k];
    }
    suitTotal[SuitOfKind(m.min)] += 3;
  }

  // Yaku of the whole hand.
  HandSituation situation;
  situation.melds = &melds;
  situation.concealed = concealed;
  situation.tsumo = tsumo;
  YakuSet& yaku = situation.yaku;
  // Ura dora are counted only under riichi, so uraIndicators are ignored without it.
  if (riichiKind != 0) {
    yaku.set(riichiKind == 1 ? YAKU_RIICHI : YAKU_DOUBLE_RIICHI);
    if (ippatsu) yaku.set(YAKU_IPPATSU);
    situation.ura = CountDora(uraIndicators, total, kanMark);
    if (situation.ura > 0) yaku.set(YAKU_URA_DORA);
  }
  situation.dora = CountDora(doraIndicators, total, kanMark);
  if (situation.dora > 0) yaku.set(YAKU_DORA);
  // Red fives are counted only when some tile of kind 4, 13 or 22 is present.
  if (total[4] + total[13] + total[22] > 0) {
    int red = static_cast<int>(std::count_if(hand.begin(), hand.end(), IsRedFive));
    for (const CMeld& m : melds) red += m.red;
    situation.aka = red;
    if (red > 0) yaku.set(YAKU_AKA_DORA);
  }
  if (tsumo && concealed) yaku.set(YAKU_MENZEN_TSUMO);
  // Only one of these situational yaku is set, in this order of precedence. On the first go-around
  // a ron gives renhou, and a self-draw gives tenhou to seat wind 27 and chiihou to any other
  // seat.
  if (chankan) yaku.set(YAKU_CHANKAN);
  else if (rinshan) yaku.set(YAKU_RINSHAN);
  else if (houtei) yaku.set(YAKU_HOUTEI);
  else if (haitei) yaku.set(YAKU_HAITEI);
  else if (firstGoAround) yaku.set(!tsumo ? YAKU_RENHOU : seatWind == kEast ? YAKU_TENHOU : YAKU_CHIIHOU);

  // A total of 3 means a triplet or kan of that wind. When the round and seat winds are equal, the
  // double-wind yaku replaces the two single ones.
  if (roundWind == seatWind) {
    if (total[seatWind] == 3) yaku.set(YAKU_DOUBLE_EAST + (seatWind - kEast));
  } else {
    if (total[roundWind] == 3) yaku.set(YAKU_EAST + (roundWind - kEast));
    if (total[seatWind] == 3) yaku.set(YAKU_EAST + (seatWind - kEast));
  }
  for (int d = 0; d < 3; ++d) {
    if (total[kWhite + d] == 3) yaku.set(YAKU_WHITE + d);
  }
  const int dragons = total[31] + total[32] + total[33];
  // 9 dragons are three triplets; 8 are two triplets and a pair.
  if (dragons == 9) yaku.set(YAKU_BIG_THREE_DRAGONS);
  else if (dragons == 8) yaku.set(YAKU_SMALL_THREE_DRAGONS);
  const int winds = total[27] + total[28] + total[29] + total[30];
  // 12 winds are four triplets; 11 are three triplets and a pair.
  if (winds == 12) yaku.set(YAKU_BIG_FOUR_WINDS);
  else if (winds == 11) yaku.set(YAKU_SMALL_FOUR_WINDS);

  int terminals = 0;
  for (TileKind k : kTerminalKinds) terminals += total[k];
  const int honours = suitTotal[SUIT_HONOURS];
  if (terminals + honours == 0) {
    yaku.set(YAKU_ALL_SIMPLES);
  } else if (terminals + honours == 14) {
    yaku.set(terminals == 14 ? YAKU_ALL_TERMINALS : honours == 14 ? YAKU_ALL_HONOURS : YAKU_ALL_TERMINALS_AND_HONOURS);
  }
  int green = 0;
  for (TileKind k : kGreenKinds) green += total[k];
  const auto anySuitTotal = [&](int value) {
    return suitTotal[0] == value || suitTotal[1] == value || suitTotal[2] == value;
  };
  // With 5 honour tiles and 9 tiles of one suit, 14 - 5 = 9 gives half flush. With no honours, 14
  // - 0 already matched full flush.
  if (green == 14) yaku.set(YAKU_ALL_GREEN);
  else if (anySuitTotal(14)) yaku.set(YAKU_FULL_FLUSH);
  else if (anySuitTotal(14 - honours)) yaku.set(YAKU_HALF_FLUSH);
  if (kans == 4) yaku.set(YAKU_FOUR_KANS);
  else if (kans == 3) yaku.set(YAKU_THREE_KANS);

  // Uses only the concealed counts: at least three of the first and last kind and one of each kind
  // between them.
  for (int suit = 0; suit < 3; ++suit) {
    const int* c = &counts[kSuitBase[suit]];
    if (c[0] < 3 || c[8] < 3 || std::any_of(c + 1, c + 8, [](int n) { return n < 1; })) continue;
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += c[i];
    // The pure form waits on all nine: the winning kind is the doubled one.
    if (yaku.test(YAKU_TENHOU)) yaku.set(YAKU_NINE_GATES);
    else if (sum % 2 == 0 && counts[w] % 2 == 0) yaku.set(YAKU_PURE_NINE_GATES);
    else yaku.set(YAKU_NINE_GATES);
    break;
  }
  bool allOrphans = true;
  // Every orphan kind must be present at least once.
  for (int i = 0; i < ORPHAN_KIND_COUNT; ++i) allOrphans = allOrphans && total[OrphanKind(i)] >= 1;
  if (allOrphans) {
    if (firstGoAround && seatWind == kEast && tsumo) yaku.set(YAKU_THIRTEEN_ORPHANS);
    else if (total[w] == 2) yaku.set(YAKU_THIRTEEN_ORPHANS_13_WAIT);
    else yaku.set(YAKU_THIRTEEN_ORPHANS);
  }
  // Filtering here means that the readings below inherit only yakuman when one was found.
  ApplyYakumanFilter(yaku);

  CHandResult working;
  bool found = false;
  auto consider = [&]() {
    // The first reading is always taken, replacing the default record in best.
    if (!found || IsBetter(working, best)) best = working;
    found = true;
  };

  if (yaku.test(YAKU_THIRTEEN_ORPHANS) || yaku.test(YAKU_THIRTEEN_ORPHANS_13_WAIT)) {
    working.SetKokushi(yaku);
    consider();
  } else {
    HandReading reading;
    // A concealed kan counts among the concealed triplets of every reading.
    std::vector<int> openTriplets, meldSequences, concealedKans;
    // Sequence melds and open triplets are added to every reading later; concealed kans are added
    // to the concealed triplets.
    for (const CMeld& m : melds) {
      if (m.typ == SHUNTSU) meldSequences.push_back(m.min);
      else if (IsConcealedKan(m)) concealedKans.push_back(m.min);
      else openTriplets.push_back(m.min);
    }
    const auto declaredKanAt = [&](TileKind kind) {
      return std::any_of(melds.begin(), melds.end(), [&](const CMeld& m) { return m.typ == KANTSU && m.min == kind; });
    };
    // Fills the all-group lists from the concealed ones and the melds.
    const auto evaluate = [&](TileKind pair, bool pairPlain) {
      reading.allTriplets = reading.concealedTriplets;
      reading.allSequences = reading.concealedSequences;
      reading.allTriplets.insert(reading.allTriplets.end(), openTriplets.begin(), openTriplets.end());
      reading.allSequences.insert(reading.allSequences.end(), meldSequences.begin(), meldSequences.end());
      working.EvaluateDecomposition(situation, reading, pairPlain, pair, winningTile);
      consider();
    };

    for (TileKind pair = 0; pair < KIND_COUNT; ++pair) {
      // Only the pair's own suit is checked here; a leftover in another suit shows up as too few
      // groups below.
      if (counts[pair] < 2) continue;
      const int pairSuit = SuitOfKind(pair);
      counts[pair] -= 2;
      suitCounts[pairSuit] -= 2;
      const int* suit = &counts[kSuitBase[pairSuit]];
      // The suit left by the pair must be empty, or a multiple of three that splits completely.
      const bool rest = suitCounts[pairSuit] == 0 ||
                        (suitCounts[pairSuit] % 3 == 0 &&
                         (pairSuit == SUIT_HONOURS ? AreHonoursComplete(suit) : IsSuitComplete(suit)));
      if (!rest) {
        // Counts are restored before skipping, because every later pair kind reads the same
        // arrays.
        counts[pair] += 2;
        suitCounts[pairSuit] += 2;
        continue;
      }
      const bool pairPlain = IsPairPlain(pair, roundWind, seatWind);
      reading.concealedTriplets.clear();
      reading.concealedSequences.clear();
      for (int s = 0; s < 4; ++s) {
        // Takes sets out of each suit's counts into the concealed lists of this reading.
        ExtractSuitSets(&counts[kSuitBase[s]], kSuitBase[s], reading.concealedSequences, reading.concealedTriplets);
      }
      reading.concealedTriplets.insert(reading.concealedTriplets.end(), concealedKans.begin(), concealedKans.end());
      const size_t groups = reading.concealedTriplets.size() + openTriplets.size() +
                            reading.concealedSequences.size() + meldSequences.size();
      if (groups < 4) {
        counts[pair] += 2;
        suitCounts[pairSuit] += 2;
        // Breaks out of the pair loop, so no later pair kind is tried after restoring the counts.
        break;
      }
      evaluate(pair, pairPlain);

      // Three consecutive concealed triplets also read as three equal sequences.
      const std::vector<int> triplets = reading.concealedTriplets;
      const std::vector<int> sequences = reading.concealedSequences;
      const auto inTriplets = [&](TileKind k) { return std::find(triplets.begin(), triplets.end(), k) != triplets.end(); };
      int alternatives = 0;
      // At most two alternatives are tried. For example, triplets of kinds 2, 3 and 4 become three
      // sequences starting at 2, with the other triplets kept.
      for (size_t i = 0; triplets.size() >= 3 && i < triplets.size() && alternatives < 2; ++i) {
        const TileKind t = triplets[i];
        if (IsHonourKind(t) || NumberOfKind(t) > 6 || !inTriplets(t + 1) || !inTriplets(t + 2)) continue;
        // A declared kan cannot be reread as sequences.
        if (declaredKanAt(t) || declaredKanAt(t + 1) || declaredKanAt(t + 2)) continue;
        ++alternatives;
        reading.concealedTriplets.clear();
        for (TileKind k : triplets) {
          if (k < t || k > t + 2) reading.concealedTriplets.push_back(k);
        }
        reading.concealedSequences = sequences;
        reading.concealedSequences.insert(reading.concealedSequences.end(), 3, t);
        evaluate(pair, pairPlain);
      }
      counts[pair] += 2;
      suitCounts[pairSuit] += 2;
    }

    // Every kind is absent or held exactly twice, so seven distinct pairs; working is cleared so
    // no group from an earlier reading carries over.
    if (concealed && std::all_of(total.begin(), total.end(), [](int n) { return n == 0 || n == 2; })) {
      working = CHandResult();
      working.SetChiitoi(yaku, situation.dora, situation.ura, situation.aka);
      consider();
    }
  }

  if (found) {
    // On the dealer's first self-draw, the pair-wait form of four concealed triplets is scored as
    // the plain form.
    if (firstGoAround && tsumo && seatWind == kEast && best.yaku.test(YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT)) {
      best.yaku.reset(YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT).set(YAKU_FOUR_CONCEALED_TRIPLETS);
      best.Score();
    }
    // A yakuman result pays no dora.
    if (ApplyYakumanFilter(best.yaku)) best.dora = best.ura = best.aka = 0;
    if (!best.yaku.test(YAKU_SEVEN_PAIRS) && !best.yaku.test(YAKU_THIRTEEN_ORPHANS) &&
        !best.yaku.test(YAKU_THIRTEEN_ORPHANS_13_WAIT)) {
      // The special shapes keep their records as they are; only normal readings get concrete
      // tiles.
      best.AssignHandTiles(hand, winningTile, IsPairPlain(best.head, roundWind, seatWind));
    }
  }
  // Reapplied because consider copied a reading over best.
  best.i_rch = riichiKind != 0 ? 1 : 0;
  best.i_oya = seatWind == kEast ? 1 : 0;
  best.c_pai = hand;
  return best;
}

}  // namespace rules
