/*
 * Keeps a seat's own hand list, per-kind marks, draw count and shanten cache in step with the
 * table's events. At hand start, deal, draw, discard and each call it passes the event on to its
 * judge after its own update, so the judge reads the hand already changed. Events with a zero
 * actor are dropped here, except discards, which reach the judge from every seat. The shanten
 * values are only marked unknown or stepped down here, with kUnknownShanten meaning a value is no
 * longer known.
 */
#include "game/rules/seat_command.h"

#include <algorithm>

namespace rules {

CSeatCommand::CSeatCommand(CTable* owningTable, CSeatHand* seatHand, SeatIndex owner)
    : judge(owningTable, seatHand), seat(owner), table(owningTable), hand(seatHand) {
  // The judge is linked back to this command once the command's members are built.
  judge.command = this;
}

void CSeatCommand::ResetShanten() { ts_snm = ts_spr = ts_skk = kUnknownShanten; }

void CSeatCommand::RemoveHandTile(TileId tile) {
  // Only the first matching id is removed, and an id not held is ignored.
  const auto found = std::find(ts_pai.begin(), ts_pai.end(), tile);
  if (found == ts_pai.end()) return;
  ts_pai.erase(found);
  // The mark belongs to the kind while any tile of it is held.
  const TileKind kind = KindOf(tile);
  const bool kindLeft = std::any_of(ts_pai.begin(), ts_pai.end(), [kind](TileId t) { return KindOf(t) == kind; });
  // Example: discarding one of two tiles of a kind keeps the mark, and discarding the last one
  // clears it.
  if (IsPlayKind(kind) && !kindLeft) ts_ppr[kind] = 0;
}

void CSeatCommand::RemoveHandTiles(const TileId* tiles, int count) {
  for (int i = 0; i < count; ++i) RemoveHandTile(tiles[i]);
}

void CSeatCommand::OnGameStart() {
  ts_cbt = 0;
  ts_nfl = 0;
  ts_nfs = 0;
  // Swapping with an empty vector also releases the storage, which clear does not.
  TileVector().swap(ts_pai);
  ts_ppr.fill(0);
  ts_tsm = 0;
  ts_dsm = 0;
  ts_tcn = 0;
  ResetShanten();
}

void CSeatCommand::OnHandStart() {
  // ts_pai is left untouched here, because the own deal replaces it.
  ts_ppr.fill(0);
  ResetShanten();
  ts_tcn = 0;
  ts_cbt = 0;
  ts_nfl = 0;
  ts_nfs = 0;
  ts_noc.Clear();
  ts_cnc.Clear();
  judge.OnHandStart();
}

// Unknown tiles (255, dealt to or drawn by a seat whose hand is hidden) are
// not kept: the list holds only tiles that the judge can count.
void CSeatCommand::OnDeal(SeatIndex eventSeat, uint8_t actor, const TileVector& tiles) {
  if (!actor) return;
  ts_ppr.fill(0);
  ts_pai.clear();
  // The judge still receives the full list, unknown tiles included.
  std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(ts_pai), IsValidTileId);
  judge.OnDeal(eventSeat, actor, tiles);
}

void CSeatCommand::OnDraw(SeatIndex eventSeat, uint8_t actor, TileId tile) {
  if (!actor) return;
  // ts_tcn counts every own draw, whether the tile is known or not.
  ++ts_tcn;
  if (IsValidTileId(tile)) ts_pai.push_back(tile);
  judge.OnDraw(eventSeat, actor, tile);
}

void CSeatCommand::OnDiscard(SeatIndex eventSeat, uint8_t actor, int32_t unused, TileId tile) {
  // Only an own discard removes a tile, but discards from every seat reach the judge.
  if (actor) RemoveHandTile(tile);
  judge.OnDiscard(eventSeat, actor, unused, tile);
}

// A pon or chi makes a set from two hand tiles: the normal shanten drops by
// one and the special shapes are gone.
void CSeatCommand::TakeCallTiles(const TileId* handTiles) {
  // An unknown normal shanten stays unknown. Example: a value of 2 becomes 1 after the call.
  if (ts_snm != kUnknownShanten) --ts_snm;
  ts_spr = ts_skk = kUnknownShanten;
  // Only the two hand tiles are removed; the called tile was never in ts_pai.
  RemoveHandTiles(handTiles, 2);
}

void CSeatCommand::OnPon(SeatIndex eventSeat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) {
  if (!actor) return;
  TakeCallTiles(handTiles);
  judge.OnPon(eventSeat, actor, called, unused, handTiles);
}

void CSeatCommand::OnChi(SeatIndex eventSeat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) {
  if (!actor) return;
  TakeCallTiles(handTiles);
  judge.OnChi(eventSeat, actor, called, unused, handTiles);
}

void CSeatCommand::OnAnkan(SeatIndex eventSeat, uint8_t actor, int32_t unused, const TileId* tiles) {
  if (!actor) return;
  // A concealed kan keeps ts_snm as it was, but ends the special shapes and takes all four tiles
  // out of the hand.
  ts_spr = ts_skk = kUnknownShanten;
  RemoveHandTiles(tiles, 4);
  judge.OnAnkan(eventSeat, actor, unused, tiles);
}

void CSeatCommand::OnKakan(SeatIndex eventSeat, uint8_t actor, int32_t unused, TileId added) {
  if (!actor) return;
  // An added kan removes only the added tile and keeps every shanten value.
  RemoveHandTile(added);
  judge.OnKakan(eventSeat, actor, unused, added);
}

void CSeatCommand::OnMinkan(SeatIndex eventSeat, uint8_t actor, TileId called, int32_t unused,
                            const TileId* handTiles) {
  if (!actor) return;
  ts_spr = ts_skk = kUnknownShanten;
  // Three hand tiles go; the fourth was called from another seat.
  RemoveHandTiles(handTiles, 3);
  judge.OnMinkan(eventSeat, actor, called, unused, handTiles);
}

}  // namespace rules
