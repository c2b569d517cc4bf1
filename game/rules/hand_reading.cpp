// Scoring of one reading of a winning hand and the rebuilding of the chosen
// reading from the concrete tiles.
#include <algorithm>

#include "game/rules/hand_evaluation.h"

namespace rules {

namespace {

// Marks an unused slot of the repeated-sequence list.
constexpr int kNoKind = -1;

// Number of a kind inside its suit, 0-8 (tile 1 is 0); honours 0-6.
int Number(TileKind kind) { return NumberOfKind(kind); }

// The completed-by-discard triplet of a ron counts as an open one.
void MarkTripletOfDiscard(CMeld* groups, TileKind winning) {
  // Only the first concealed triplet of the winning kind is marked; 4 or 2 fu are the open-triplet
  // values.
  for (int i = 0; i < 4; ++i) {
    CMeld& group = groups[i];
    if (group.typ == KOUTSU && group.min == winning) {
      group.frm = FROM_DISCARD;
      group.fu = IsTerminalOrHonourKind(winning) ? 4 : 2;
      return;
    }
  }
}

}  // namespace

// The order of the checks gives the priority. With winning number 2 and a sequence starting two
// below, the wait is an edge. With winning number 3 and the same start, it is two-sided.
WaitKind ClassifyWait(TileKind winning, TileKind pair, const KindSet& sequenceStarts) {
  const int number = Number(winning);
  if (winning == pair) return WAIT_SINGLE;
  if (number >= 1 && sequenceStarts.Contains(winning - 1)) return WAIT_CLOSED;
  if ((number == 2 && sequenceStarts.Contains(winning - 2)) || (number == 6 && sequenceStarts.Contains(winning))) {
    return WAIT_EDGE;
  }
  if ((number >= 2 && sequenceStarts.Contains(winning - 2)) || sequenceStarts.Contains(winning)) return WAIT_TWO_SIDED;
  return WAIT_DOUBLE_PAIR;
}

void CHandResult::EvaluateDecomposition(const HandSituation& situation, const HandReading& reading,
                                        bool pairPlain, TileKind pairKind, TileId winningTile) {
  const TileKind w = KindOf(winningTile);
  const bool concealed = situation.concealed;
  const bool tsumo = situation.tsumo;
  dora = situation.dora;
  ura = situation.ura;
  aka = situation.aka;
  i_fnh = pairPlain ? 0 : 1;
  // i_mzr is set only for a concealed ron, never together with i_tsm.
  i_kui = i_chi = i_tsm = i_mzr = 0;
  head = pairKind;
  if (tsumo) i_tsm = 1;
  else if (concealed) i_mzr = 1;
  machi = WAIT_UNDEFINED;
  yaku = situation.yaku;

  // Outside hands: every group and the pair hold a terminal or an honour.
  bool outside = IsTerminalOrHonourKind(pairKind);
  bool honour = IsHonourKind(pairKind);

  KindSet triplets;
  for (TileKind t : reading.allTriplets) {
    triplets.Set(t);
    if (IsHonourKind(t)) honour = true;
    if (!IsTerminalOrHonourKind(t)) outside = false;
  }
  for (TileKind t : reading.allTriplets) {
    // Same-number triplets in the two suits above are found as kinds 9 and 18 higher.
    if (SuitOfKind(t) == SUIT_CHARACTERS && triplets.Contains(t + 9) && triplets.Contains(t + 18)) {
      yaku.set(YAKU_TRIPLE_TRIPLETS);
    }
  }

  // Repeated concealed sequences: three equal ones make one repeat, four two.
  KindSet concealedStarts;
  int repeats[3] = {kNoKind, kNoKind, kNoKind};
  // A start seen before goes into the next free slot. Starts 2,2,5,5 give [2,5]. Starts 2,2,2,5
  // give [2,2], which the next line collapses to one repeat. Starts 2,2,2,2 give [2,2,2], which
  // stays two repeats.
  for (TileKind s : reading.concealedSequences) {
    if (concealedStarts.Contains(s)) {
      int* free = std::find(repeats, repeats + 3, kNoKind);
      if (free != repeats + 3) *free = s;
    } else {
      concealedStarts.Set(s);
    }
  }
  if (repeats[0] != kNoKind && repeats[0] == repeats[1]) repeats[1] = repeats[2];

  KindSet starts;
  for (TileKind s : reading.allSequences) {
    starts.Set(s);
    // A sequence holds a terminal only when it starts at number 0 or 6.
    if (Number(s) != 0 && Number(s) != 6) outside = false;
  }
  for (TileKind s : reading.allSequences) {
    if (SuitOfKind(s) == SUIT_CHARACTERS && starts.Contains(s + 9) && starts.Contains(s + 18)) {
      yaku.set(YAKU_MIXED_TRIPLE_SEQUENCE);
    }
    if (Number(s) == 0 && starts.Contains(s + 3) && starts.Contains(s + 6)) yaku.set(YAKU_PURE_STRAIGHT);
  }
  if (concealed) {
    if (repeats[1] != kNoKind) yaku.set(YAKU_RYANPEIKOU);
    else if (repeats[0] != kNoKind) yaku.set(YAKU_IIPEIKOU);
  }
  if (outside && !yaku.test(YAKU_ALL_TERMINALS_AND_HONOURS)) yaku.set(honour ? YAKU_CHANTA : YAKU_JUNCHAN);

  const size_t concealedTriplets = reading.concealedTriplets.size();
  const bool wonOnPair = pairKind == w;
  // With four triplets, a ron not won on the pair leaves the discard's triplet open, so the hand
  // gets three concealed triplets plus all triplets.
  if (reading.allTriplets.size() >= 4) {
    if (concealedTriplets >= 4) {
      if (wonOnPair) yaku.set(YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT);
      else if (tsumo) yaku.set(YAKU_FOUR_CONCEALED_TRIPLETS);
      else yaku.set(YAKU_THREE_CONCEALED_TRIPLETS).set(YAKU_ALL_TRIPLETS);
    } else {
      yaku.set(YAKU_ALL_TRIPLETS);
      if (concealedTriplets == 3 && (tsumo || wonOnPair)) yaku.set(YAKU_THREE_CONCEALED_TRIPLETS);
    }
  } else if (concealedTriplets == 3) {
    if (tsumo || wonOnPair) {
      yaku.set(YAKU_THREE_CONCEALED_TRIPLETS);
    } else {
      // The ron tile keeps the triplets concealed when it can complete a
      // concealed sequence; the wait follows that reading.
      const int number = Number(w);
      int wait = WAIT_UNDEFINED;
      // The wait set here stops ClassifyWait from running below.
      if (number >= 1 && concealedStarts.Contains(w - 1)) wait = WAIT_CLOSED;
      else if (number >= 2 && concealedStarts.Contains(w - 2)) wait = number == 2 ? WAIT_EDGE : WAIT_TWO_SIDED;
      else if (concealedStarts.Contains(w)) wait = number == 6 ? WAIT_EDGE : WAIT_TWO_SIDED;
      if (wait != WAIT_UNDEFINED) {
        machi = wait;
        yaku.set(YAKU_THREE_CONCEALED_TRIPLETS);
      }
    }
  }

  // Pinfu takes the two-sided reading whenever the hand has one.
  if (concealed && pairPlain && reading.concealedSequences.size() == 4 &&
      (machi == WAIT_UNDEFINED || machi == WAIT_TWO_SIDED)) {
    const int number = Number(w);
    // Number 3 with a start two below is the high side of the lower two tiles of that sequence.
    // Number at most 5 with a start at w is the low side. Both are two-sided.
    if ((number >= 3 && starts.Contains(w - 2)) || (number <= 5 && starts.Contains(w))) {
      machi = WAIT_TWO_SIDED;
      yaku.set(YAKU_PINFU);
    }
  }
  if (machi == WAIT_UNDEFINED) machi = ClassifyWait(w, pairKind, concealedStarts);

  // Records: concealed triplets (a concealed kan comes from the meld list),
  // concealed sequences, the declared melds, and the pair last.
  const MeldList& melds = *situation.melds;
  int next = 0;
  auto add = [&](const CMeld& group) {
    // Groups beyond four are dropped.
    if (next < 4) mentsu[next++] = group;
  };
  for (TileKind t : reading.concealedTriplets) {
    const bool declaredKan = std::any_of(melds.begin(), melds.end(),
                                         [&](const CMeld& m) { return IsConcealedKan(m) && m.min == t; });
    if (!declaredKan) add(CMeld(t, t, t, FROM_OWN_HAND));
  }
  for (TileKind s : reading.concealedSequences) add(CMeld(s, s + 1, s + 2, FROM_OWN_HAND));
  for (const CMeld& m : melds) add(m);
  while (next < 4) mentsu[next++] = CMeld();
  mentsu[4] = CMeld(pairKind, pairKind, FROM_OWN_HAND);
  mentsu[4].fu = pairPlain ? 0 : 2;

  // On a ron completing a double-pair wait, the winning triplet counts as open.
  if (!tsumo && machi == WAIT_DOUBLE_PAIR) MarkTripletOfDiscard(mentsu, w);
  i_mzn = concealed ? 1 : 0;
  Score();
  sp_type = SHAPE_NORMAL;
}

void CHandResult::AssignHandTiles(const TileVector& hand, TileId winningTile, bool pairPlain) {
  TileVector rest;
  for (TileId t : hand) {
    if (t != NO_TILE) rest.push_back(t);
  }
  // Only the concealed groups are rebuilt: 14 tiles give 4, and 8 tiles give 2. These are the
  // first entries of mentsu, since concealed groups are recorded before the melds.
  const int groups = (static_cast<int>(rest.size()) - 2) / 3;
  // The winning tile is removed first and then put back only into the group or pair that its wait
  // names; `placed` keeps this to one place.
  RemoveTile(winningTile, rest);
  const TileKind w = KindOf(winningTile);
  auto take = [&](TileKind kind) { return RemoveFirstOfKind(kind, rest); };

  bool placed = false;
  for (int i = 0; i < groups && i < 4; ++i) {
    CMeld& group = mentsu[i];
    const TileKind m = group.min;
    const TileKind M = group.max;
    if (group.typ == SHUNTSU) {
      const bool sideWait = machi == WAIT_TWO_SIDED || machi == WAIT_EDGE;
      if (!placed && sideWait && w == m) {
        const TileId b = take(m + 1), c = take(M);
        group = CMeld(winningTile, b, c, FROM_OWN_HAND);
        placed = true;
      } else if (!placed && sideWait && w == M) {
        const TileId b = take(m), c = take(m + 1);
        group = CMeld(winningTile, b, c, FROM_OWN_HAND);
        placed = true;
      } else if (!placed && machi == WAIT_CLOSED && w == m + 1) {
        const TileId b = take(m), c = take(M);
        group = CMeld(winningTile, b, c, FROM_OWN_HAND);
        placed = true;
      } else {
        const TileId a = take(m), b = take(m + 1), c = take(M);
        group = CMeld(a, b, c, FROM_OWN_HAND);
      }
    } else if (group.typ == KOUTSU) {
      if (!placed && machi == WAIT_DOUBLE_PAIR && w == m) {
        const TileId b = take(m), c = take(m);
        group = CMeld(winningTile, b, c, FROM_OWN_HAND);
        placed = true;
      } else {
        const TileId a = take(m), b = take(m), c = take(m);
        group = CMeld(a, b, c, FROM_OWN_HAND);
      }
    } else {
      // A group that is neither a sequence nor a triplet ends the rebuild, leaving the pair as it
      // was.
      Score();
      return;
    }
  }

  CMeld& pair = mentsu[4];
  if (!rest.empty()) {
    // A single wait pairs the winning tile with the one tile left; otherwise the two leftovers
    // form the pair.
    pair = machi == WAIT_SINGLE ? CMeld(winningTile, rest.front(), FROM_OWN_HAND)
                                : CMeld(rest.front(), rest.back(), FROM_OWN_HAND);
  }
  pair.fu = pairPlain ? 0 : 2;
  // The rebuilt groups came from the constructor as own-hand tiles, so the discard's triplet is
  // marked again.
  if (!i_tsm && machi == WAIT_DOUBLE_PAIR) MarkTripletOfDiscard(mentsu, w);
  Score();
}

}  // namespace rules
