// What one seat has on show: its concealed tile count, declared melds,
// riichi, ippatsu, furiten and liability state.
#pragma once

#include <cstdint>
#include <deque>

#include "game/rules/kind_set.h"
#include "game/rules/meld.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;

class CSeatHand : public CTableListener {
 public:
  static constexpr int32_t kNoRiichiPosition = 99;

  int32_t tp_psz = 0;           // tiles in the concealed hand
  std::deque<CMeld> tp_furo;    // declared melds in call order
  uint8_t tp_mzn = 1;           // 1 until the seat makes an open call
  int32_t tp_jkz = 27;          // seat wind kind
  int32_t tp_rlv = 0;           // 0 none, 1 riichi, 2 double riichi
  int32_t tp_rps = kNoRiichiPosition;  // river index of the riichi tile
  uint8_t tp_trc = 0;           // riichi declared, its deposit not yet placed
  int32_t ts_nmd = 0;
  KindSet tp_fsh;               // kinds other seats discarded since this seat's last discard
  KindSet tp_fln;               // kinds this seat discarded, plus kinds passed in riichi
  uint8_t tp_ri0 = 0;           // drew while the ippatsu chance was open
  uint8_t tp_ri1 = 0;           // riichi declared, until the seat's next discard
  int32_t tp_ftn = NO_TILE;     // another seat's last discard kind, not yet entered
  uint8_t tp_iip = 0;           // ippatsu chance open
  uint8_t tp_ioy = 0;           // the seat is this hand's dealer
  uint8_t tp_flp = 0;           // another seat is liable for this seat's limit hand
  int32_t tp_ptg = -1;          // that seat
  int32_t tp_prc = 0;
  int32_t tp_rit = -1;
  int32_t tp_rif = -1;
  SeatIndex seat = 0;
  CTable* table = nullptr;

  CSeatHand(SeatIndex owner, CTable* owningTable) : seat(owner), table(owningTable) {}

  void OnGameStart() override;
  void OnHandStart() override;
  void OnDealCount(SeatIndex seat, uint8_t actor, int32_t count) override;
  void OnDeal(SeatIndex seat, uint8_t actor, const TileVector& tiles) override;
  void OnDraw(SeatIndex seat, uint8_t actor, TileId tile) override;
  void OnDiscard(SeatIndex seat, uint8_t actor, int32_t unused, TileId tile) override;
  void OnPon(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnChi(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnAnkan(SeatIndex seat, uint8_t actor, int32_t unused, const TileId* tiles) override;
  void OnKakan(SeatIndex seat, uint8_t actor, int32_t unused, TileId added) override;
  void OnMinkan(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnReach(SeatIndex seat, uint8_t actor) override;

 private:
  // The seat whose discard a call takes: the referee records it before any
  // other part sees the call. -1 when no discard was made in the hand.
  SeatIndex Discarder() const;
  // Every call and every kan, the own ones included, ends an open ippatsu
  // chance; pon, chi and open kan also place a declared riichi's deposit.
  void TakeCall(uint8_t actor, TileId called, const TileId* handTiles, int handTileCount);
  void NameLiableDiscarder();
  void EnterPendingKind();
};

}  // namespace rules
