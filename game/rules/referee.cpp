#include "game/rules/referee.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/rules/hand_evaluation.h"
#include "game/rules/hand_payments.h"
#include "game/rules/runtime_random.h"
#include "game/rules/seat_command.h"
#include "game/rules/shanten.h"
#include "game/rules/statistics_record.h"
#include "game/rules/table.h"
#include "game/rules/wall.h"

namespace rules {

namespace {

constexpr TileKind kEastWind = 27;
constexpr int kDepositValue = 10;  // one riichi stick, in units of 100 points
constexpr int kTilesAfterDiscard = 13;
constexpr int kTilesOfWin = 14;

// Tiles a hand of `melds` called melds holds, each meld counted as three.
bool HoldsTiles(const TileVector& tiles, const MeldList& melds, int count) {
  return melds.size() <= 4 && tiles.size() + 3 * melds.size() == static_cast<size_t>(count);
}

// The point-gain counters of a win: all wins, then by how it was won, then
// by the state of the hand.
void RecordWinPoints(CSeatStats& stats, int points, bool selfDraw, bool riichi, bool concealed) {
  auto add = [&](const char* total, const char* count) {
    stats.Count(StatisticsIndexOf(total), points);
    stats.Count(StatisticsIndexOf(count));
  };
  add("a_daten_total", "a_daten_num");
  if (selfDraw) {
    add("a_daten_tsumo_total", "a_daten_tsumo_num");
  } else {
    add("a_daten_ron_total", "a_daten_ron_num");
  }
  if (riichi) {
    add("a_daten_reach_total", "a_daten_reach_num");
  } else if (concealed) {
    add("a_daten_dama_total", "a_daten_dama_num");
  } else {
    add("a_daten_naki_total", "a_daten_naki_num");
  }
}

}  // namespace

void CReferee::See(TileId tile) {
  if (IsValidTileId(tile)) gp_lkp.Set(KindOf(tile));
}

// The round information counts the kan after the referee, so yp_ckan is
// still the number of earlier kans; a wall has five indicators, and a fifth
// kan reveals none.
void CReferee::SeeKanIndicator() {
  if (!table->wall) return;
  const TileVector& indicators = table->wall->doraIndicators;
  const int index = table->roundInfo.yp_ckan + 1;
  if (index >= 0 && static_cast<size_t>(index) < indicators.size()) See(indicators[index]);
}

// The seat hands clear tp_trc after the referee in the same broadcast, so
// each riichi is counted once.
void CReferee::CountDeposits() {
  for (const CSeatHand& hand : table->hands) {
    if (hand.tp_trc) ++gp_rbn;
  }
}

std::array<int, SEAT_COUNT> CReferee::Totals() const {
  std::array<int, SEAT_COUNT> totals{};
  for (int seat = 0; seat < SEAT_COUNT; ++seat) totals[seat] = table->stats[seat].up_hsc + table->stats[seat].up_dsc;
  return totals;
}

// A seat without a command object has no hand to show and is noten.
bool CReferee::IsTenpai(SeatIndex seat) const {
  const CSeatCommand* command = table->commands[seat].get();
  if (!command) return false;
  if (table->viewSeat == CTable::kNoViewSeat)
    return command->ts_snm < 1 || command->ts_spr < 1 || command->ts_skk < 1;
  const MeldList& melds = table->hands[seat].tp_furo;
  if (!HoldsTiles(command->ts_pai, melds, kTilesAfterDiscard)) return false;
  try {
    return CalcShantenWithMelds(command->ts_pai, melds) <= 0;
  } catch (const std::out_of_range&) {
    return false;  // a loaded hand with tiles that cannot be held
  }
}

int CReferee::BookWinner(SeatIndex winner, bool nagashi, std::array<int, SEAT_COUNT>& changes) {
  if (!IsSeat(winner) || !table->commands[winner]) return -1;
  CSeatCommand& command = *table->commands[winner];
  const CSeatHand& hand = table->hands[winner];
  CHandResult& result = command.ts_fix;
  if (nagashi) {
    // The referee's own record of nagashi: no concealed-hand flag, no wait,
    // and no yakuman flag left over from an earlier win of this seat.
    result.SetNagashiMangan();
    result.i_mzn = 0;
    result.machi = WAIT_UNDEFINED;
    result.i_ykm = 0;
    result.i_oya = hand.tp_jkz == kEastWind ? 1 : 0;
  } else {
    TileVector& tiles = command.ts_pai;
    if (tiles.size() % 3 == 1 && IsValidTileId(lastTile)) tiles.push_back(lastTile);  // the ron tile
    const TileId winning = lastTile != NO_TILE ? lastTile : tiles.empty() ? NO_TILE : tiles.back();
    const TileVector dora = table->roundInfo.RevealedDoraIndicators();
    const TileVector ura = table->roundInfo.RevealedUraIndicators();
    if (HoldsTiles(tiles, hand.tp_furo, kTilesOfWin)) {
      result = EvaluateHand(winning, tiles, hand.tp_furo, hand.tp_rlv, hand.tp_iip, gp_itmo, gp_icnk, gp_irin,
                            gp_ihot, gp_ihti, gp_ifst, roundWind, hand.tp_jkz, dora, ura);
    } else {
      result = CHandResult();  // not a complete hand: nothing to score
    }
  }
  // Nagashi is paid as a mangan by self-draw, shared by every other seat.
  const bool selfDraw = nagashi || gp_itmo;
  WinPayment win;
  win.winner = winner;
  win.scoreClass = result.scalias;
  win.selfDraw = selfDraw;
  win.dealer = gp_oya;
  win.discarder = lastDiscarder;
  win.liableSeat = !nagashi && hand.tp_flp ? hand.tp_ptg : -1;
  win.honba = gp_lren;
  const int received = BookWinPayment(win, changes);

  CSeatStats& stats = table->stats[winner];
  if (table->viewSeat == CTable::kNoViewSeat)
    RecordWinPoints(stats, received, selfDraw, hand.tp_rlv != 0, result.i_mzn != 0);
  if (result.i_ykm) stats.up_sys += received;
  return received;
}

void CReferee::OnGameStart() {
  gp_oya = 0;
  gp_itmo = 1;
  gp_ihti = gp_ihot = 0;
  gp_ifst = 1;
  gp_irin = gp_icnk = 0;
  roundWind = NO_TILE;
  gp_lren = gp_loya = gp_lbak = gp_lp = 0;
  lastTile = NO_TILE;
  lastDiscarder = -1;
  gp_rbs = gp_rbn = 0;
  gp_rho = 0;
  gp_d0 = gp_d1 = 1;
  gp_btm = static_cast<int32_t>(SecondsSinceEpoch());
}

void CReferee::OnSeatsDecided() {
  const int first = gp_oyj[0];
  if (IsSeat(first) && IsSeat(gp_loya)) gp_oya = table->stats[first].up_r2i[gp_loya];
}

void CReferee::OnHandCounted() { gp_iren = 0; }

// The hand's changes join the scores here, once every check that reads
// points plus change has run.
void CReferee::OnHandSettled() {
  gp_iren = 0;
  for (CSeatStats& stats : table->stats) {
    stats.up_hsc += stats.up_dsc;
    stats.up_dsc = 0;
  }
  gp_rbs += gp_rbn;
  gp_rbn = 0;
}

void CReferee::OnExhaustiveDraw() {
  std::array<bool, SEAT_COUNT> tenpai{};
  for (int seat = 0; seat < SEAT_COUNT; ++seat) tenpai[seat] = IsTenpai(seat);
  gp_iren = IsSeat(gp_oya) && tenpai[gp_oya] ? 1 : 0;
  const SeatPoints changes = ExhaustiveDrawPayments(tenpai);
  for (int seat = 0; seat < SEAT_COUNT; ++seat) table->stats[seat].up_dsc = changes[seat];
  for (int total : Totals()) {
    if (total <= 0) gp_iren = 0;
  }
  gp_rbs += gp_rbn;
  gp_rbn = 0;
}

void CReferee::OnWin(const std::vector<SeatIndex>& winners, uint8_t nagashi) {
  if (gp_icnk) gp_itmo = 0;  // a robbed kan is won by ron
  gp_iren = 0;
  SeatPoints changes{};
  bool depositsPaid = false;
  for (SeatIndex winner : winners) {
    const int received = BookWinner(winner, nagashi != 0, changes);
    if (received < 0) continue;
    changes[winner] += received;
    // The deposits on the table go once, to the first winner.
    if (!depositsPaid) changes[winner] += kDepositValue * (gp_rbs + gp_rbn);
    depositsPaid = true;
    if (winner == gp_oya) gp_iren = 1;
  }
  for (int seat = 0; seat < SEAT_COUNT; ++seat) table->stats[seat].up_dsc = changes[seat];

  const SeatPoints totals = Totals();
  const bool lastHand = gp_lbak == table->rp_bk - 1 && gp_loya == table->rp_pl - 1;
  if (gp_iren && lastHand && DealerAloneFirst(totals, gp_oyj, gp_oya)) gp_iren = 0;  // the dealer ends on top
  for (int total : totals) {
    if (total <= 0) gp_iren = 0;
  }
  if (depositsPaid) {
    gp_rbs = gp_rbn = 0;
  } else {
    gp_rbs += gp_rbn;  // nobody could be paid: the deposits stay on the table
    gp_rbn = 0;
  }
}

void CReferee::OnHandStart() {
  if (IsSeat(gp_loya)) gp_oya = gp_oyj[gp_loya];
  roundWind = kEastWind + gp_lbak;
  gp_lp = gp_oya;
  gp_itmo = 1;
  gp_ihti = gp_ihot = 0;
  gp_ifst = 1;
  gp_irin = gp_icnk = 0;
  lastTile = NO_TILE;
  lastDiscarder = -1;
  gp_rbn = 0;
  gp_rho = 0;
  firstWind = NO_TILE;
  gp_cf = 0;
  gp_lkp.Clear();
  pendingSeenKind = NO_TILE;
  gp_yms = 0;  // every hand starts with the ordinary tile backs
}

void CReferee::OnDeal(SeatIndex, uint8_t, const TileVector&) {
  gp_lkp.Clear();
  pendingSeenKind = NO_TILE;
  if (table->wall && !table->wall->doraIndicators.empty()) See(table->wall->doraIndicators.front());
}

void CReferee::OnDraw(SeatIndex seat, uint8_t, TileId tile) {
  lastTile = tile;
  gp_itmo = 1;
  gp_icnk = 0;
  gp_lp = seat;
  // The dealer's first tile belongs to the deal: its first draw starts the
  // second go-around.
  if (seat == gp_oya) gp_ifst = 0;
  // The round information counts this draw after the referee.
  const bool lastLiveTile = table->roundInfo.yp_crest == 1;
  if (!gp_irin && lastLiveTile) gp_ihti = 1;
  if (lastLiveTile) gp_rho = 1;
  if (pendingSeenKind != NO_TILE) {
    if (IsPlayKind(pendingSeenKind)) gp_lkp.Set(pendingSeenKind);
    pendingSeenKind = NO_TILE;
  }
  CountDeposits();
}

void CReferee::OnDiscard(SeatIndex seat, uint8_t, int32_t, TileId tile) {
  lastTile = tile;
  lastDiscarder = seat;
  gp_itmo = gp_icnk = gp_ihti = gp_irin = 0;
  pendingSeenKind = IsValidTileId(tile) ? KindOf(tile) : NO_TILE;
  if (gp_rho) gp_ihot = 1;
  gp_rho = 0;
  if (gp_cf >= 0) {
    const TileKind kind = KindOf(tile);
    if (IsValidTileId(tile) && IsWind(tile) && (firstWind == NO_TILE || firstWind == kind)) {
      ++gp_cf;
      firstWind = kind;
    } else {
      gp_cf = -1;
    }
  }
}

void CReferee::OnPon(SeatIndex, uint8_t, TileId called, int32_t, const TileId*) {
  gp_ifst = gp_icnk = gp_ihti = gp_irin = 0;
  See(called);
  gp_cf = -1;
  CountDeposits();
}

void CReferee::OnChi(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) {
  OnPon(seat, actor, called, unused, handTiles);
  if (handTiles) {
    See(handTiles[0]);
    See(handTiles[1]);
  }
}

void CReferee::OnMinkan(SeatIndex, uint8_t, TileId called, int32_t, const TileId*) {
  gp_ifst = gp_icnk = 0;
  gp_irin = 1;
  See(called);
  SeeKanIndicator();
  gp_cf = -1;
  CountDeposits();
}

// A concealed or added kan offers its tile to be robbed: whoever robs it
// wins on the kan seat's tile, which that seat then pays for.
void CReferee::OnAnkan(SeatIndex seat, uint8_t, int32_t, const TileId* tiles) {
  gp_ifst = 0;
  gp_icnk = 1;
  gp_irin = 1;
  if (tiles) lastTile = tiles[0];
  lastDiscarder = seat;
  SeeKanIndicator();
  gp_cf = -1;
}

void CReferee::OnKakan(SeatIndex seat, uint8_t, int32_t, TileId added) {
  lastTile = added;
  lastDiscarder = seat;
  gp_ifst = 0;
  gp_icnk = 1;
  gp_irin = 1;
  SeeKanIndicator();
  gp_cf = -1;
}

}  // namespace rules
