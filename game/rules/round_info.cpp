/*
 * Tracks what the whole hand shows, drawing on the table's events and on its wall and referee.
 * OnHandStart resets the counters. The deal copies the wall's first dora indicator into yp_dora.
 * Each draw takes one live tile, and each kan reveals one more indicator and records the seat that
 * declared it. Without a wall, yp_dora is never filled, so the revealed dora come from whatever it
 * holds.
 */
#include "game/rules/round_info.h"

#include <algorithm>

#include "game/rules/table.h"
#include "game/rules/wall.h"

namespace rules {

namespace {

// Four hands of 13 tiles make 52.
constexpr int32_t kDealtTilesFromBreak = 52;

}  // namespace

void CRoundInfo::SetWallBreak(bool force) {
  const CReferee& referee = table->referee;
  // With no view seat, where viewSeat is below 0, the break is always counted from the dealer.
  const bool fromDealer = force || table->viewSeat < 0;
  yp_pw = WallBreakFromDice(referee.gp_d0, referee.gp_d1, referee.gp_oya, fromDealer);
  yp_pt = yp_pw.Advanced(kDealtTilesFromBreak);
}

TileVector CRoundInfo::FirstRevealed(const TileVector& indicators) const {
  // A count loaded out of range still reveals the first indicator only.
  const size_t revealed = static_cast<size_t>(std::max(yp_ckan, 0)) + 1;
  return TileVector(indicators.begin(), indicators.begin() + std::min(revealed, indicators.size()));
}

TileVector CRoundInfo::RevealedDoraIndicators() const {
  return FirstRevealed(table->wall ? table->wall->doraIndicators : yp_dora);
}

TileVector CRoundInfo::RevealedUraIndicators() const {
  return table->wall ? FirstRevealed(table->wall->uraIndicators) : TileVector();
}

void CRoundInfo::OnHandStart() {
  // One zeroed counter for each wall tile.
  yp_flag.assign(WALL_TILE_COUNT, 0);
  yp_dora.clear();
  yp_rin = 0;
  yp_ckan = 0;
  yp_fkan = 0;
  yp_crest = kLiveTilesAtStart;
  yp_lkan = -1;
}

void CRoundInfo::OnDealCount(SeatIndex, uint8_t, int32_t) {
  // Replaced, not extended, so a count event followed by a deal event still leaves a single entry.
  if (table->wall && !table->wall->doraIndicators.empty()) yp_dora.assign(1, table->wall->doraIndicators.front());
}

void CRoundInfo::OnDeal(SeatIndex seat, uint8_t actor, const TileVector&) { OnDealCount(seat, actor, 0); }

void CRoundInfo::OnDraw(SeatIndex, uint8_t, TileId) {
  // Every draw, replacement or not, lowers yp_crest by one.
  --yp_crest;
  if (table->referee.gp_irin) ++yp_rin;
}

// A kan reveals the next dora indicator at once; a wall holds five, so a
// fifth kan reveals nothing more.
void CRoundInfo::RevealKanIndicator() {
  if (!table->wall) return;
  const TileVector& indicators = table->wall->doraIndicators;
  // Example: with 1 revealed and 5 in the wall, indicators[1] is added; once all 5 are shown,
  // nothing is added.
  if (yp_dora.size() < indicators.size()) yp_dora.push_back(indicators[yp_dora.size()]);
}

void CRoundInfo::CountKan(SeatIndex seat) {
  RevealKanIndicator();
  ++yp_ckan;
  // yp_fkan is set once a kan comes from a seat other than the first kan's, and stays set until
  // the next hand start.
  if (yp_lkan == -1) {
    yp_lkan = seat;
  } else if (yp_lkan != seat) {
    yp_fkan = 1;
  }
}

void CRoundInfo::OnAnkan(SeatIndex seat, uint8_t, int32_t, const TileId*) { CountKan(seat); }
void CRoundInfo::OnKakan(SeatIndex seat, uint8_t, int32_t, TileId) { CountKan(seat); }
void CRoundInfo::OnMinkan(SeatIndex seat, uint8_t, TileId, int32_t, const TileId*) { CountKan(seat); }

}  // namespace rules
