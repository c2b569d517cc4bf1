#include "game/rules/seat_stats.h"

#include "game/rules/table.h"

namespace rules {

void CSeatStats::OnGameStart() {}
void CSeatStats::OnHandCounted() {}
void CSeatStats::OnWin(const std::vector<SeatIndex>&, uint8_t) {}
void CSeatStats::OnGameEnd() {}
void CSeatStats::OnHandStart() {}
void CSeatStats::OnDealCount(SeatIndex, uint8_t, int32_t) {}
void CSeatStats::OnDeal(SeatIndex, uint8_t, const TileVector&) {}
void CSeatStats::OnDraw(SeatIndex, uint8_t, TileId) {}
void CSeatStats::OnDiscard(SeatIndex, uint8_t, int32_t, TileId) {}
void CSeatStats::OnPon(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CSeatStats::OnChi(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CSeatStats::OnAnkan(SeatIndex, uint8_t, int32_t, const TileId*) {}
void CSeatStats::OnKakan(SeatIndex, uint8_t, int32_t, TileId) {}
void CSeatStats::OnMinkan(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}

}  // namespace rules
