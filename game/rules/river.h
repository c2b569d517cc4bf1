// One seat's discards: every discard in order with its called state, the
// discards still lying in the river, and whether nagashi mangan is still on.
#pragma once

#include <vector>

#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;

class CRiver : public CTableListener {
 public:
  static constexpr int kCalled = 2;

  TileVector kp_p1;           // every discard in order
  std::vector<int32_t> kp_f1;  // 0, or kCalled once the discard was called
  TileVector kp_p2;           // discards still lying in the river
  std::vector<int32_t> kp_f2;
  uint8_t kp_ngm = 0;  // every discard a terminal or honour, none called
  SeatIndex seat = 0;
  CTable* table = nullptr;

  CRiver(SeatIndex owner, CTable* owningTable) : seat(owner), table(owningTable) {}

  void OnHandStart() override;
  void OnDealCount(SeatIndex seat, uint8_t actor, int32_t count) override;
  void OnDeal(SeatIndex seat, uint8_t actor, const TileVector& tiles) override;
  void OnDiscard(SeatIndex seat, uint8_t actor, int32_t unused, TileId tile) override;
  void OnPon(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnChi(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;
  void OnMinkan(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;

 private:
  void Clear();
  // A call takes the last discard of the table; only the river that holds it
  // changes. Each river follows every discard, so it knows whether the last
  // one was its own, even when the discarder did not draw before it (after
  // a chi or pon).
  void TakeLastDiscard();

  bool holdsLastDiscard_ = false;
};

}  // namespace rules
