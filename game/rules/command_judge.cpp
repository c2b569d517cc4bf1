#include "game/rules/command_judge.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "game/rules/accept_bits.h"
#include "game/rules/call_restrictions.h"
#include "game/rules/kv_algebra.h"
#include "game/rules/normal_waits.h"
#include "game/rules/quick_yaku.h"
#include "game/rules/seat_command.h"
#include "game/rules/suit_walk.h"
#include "game/rules/table.h"

namespace rules {

namespace {

constexpr int kBlockBase[4] = {0, 9, 18, 27};
constexpr int kHonourBlock = 3;
constexpr int kMaxKans = 4;  // the dead wall has indicators for four kans
constexpr int kNineTerminalsKinds = 9;

std::array<int, 4> Residues(const std::array<uint8_t, 4>& residues) {
  return {residues[0], residues[1], residues[2], residues[3]};
}

bool IsBlock(int block) { return static_cast<unsigned>(block) < 4; }

int OrphanKindsHeld(const KindCounts& counts) {
  int held = 0;
  for (TileKind kind : OrphanKindTable) held += counts[kind] > 0;
  return held;
}

bool AnyKindHeldFourTimes(const KindCounts& counts) {
  return std::any_of(counts.begin(), counts.end(), [](int n) { return n == 4; });
}

// Six pairs and a single: the single is the wait.
void AddSevenPairsWait(KindSet& waits, const KindCounts& counts) {
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] == 1) {
      waits.Set(kind);
      return;
    }
  }
}

// Thirteen orphans waiting: on the one orphan kind missing, or, with none
// missing, on all thirteen.
void AddOrphanWaits(KindSet& waits, TileKind missing) {
  if (IsPlayKind(missing)) {
    waits.Set(missing);
    return;
  }
  for (TileKind kind : OrphanKindTable) waits.Set(kind);
}

bool AnyInSet(const KindSet& kinds, const KindSet& other) {
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (kinds.Contains(kind) && other.Contains(kind)) return true;
  }
  return false;
}

// The accept bits of one block rebuilt from the counts, with the added-kan
// mark on the kind of every open triplet of an open hand.
void BuildAcceptBits(const KindCounts& counts, const MeldList& melds, bool concealed,
                     std::array<uint8_t, KIND_COUNT>& bits, int block) {
  if (block == kHonourBlock) {
    BuildHonourAcceptBits(&counts[kBlockBase[block]], &bits[kBlockBase[block]]);
  } else {
    BuildSuitAcceptBits(&counts[kBlockBase[block]], &bits[kBlockBase[block]]);
  }
  if (concealed) return;
  for (const CMeld& meld : melds) {
    if (meld.typ == KOUTSU && IsPlayKind(meld.min) && SuitOfKind(meld.min) == block) bits[meld.min] |= ACCEPT_KAKAN;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Listener handlers

void CCommandJudge::OnHandStart() {
  ClearHandState();
  ti_ark.Clear();
}

void CCommandJudge::OnDealCount(SeatIndex, uint8_t actor, int32_t count) {
  if (actor) ResetFromHand(count == 14);
}

void CCommandJudge::OnDeal(SeatIndex, uint8_t actor, const TileVector& tiles) {
  if (actor) ResetFromHand(tiles.size() == 14);
}

void CCommandJudge::OnDraw(SeatIndex, uint8_t actor, TileId tile) {
  // An unknown draw (a hidden seat's) carries no tile to count.
  if (!actor || !IsValidTileId(tile) || ti_sum[KindOf(tile)] >= 4) return;
  CountIn(KindOf(tile), 1);
  AfterTileGained(tile, true, NO_TILE);
}

void CCommandJudge::OnDiscard(SeatIndex seat, uint8_t actor, int32_t, TileId tile) {
  command->ts_cbt = 0;
  if (!IsValidTileId(tile)) return;
  const TileKind kind = KindOf(tile);
  if (!actor) {
    command->ts_cbt = DiscardFlags(seat, kind);
    return;
  }
  // A tile the judge never counted (a hidden seat's hand) leaves it as it is.
  if (!Holds(kind, 1)) return;
  CountIn(kind, -1);
  AfterTileLost(tile, true);
  if (hand->tp_trc) BuildRiichiKanKinds();
}

void CCommandJudge::OnPon(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  if (!actor || !IsValidTileId(called)) return;
  const TileKind kind = KindOf(called);
  if (!IsValidTileId(handTiles[0]) || !IsValidTileId(handTiles[1]) || KindOf(handTiles[0]) != kind ||
      KindOf(handTiles[1]) != kind || !Holds(kind, 2)) {
    return;
  }
  // The two hand tiles go into the meld; the called tile never enters the
  // hand. Two tiles out of a block move its residue like one tile in.
  CountIn(kind, -2);
  AfterTileGained(called, false, NO_TILE);
}

void CCommandJudge::OnChi(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  if (!actor || !IsValidTileId(called) || !IsValidTileId(handTiles[0]) || !IsValidTileId(handTiles[1])) return;
  const TileKind kind = KindOf(called);
  const TileKind a = KindOf(handTiles[0]);
  const TileKind b = KindOf(handTiles[1]);
  const int block = SuitOfKind(kind);
  if (block == kHonourBlock || SuitOfKind(a) != block || SuitOfKind(b) != block || a == b || !Holds(a, 1) ||
      !Holds(b, 1)) {
    return;
  }
  CountIn(a, -1);
  CountIn(b, -1);
  AfterTileGained(called, false, std::min({kind, a, b}));
}

void CCommandJudge::OnAnkan(SeatIndex, uint8_t actor, int32_t, const TileId* tiles) {
  if (!actor || !IsValidTileId(tiles[0])) return;
  const TileKind kind = KindOf(tiles[0]);
  for (int i = 1; i < 4; ++i) {
    if (!IsValidTileId(tiles[i]) || KindOf(tiles[i]) != kind) return;
  }
  if (!Holds(kind, 4)) return;
  CountIn(kind, -4);
  AfterTileLost(tiles[0], false);
}

void CCommandJudge::OnKakan(SeatIndex, uint8_t actor, int32_t, TileId added) {
  if (!actor || !IsValidTileId(added) || !Holds(KindOf(added), 1)) return;
  CountIn(KindOf(added), -1);
  AfterTileLost(added, false);
}

void CCommandJudge::OnMinkan(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  if (!actor || !IsValidTileId(called)) return;
  const TileKind kind = KindOf(called);
  for (int i = 0; i < 3; ++i) {
    if (!IsValidTileId(handTiles[i]) || KindOf(handTiles[i]) != kind) return;
  }
  if (!Holds(kind, 3)) return;
  CountIn(kind, -3);
  AfterMinkan(called);
}

void CCommandJudge::OnReach(SeatIndex, uint8_t actor) {
  if (actor) FillRiichiDiscards();
}

// ---------------------------------------------------------------------------
// Full analysis

void CCommandJudge::ClearHandState() {
  ti_md3 = 0;
  ti_cm3.fill(0);
  ti_ct.fill(0);
  ti_cd.fill(0);
  ti_cp.fill(0);
  ti_lcs.fill(0);
  ti_sum.fill(0);
  ti_m3s = KV_ALGEBRA_NONE;
  ti_tgc = kAllBlocks;
  ti_svc = kNoBlock;
  ti_svp = NO_TILE;
  ti_svm = KV_ALGEBRA_NONE;
  ti_nkf.fill(0);
  ti_crn.Clear();
}

void CCommandJudge::ResetFromHand(bool fourteen) {
  ClearHandState();
  for (TileId tile : command->ts_pai) {
    if (IsValidTileId(tile)) CountIn(KindOf(tile), 1);
  }
  for (int block = 0; block < 4; ++block) ti_cm3[block] = static_cast<uint8_t>(ti_lcs[block] % 3);
  ti_md3 = fourteen ? 2 : 1;
  ti_m3s = ClassifyKVAlgebra(KV_ALGEBRA_NONE, Residues(ti_cm3));
  for (int block = 0; block < 4; ++block) RebuildAcceptBits(block);

  UpdateSeatShanten();
  ti_tgc = 0;
  TileKind missingOrphan = NO_TILE;
  command->ts_spr = ExactSevenPairs();
  command->ts_skk = ExactOrphans(missingOrphan);
  command->ts_nfl = 0;
  command->ts_nfs = 0;
  command->ts_cbt = 0;
  // A hand that is not 13 or 14 tiles in all (a hidden or broken one) is
  // left unknown: its values read 127 and it is offered nothing.
  const int size = static_cast<int>(command->ts_pai.size()) + 3 * MeldCount();
  if (!HandIsCountable() || size != (fourteen ? 14 : 13)) {
    command->ts_snm = command->ts_spr = command->ts_skk = CSeatCommand::kUnknownShanten;
    return;
  }

  if (fourteen) {
    if (command->ts_snm < 0 || command->ts_spr < 0 || command->ts_skk < 0) command->ts_cbt |= FLAG_TSUMO;
    if (AnyKindHeldFourTimes(ti_sum) && KanAllowed()) command->ts_cbt |= FLAG_KAN;
    if (OrphanKindsHeld(ti_sum) >= kNineTerminalsKinds) command->ts_cbt |= FLAG_NINE_TERMINALS;
    return;
  }
  if (command->ts_skk == 0) {
    AddOrphanWaits(ti_crn, missingOrphan);
    return;
  }
  if (command->ts_spr == 0) AddSevenPairsWait(ti_crn, ti_sum);
  if (command->ts_snm <= 0) CollectNormalWaits(ti_crn, ti_sum);
}

void CCommandJudge::UpdateSeatShanten() {
  ti_tgc = kAllBlocks;
  command->ts_snm = ExactNormalShanten();
}

// ---------------------------------------------------------------------------
// Incremental steps

void CCommandJudge::AfterTileGained(TileId tile, bool draw, TileKind low) {
  const TileKind kind = KindOf(tile);
  const int block = SuitOfKind(kind);
  ti_svm = ti_m3s;
  ti_m3s = KVAlgebraStep(ti_m3s, ti_cm3[block]);
  ti_md3 = static_cast<uint8_t>(ResidueUp(ti_md3));
  ti_cm3[block] = static_cast<uint8_t>(ResidueUp(ti_cm3[block]));
  command->ts_nfs = 0;
  if (draw) command->ts_cbt = DrawFlags(kind);

  ti_svc = block;
  ti_svp = draw ? kind : NO_TILE;
  if (draw) return;

  // Right after a call: the called kind, and for a chi taken at one end
  // the kind that completes the same wait from the other end, may not go.
  command->ts_noc = ForbiddenDiscardsAfterCall(kind, low == NO_TILE ? -1 : low);
  ti_tgc |= 1 << block;
  command->ts_spr = CSeatCommand::kUnknownShanten;
  command->ts_skk = CSeatCommand::kUnknownShanten;
}

void CCommandJudge::AfterTileLost(TileId tile, bool discard) {
  const TileKind kind = KindOf(tile);
  const int block = SuitOfKind(kind);
  command->ts_noc.Clear();
  command->ts_cnc.Clear();

  // The drawn tile went straight out of a hand that was not tenpai on the
  // normal shape: the hand is what it was before the draw. Its waits (on
  // seven pairs or orphans) still stand, so throwing one is furiten.
  if (discard && command->ts_snm > 0 && kind == ti_svp) {
    ti_m3s = ti_svm;
    ti_md3 = static_cast<uint8_t>(ResidueDown(ti_md3));
    ti_cm3[block] = static_cast<uint8_t>(ResidueDown(ti_cm3[block]));
    command->ts_nfs = 0;
    if (ti_crn.Contains(kind)) command->ts_nfl = 1;
    return;
  }

  if (IsBlock(ti_svc)) ti_tgc |= 1 << ti_svc;
  ti_tgc |= 1 << block;
  command->ts_nfl = 0;
  ti_m3s = KVAlgebraStep(ti_m3s, ti_cm3[block]);
  ti_md3 = static_cast<uint8_t>(ResidueDown(ti_md3));
  ti_cm3[block] = static_cast<uint8_t>(ResidueDown(ti_cm3[block]));
  if (IsBlock(ti_svc)) RebuildAcceptBits(ti_svc);
  if (block != ti_svc) RebuildAcceptBits(block);
  ti_crn.Clear();

  // Each stored value drops by one per discard, a lower bound of the new
  // exact value; the exact value is worked out only once the bound says the
  // hand may be tenpai. 127 (impossible or unknown) stays as it is.
  auto lower = [](int32_t& value) {
    if (value != CSeatCommand::kUnknownShanten) --value;
  };
  lower(command->ts_spr);
  if (command->ts_spr < 1) {
    command->ts_spr = ExactSevenPairs();
    if (command->ts_spr == 0) AddSevenPairsWait(ti_crn, ti_sum);
  }
  lower(command->ts_skk);
  if (command->ts_skk < 1) {
    TileKind missingOrphan = NO_TILE;
    command->ts_skk = ExactOrphans(missingOrphan);
    if (command->ts_skk == 0) AddOrphanWaits(ti_crn, missingOrphan);
  }
  lower(command->ts_snm);
  if (command->ts_snm < 2) {
    UpdateSeatShanten();
    if (command->ts_snm <= 0) CollectNormalWaits(ti_crn, ti_sum);
  }
  RaiseFuritenIfDiscarded();
}

void CCommandJudge::AfterMinkan(TileId tile) {
  const int block = SuitOfKind(KindOf(tile));
  command->ts_spr = CSeatCommand::kUnknownShanten;
  command->ts_skk = CSeatCommand::kUnknownShanten;
  RebuildAcceptBits(block);
  ti_tgc |= 1 << block;
  if (command->ts_snm == 0) UpdateSeatShanten();
  ti_crn.Clear();
  if (command->ts_snm > 0) return;
  CollectNormalWaits(ti_crn, ti_sum);
  if (AnyInSet(ti_crn, hand->tp_fln)) command->ts_nfl = 1;
}

// ---------------------------------------------------------------------------
// What the seat may do

uint32_t CCommandJudge::DrawFlags(TileKind kind) const {
  const CReferee& referee = table->referee;
  uint32_t flags = 0;
  if (ti_crn.Contains(kind)) {
    int counts[KIND_COUNT];
    std::copy(ti_sum.begin(), ti_sum.end(), counts);
    if (hand->tp_mzn || referee.gp_ifst || referee.gp_irin || referee.gp_ihti ||
        HasYakuOnTsumo(kind, counts, hand->tp_furo, hand->tp_jkz, referee.roundWind)) {
      flags |= FLAG_TSUMO;
    }
  }
  if (KanAllowed()) {
    const bool riichi = hand->tp_rlv != 0;
    if (riichi ? ti_ark.Contains(kind) : AnyKindHeldFourTimes(ti_sum)) {
      flags |= FLAG_KAN;
    } else if (CanAddKan()) {
      flags |= FLAG_KAN;
    }
  }
  if (referee.gp_ifst && OrphanKindsHeld(ti_sum) >= kNineTerminalsKinds) flags |= FLAG_NINE_TERMINALS;
  return flags;
}

uint32_t CCommandJudge::DiscardFlags(SeatIndex discarder, TileKind kind) const {
  const CReferee& referee = table->referee;
  const bool furiten = command->ts_nfl || command->ts_nfs;
  uint32_t flags = 0;
  if (hand->tp_rlv != 0) {
    if (ti_crn.Contains(kind) && !furiten) flags |= FLAG_RON;
  } else {
    // No calls on the last discard of the hand.
    if (!referee.gp_ihot) {
      const uint8_t bits = ti_nkf[kind];
      if (discarder == SeatBefore() && (bits & (ACCEPT_SEQUENCE_LOW | ACCEPT_SEQUENCE_MIDDLE | ACCEPT_SEQUENCE_HIGH)) &&
          !ChiLeavesOnlyForbiddenDiscards(kind)) {
        flags |= FLAG_CHI;
      }
      if (bits & ACCEPT_PON) flags |= FLAG_PON;
      if ((bits & ACCEPT_MINKAN) && KanAllowed()) flags |= FLAG_KAN;
    }
    if (ti_crn.Contains(kind) && !furiten) {
      int counts[KIND_COUNT];
      std::copy(ti_sum.begin(), ti_sum.end(), counts);
      ++counts[kind];
      const bool allPairs = std::all_of(counts, counts + KIND_COUNT, [](int n) { return n % 2 == 0; });
      if (command->ts_skk <= 0 || referee.gp_ihot || referee.gp_ifst ||
          HasYakuOnRon(kind, counts, hand->tp_furo, hand->tp_jkz, referee.roundWind) ||
          (command->ts_spr <= 0 && allPairs)) {
        flags |= FLAG_RON;
      }
    }
  }
  if (flags) flags |= FLAG_CANCEL;
  return flags;
}

bool CCommandJudge::KanAllowed() const {
  const CRoundInfo& round = table->roundInfo;
  return round.yp_crest != 0 && round.yp_ckan < kMaxKans;
}

// An added kan upgrades a pon (never a chi) whose fourth tile is held.
bool CCommandJudge::CanAddKan() const {
  return std::any_of(hand->tp_furo.begin(), hand->tp_furo.end(), [this](const CMeld& meld) {
    return meld.typ == KOUTSU && IsPlayKind(meld.min) && ti_sum[meld.min] == 1;
  });
}

SeatIndex CCommandJudge::SeatBefore() const {
  if (!IsSeat(command->seat)) return -1;
  return table->stats[command->seat].up_r2i[3];
}

// Whether every chi of the discarded kind would leave the caller only
// kinds it may not discard right after the call.
bool CCommandJudge::ChiLeavesOnlyForbiddenDiscards(TileKind kind) const {
  for (int option = CAN_CHI_Oxx; option <= CAN_CHI_xxO; ++option) {
    if (!(ti_nkf[kind] & (1 << option))) continue;
    const TileKind low = kind - option;
    const KindSet forbidden = ForbiddenDiscardsAfterCall(kind, low);
    KindCounts rest = ti_sum;
    for (TileKind k = low; k < low + 3; ++k) {
      if (k != kind) --rest[k];
    }
    for (TileKind k = 0; k < KIND_COUNT; ++k) {
      if (rest[k] > 0 && !forbidden.Contains(k)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Riichi

// The kinds held three times that may be konged concealed during riichi:
// not a wait, and a triplet in every winning reading that the two-ended
// walk finds for each wait and each pair.
void CCommandJudge::BuildRiichiKanKinds() {
  ti_ark.Clear();
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (ti_sum[kind] == 3 && !ti_crn.Contains(kind)) ti_ark.Set(kind);
  }
  if (ti_ark.Empty()) return;
  const int melds = MeldCount();
  KindCounts counts = ti_sum;
  std::vector<int> sequences;
  std::vector<int> triplets;
  for (TileKind wait = 0; wait < KIND_COUNT; ++wait) {
    if (!ti_crn.Contains(wait)) continue;
    ++counts[wait];
    for (TileKind pair = 0; pair < KIND_COUNT; ++pair) {
      if (counts[pair] < 2) continue;
      counts[pair] -= 2;
      sequences.clear();
      triplets.clear();
      for (int base : kBlockBase) ExtractSuitSets(&counts[base], base, sequences, triplets);
      counts[pair] += 2;
      if (static_cast<int>(sequences.size() + triplets.size()) + melds != 4) continue;
      ti_ark.Reset(pair);
      for (int start : sequences) {
        for (TileKind k = start; k < start + 3; ++k) ti_ark.Reset(k);
      }
      if (ti_ark.Empty()) return;
    }
    --counts[wait];
  }
}

// Every held kind whose discard leaves the hand tenpai on some shape. The
// hand holds its drawn tile, so the values are worked out here for each
// discard: the stored ones belong to the hand before the draw.
void CCommandJudge::FillRiichiDiscards() {
  if (!HandIsCountable() || static_cast<int>(command->ts_pai.size()) + 3 * MeldCount() != 14) return;
  const TileVector& tiles = command->ts_pai;
  const int melds = MeldCount();
  KindCounts counts = ti_sum;
  SuitCounts suits = ti_lcs;
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] == 0) continue;
    --counts[kind];
    --suits[SuitOfKind(kind)];
    if (CalcNormalShanten(tiles, melds, suits, counts) == 0 || CalcChiitoi(tiles, melds, suits, counts) == 0 ||
        CalcKokushi(tiles, melds, suits, counts) == 0) {
      command->ts_cnc.Set(kind);
    }
    ++counts[kind];
    ++suits[SuitOfKind(kind)];
  }
}

// ---------------------------------------------------------------------------
// The per-block cache

int CCommandJudge::CalcShantenFromCache(TileKind kind, int (&sets)[4], int (&partials)[4], uint8_t (&pairs)[4],
                                        int melds) {
  const int kindBlock = SuitOfKind(kind);
  for (int block = 0; block < 4; ++block) {
    const bool recompute = ((ti_tgc >> block & 1) && ti_lcs[block] > 1) || block == kindBlock;
    if (!recompute) {
      sets[block] = ti_ct[block];
      partials[block] = ti_cd[block];
      pairs[block] = ti_cp[block];
      continue;
    }
    int s = 0;
    int p = 0;
    uint8_t pair = 0;
    const int* counts = &ti_sum[kBlockBase[block]];
    if (block == kHonourBlock) {
      CountHonourBlocks(counts, s, p, pair);
    } else {
      CalcSuitBlocks(counts, ti_lcs[block], s, p, pair);
    }
    if (s < ti_ct[block]) return IMPOSSIBLE_SHANTEN;
    sets[block] = s;
    partials[block] = p;
    pairs[block] = pair;
  }
  if (IsBlock(kindBlock)) {
    ++partials[kindBlock];
    pairs[kindBlock] = 1;
  }
  int totalSets = melds;
  int totalPartials = 0;
  int anyPair = 0;
  for (int block = 0; block < 4; ++block) {
    totalSets += sets[block];
    totalPartials += partials[block];
    anyPair |= pairs[block];
  }
  return ShantenFormula(totalSets, totalPartials, anyPair);
}

// ---------------------------------------------------------------------------
// Helpers

void CCommandJudge::CountIn(TileKind kind, int n) {
  ti_sum[kind] += n;
  ti_lcs[SuitOfKind(kind)] += n;
}

void CCommandJudge::RebuildAcceptBits(int block) {
  BuildAcceptBits(ti_sum, hand->tp_furo, hand->tp_mzn != 0, ti_nkf, block);
}

int CCommandJudge::MeldCount() const { return static_cast<int>(hand->tp_furo.size()); }

// The exact analyses need a hand that the shanten routines accept: at most
// four melds of real tiles, and concealed tiles that are real tiles and
// agree with the counts, 13 or 14 in all with the melds.
bool CCommandJudge::HandIsCountable() const {
  const int melds = MeldCount();
  if (melds > 4) return false;
  for (const CMeld& meld : hand->tp_furo) {
    for (TileId tile : meld.ctt) {
      if (tile != NO_TILE && !IsValidTileId(tile)) return false;
    }
  }
  const TileVector& tiles = command->ts_pai;
  if (tiles.size() > 14) return false;
  KindCounts counts{};
  for (TileId tile : tiles) {
    if (!IsValidTileId(tile)) return false;
    ++counts[KindOf(tile)];
  }
  if (counts != ti_sum) return false;
  const int size = static_cast<int>(tiles.size()) + 3 * melds;
  return (size == 13 || size == 14) && std::all_of(counts.begin(), counts.end(), [](int n) { return n <= 4; });
}

int CCommandJudge::ExactNormalShanten() const {
  if (!HandIsCountable()) return CSeatCommand::kUnknownShanten;
  int value = CalcNormalShanten(command->ts_pai, MeldCount(), ti_lcs, ti_sum);
  // A tenpai whose every winning kind is used up is not a real one.
  if (value == 0) value = std::max(value, CalcShantenWithMelds(command->ts_pai, hand->tp_furo));
  return value;
}

int CCommandJudge::ExactSevenPairs() const {
  if (!HandIsCountable()) return CSeatCommand::kUnknownShanten;
  return CalcChiitoi(command->ts_pai, MeldCount(), ti_lcs, ti_sum);
}

int CCommandJudge::ExactOrphans(TileKind& missing) const {
  missing = NO_TILE;
  if (!HandIsCountable()) return CSeatCommand::kUnknownShanten;
  for (TileKind kind : OrphanKindTable) {
    if (ti_sum[kind] == 0) missing = kind;
  }
  return CalcKokushi(command->ts_pai, MeldCount(), ti_lcs, ti_sum);
}

void CCommandJudge::RaiseFuritenIfDiscarded() {
  if (AnyInSet(ti_crn, hand->tp_fln)) command->ts_nfl = 1;
}

// ---------------------------------------------------------------------------
// Verification

std::string CCommandJudge::Verify() const {
  std::ostringstream out;
  const TileVector& tiles = command->ts_pai;
  KindCounts counts{};
  SuitCounts suits{};
  for (TileId tile : tiles) {
    if (!IsValidTileId(tile)) {
      out << "not a tile in hand: " << tile << "\n";
      continue;
    }
    ++counts[KindOf(tile)];
    ++suits[SuitOf(tile)];
  }
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] != ti_sum[kind]) out << "count of " << KindText(kind) << ": " << ti_sum[kind] << " != " << counts[kind] << "\n";
  }
  std::array<uint8_t, 4> residues{};
  for (int block = 0; block < 4; ++block) {
    residues[block] = static_cast<uint8_t>(suits[block] % 3);
    if (suits[block] != ti_lcs[block]) out << "block " << block << " count " << ti_lcs[block] << " != " << suits[block] << "\n";
    if (residues[block] != ti_cm3[block]) out << "block " << block << " residue " << int{ti_cm3[block]} << "\n";
  }
  const int phase = static_cast<int>(tiles.size() % 3);
  if (phase != ti_md3) out << "phase " << int{ti_md3} << " != " << phase << "\n";
  const int algebra = ClassifyKVAlgebra(KV_ALGEBRA_NONE, Residues(residues));
  if (algebra != ti_m3s) out << "class " << KVAlgebraText(ti_m3s) << " != " << KVAlgebraText(algebra) << "\n";
  if (phase != 1 || !out.str().empty()) return out.str();

  // Waiting for a tile: the accept bits, the values and the waits are all
  // current.
  std::array<uint8_t, KIND_COUNT> bits{};
  for (int block = 0; block < 4; ++block) BuildAcceptBits(ti_sum, hand->tp_furo, hand->tp_mzn != 0, bits, block);
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (bits[kind] != ti_nkf[kind]) out << "accept bits of " << KindText(kind) << ": " << int{ti_nkf[kind]} << " != " << int{bits[kind]} << "\n";
  }
  TileKind missingOrphan = NO_TILE;
  const int normal = ExactNormalShanten();
  const int sevenPairs = ExactSevenPairs();
  const int orphans = ExactOrphans(missingOrphan);
  auto check = [&out](const char* name, int stored, int exact) {
    // 0 or less is exact; above that a lower bound of the exact value.
    if (stored > exact || (stored <= 0 && stored != exact)) out << name << " shanten " << stored << ", exact " << exact << "\n";
  };
  check("normal", command->ts_snm, normal);
  check("seven-pairs", command->ts_spr, sevenPairs);
  check("orphans", command->ts_skk, orphans);

  KindSet waits;
  if (normal <= 0) CollectNormalWaits(waits, ti_sum);
  if (sevenPairs == 0) AddSevenPairsWait(waits, ti_sum);
  if (orphans == 0) AddOrphanWaits(waits, missingOrphan);
  if (!(waits == ti_crn)) {
    out << "waits differ:";
    for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
      if (waits.Contains(kind) != ti_crn.Contains(kind)) out << " " << KindText(kind);
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace rules
