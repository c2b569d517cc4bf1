#include "game/rules/seat_hand.h"

#include "game/rules/table.h"

namespace rules {

void CSeatHand::OnGameStart() {}
void CSeatHand::OnHandStart() {}
void CSeatHand::OnDealCount(SeatIndex, uint8_t, int32_t) {}
void CSeatHand::OnDeal(SeatIndex, uint8_t, const TileVector&) {}
void CSeatHand::OnDraw(SeatIndex, uint8_t, TileId) {}
void CSeatHand::OnDiscard(SeatIndex, uint8_t, int32_t, TileId) {}
void CSeatHand::OnPon(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CSeatHand::OnChi(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CSeatHand::OnAnkan(SeatIndex, uint8_t, int32_t, const TileId*) {}
void CSeatHand::OnKakan(SeatIndex, uint8_t, int32_t, TileId) {}
void CSeatHand::OnMinkan(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CSeatHand::OnReach(SeatIndex, uint8_t) {}

}  // namespace rules
