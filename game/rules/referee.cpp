#include "game/rules/referee.h"

#include "game/rules/table.h"

namespace rules {

void CReferee::OnGameStart() {}
void CReferee::OnSeatsDecided() {}
void CReferee::OnHandCounted() {}
void CReferee::OnHandSettled() {}
void CReferee::OnExhaustiveDraw() {}
void CReferee::OnWin(const std::vector<SeatIndex>&, uint8_t) {}
void CReferee::OnHandStart() {}
void CReferee::OnDeal(SeatIndex, uint8_t, const TileVector&) {}
void CReferee::OnDraw(SeatIndex, uint8_t, TileId) {}
void CReferee::OnDiscard(SeatIndex, uint8_t, int32_t, TileId) {}
void CReferee::OnPon(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CReferee::OnChi(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}
void CReferee::OnAnkan(SeatIndex, uint8_t, int32_t, const TileId*) {}
void CReferee::OnKakan(SeatIndex, uint8_t, int32_t, TileId) {}
void CReferee::OnMinkan(SeatIndex, uint8_t, TileId, int32_t, const TileId*) {}

}  // namespace rules
