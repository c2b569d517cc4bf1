#include "game/rules/seat_hand.h"

#include <algorithm>

#include "game/rules/seat_command.h"
#include "game/rules/table.h"

namespace rules {

namespace {

constexpr int kWindSetsOfBigFourWinds = 4;
constexpr int kDragonSetsOfBigThreeDragons = 3;
constexpr size_t kKansOfFourKans = 4;

// Whether the call of an honour gives the seat its last set of big three
// dragons or big four winds.
bool CompletesHonourLimit(const MeldList& melds, TileKind called) {
  if (melds.size() <= 2 || !IsHonourKind(called)) return false;
  int winds = 0;
  int dragons = 0;
  for (const CMeld& meld : melds) {
    if (meld.typ == SHUNTSU) continue;
    winds += IsWindKind(meld.min);
    dragons += IsDragonKind(meld.min);
  }
  return IsWindKind(called) ? winds == kWindSetsOfBigFourWinds : dragons == kDragonSetsOfBigThreeDragons;
}

bool HoldsFourKans(const MeldList& melds) {
  return melds.size() == kKansOfFourKans &&
         std::all_of(melds.begin(), melds.end(), [](const CMeld& meld) { return meld.typ == KANTSU; });
}

}  // namespace

void CSeatHand::OnGameStart() { ts_nmd = 0; }

void CSeatHand::OnHandStart() {
  tp_psz = 0;
  tp_furo.clear();
  tp_mzn = 1;
  tp_rlv = 0;
  tp_rps = kNoRiichiPosition;
  tp_trc = 0;
  tp_fsh.Clear();
  tp_fln.Clear();
  tp_ri0 = 0;
  tp_ri1 = 0;
  tp_iip = 0;
  tp_ftn = NO_TILE;
  tp_flp = 0;
  tp_ptg = -1;
  tp_prc = 0;
  tp_rit = -1;
  tp_rif = -1;
  // The statistics ran first in this broadcast and hold this hand's seat
  // order; both values may come from a loaded state, hence the wide sum.
  const int64_t fromDealer = static_cast<int64_t>(table->stats[seat].up_oyj) - table->referee.gp_loya;
  tp_jkz = 27 + static_cast<int32_t>((fromDealer % SEAT_COUNT + SEAT_COUNT) % SEAT_COUNT);
  tp_ioy = tp_jkz == 27 ? 1 : 0;
}

void CSeatHand::OnDealCount(SeatIndex, uint8_t actor, int32_t count) {
  if (!actor) return;
  tp_rlv = 0;
  tp_psz = count;
  tp_trc = 0;
}

void CSeatHand::OnDeal(SeatIndex eventSeat, uint8_t actor, const TileVector& tiles) {
  OnDealCount(eventSeat, actor, static_cast<int32_t>(tiles.size()));
}

// The referee has counted a declared riichi's deposit in this broadcast
// before it reaches the hands.
void CSeatHand::OnDraw(SeatIndex, uint8_t actor, TileId) {
  tp_trc = 0;
  if (!actor) return;
  ++tp_psz;
  if (tp_iip) tp_ri0 = 1;
}

// Another seat's discard becomes furiten for this seat only at the next
// discard, so that a seat may still win on it in between.
void CSeatHand::EnterPendingKind() {
  if (!IsPlayKind(tp_ftn)) {
    tp_ftn = NO_TILE;
    return;
  }
  const bool inRiichi = tp_rlv != 0;
  (inRiichi ? tp_fln : tp_fsh).Set(tp_ftn);
  CSeatCommand* command = table->commands[seat].get();
  // The judge keeps the kinds the hand would win on.
  if (command && command->judge.ti_crn.Contains(tp_ftn)) (inRiichi ? command->ts_nfl : command->ts_nfs) = 1;
  tp_ftn = NO_TILE;
}

void CSeatHand::OnDiscard(SeatIndex, uint8_t actor, int32_t, TileId tile) {
  EnterPendingKind();
  const TileKind kind = KindOf(tile);
  if (!actor) {
    tp_ftn = IsPlayKind(kind) ? kind : NO_TILE;
    return;
  }
  --tp_psz;
  // The ippatsu chance opens with the riichi tile and closes with the
  // discard after the seat's next draw.
  if (tp_ri0) tp_iip = 0;
  if (tp_ri1) tp_iip = 1;
  tp_ri0 = 0;
  tp_ri1 = 0;
  if (IsPlayKind(kind)) tp_fln.Set(kind);
  tp_fsh.Clear();
  if (CSeatCommand* command = table->commands[seat].get()) command->ts_nfs = 0;
}

void CSeatHand::OnReach(SeatIndex, uint8_t actor) {
  if (!actor) return;
  tp_rlv = table->referee.gp_ifst ? 2 : 1;
  tp_rps = static_cast<int32_t>(table->rivers[seat].kp_p1.size());
  tp_ri1 = 1;
  tp_trc = 1;
  tp_ftn = NO_TILE;
}

SeatIndex CSeatHand::Discarder() const {
  const int32_t discarder = table->referee.lastDiscarder;
  return IsSeat(discarder) ? discarder : -1;
}

void CSeatHand::TakeCall(uint8_t actor, TileId called, const TileId* handTiles, int handTileCount) {
  tp_trc = 0;
  tp_iip = 0;
  if (!actor) return;
  tp_mzn = 0;
  tp_psz -= handTileCount;
  // A call without a known discarder (a table loaded mid-turn) is shown as
  // taken from the previous seat, the one side every call may come from.
  const SeatIndex discarder = Discarder();
  const int source = discarder >= 0 ? table->stats[seat].up_i2r[discarder] : FROM_PREVIOUS_SEAT;
  tp_furo.emplace_back(called, handTiles[0], handTiles[1], handTileCount == 3 ? handTiles[2] : NO_TILE, source);
}

void CSeatHand::NameLiableDiscarder() {
  const SeatIndex discarder = Discarder();
  if (discarder < 0) return;
  tp_flp = 1;
  tp_ptg = discarder;
}

void CSeatHand::OnPon(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  TakeCall(actor, called, handTiles, 2);
  if (actor && CompletesHonourLimit(tp_furo, KindOf(called))) NameLiableDiscarder();
}

void CSeatHand::OnChi(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  TakeCall(actor, called, handTiles, 2);
}

// An open kan can complete the honour sets as a pon does, and a fourth kan
// makes its discarder liable as well.
void CSeatHand::OnMinkan(SeatIndex, uint8_t actor, TileId called, int32_t, const TileId* handTiles) {
  TakeCall(actor, called, handTiles, 3);
  if (actor && (CompletesHonourLimit(tp_furo, KindOf(called)) || HoldsFourKans(tp_furo))) NameLiableDiscarder();
}

void CSeatHand::OnAnkan(SeatIndex, uint8_t actor, int32_t, const TileId* tiles) {
  tp_iip = 0;
  if (!actor) return;
  tp_psz -= 4;
  tp_furo.emplace_back(tiles[0], tiles[1], tiles[2], tiles[3], FROM_OWN_HAND);
}

// Only a pon becomes an added kan: a chi starting at the same kind stays.
void CSeatHand::OnKakan(SeatIndex, uint8_t actor, int32_t, TileId added) {
  tp_iip = 0;
  if (!actor) return;
  tp_mzn = 0;
  --tp_psz;
  const TileKind kind = KindOf(added);
  const auto pon = std::find_if(tp_furo.begin(), tp_furo.end(),
                                [kind](const CMeld& meld) { return meld.typ == KOUTSU && meld.min == kind; });
  if (pon != tp_furo.end()) pon->UpgradeToKan(added);
}

}  // namespace rules
