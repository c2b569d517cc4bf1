// The part of a table that keeps the flow of a game and a hand: round wind,
// dealer, seat order, dice, honba and riichi deposits, the situation flags a
// hand evaluation needs, the kinds seen on the table and the count of
// same-wind discards. It books the payments of wins and exhaustive draws.
// Its handlers run first in every broadcast, so the other parts read its
// state as already updated for the event.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/kind_set.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;

class CReferee : public CTableListener {
 public:
  int32_t gp_oya = 0;                           // dealer's seat
  std::array<int32_t, SEAT_COUNT> gp_oyj = {0, 1, 2, 3};  // seat at dealer position 0-3
  uint8_t gp_iren = 0;  // the dealer keeps the deal after this hand
  uint8_t gp_itmo = 0;  // the current seat has just drawn: a win now is a self-draw
  uint8_t gp_ihti = 0;  // the last live tile was drawn
  uint8_t gp_ihot = 0;  // the discard after the last live tile
  uint8_t gp_ifst = 1;  // first go-around, no call yet
  uint8_t gp_irin = 0;  // the next draw replaces a kan
  uint8_t gp_icnk = 0;  // a kan tile may be robbed now
  int32_t roundWind = 27;
  int32_t gp_lren = 0;  // honba counter
  int32_t gp_loya = 0;  // dealer position 0-3 within the round wind
  int32_t gp_lbak = 0;  // round wind index, 0 east
  int32_t gp_lp = 0;    // current seat: the seat that drew last
  int32_t lastTile = NO_TILE;  // tile last drawn or discarded
  int32_t gp_rbs = 0;   // riichi deposits carried from earlier hands
  int32_t gp_rbn = 0;   // riichi deposits placed in this hand
  uint8_t gp_rho = 0;   // the last live tile has been drawn
  int32_t pendingSeenKind = NO_TILE;  // last discard's kind, seen at the next draw
  int32_t gp_d0 = 0;
  int32_t gp_d1 = 0;
  int32_t firstWind = NO_TILE;  // wind kind of the discards counted in gp_cf
  int32_t gp_cf = 0;  // same-wind discards in a row since the hand began, -1 once broken
  KindSet gp_lkp;     // kinds seen: dora indicators, passed discards, called tiles
  uint8_t gp_yms = 0;
  int32_t gp_btm = 0;  // the game's start, seconds since the epoch
  uint32_t gp_tid = 0;
  uint32_t gp_gid = 0;
  // The seat whose tile the others may take now, -1 before the first discard:
  // the seat that made the last discard, or the seat whose concealed or added
  // kan may be robbed. After a chi or pon the caller discards without
  // drawing, so this is not always gp_lp: the seat that pays a ron and whose
  // river loses a called tile is this one.
  int32_t lastDiscarder = -1;
  CTable* table = nullptr;

  explicit CReferee(CTable* owner) : table(owner) {}

  void OnGameStart() override;
  void OnSeatsDecided() override;
  void OnHandCounted() override;
  void OnHandSettled() override;
  void OnExhaustiveDraw() override;
  void OnWin(const std::vector<SeatIndex>& winners, uint8_t nagashi) override;
  void OnHandStart() override;
  void OnDeal(SeatIndex seat, uint8_t actor, const TileVector& tiles) override;
  void OnDraw(SeatIndex seat, uint8_t actor, TileId tile) override;
  void OnDiscard(SeatIndex seat, uint8_t actor, int32_t unused, TileId tile) override;
  void OnPon(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnChi(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnAnkan(SeatIndex seat, uint8_t actor, int32_t unused, const TileId* tiles) override;
  void OnKakan(SeatIndex seat, uint8_t actor, int32_t unused, TileId added) override;
  void OnMinkan(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;

 private:
  // Enters a tile's kind into gp_lkp; an unknown tile enters nothing.
  void See(TileId tile);
  // The dora indicator a kan is about to reveal, entered into gp_lkp.
  void SeeKanIndicator();
  // The riichi declared since the last draw or call place their deposits.
  void CountDeposits();
  // Every seat's points plus the hand's change.
  std::array<int, SEAT_COUNT> Totals() const;
  bool IsTenpai(SeatIndex seat) const;
  // Evaluates (or, for nagashi, fills) the winner's result and books its
  // payments into `changes`; returns what the winner receives before
  // deposits, or -1 when the seat cannot be scored.
  int BookWinner(SeatIndex winner, bool nagashi, std::array<int, SEAT_COUNT>& changes);
};

}  // namespace rules
