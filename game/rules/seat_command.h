// The object through which one seat is played: its concealed tiles in the
// order they arrived, its command judge, shanten values, furiten flags, the
// commands it may take and the result of its last evaluated win.
//
// The table calls it after the seat's river, statistics and hand; it keeps
// its own tile list and forwards to its judge the hand start, its own deal,
// draws and calls, and every seat's discard.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/command_judge.h"
#include "game/rules/hand_result.h"
#include "game/rules/kind_set.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;
class CSeatHand;

class CSeatCommand : public CTableListener {
 public:
  static constexpr int32_t kUnknownShanten = 127;

  CCommandJudge judge;
  int32_t ts_snm = kUnknownShanten;  // normal-hand shanten
  int32_t ts_spr = kUnknownShanten;  // seven-pairs shanten
  int32_t ts_skk = kUnknownShanten;  // thirteen-orphans shanten
  CHandResult ts_fix;                // result of the seat's last evaluated win
  uint32_t ts_tsm = 0;
  uint32_t ts_dsm = 0;
  int32_t ts_tcn = 0;   // own draws in this hand
  uint32_t ts_cbt = 0;  // CommandFlags: what the seat may do now
  uint8_t ts_nfl = 0;   // furiten: a winning kind is among the seat's discards or was passed in riichi
  uint8_t ts_nfs = 0;   // temporary furiten: a winning tile passed since the seat's last discard
  KindSet ts_noc;       // discards forbidden right after a call
  KindSet ts_cnc;       // discards that keep the hand tenpai for a riichi
  TileVector ts_pai;    // concealed tiles in the order they arrived
  std::array<uint8_t, KIND_COUNT> ts_ppr{};  // per-kind marks, cleared when the kind's last tile leaves
  SeatIndex seat = 0;
  CTable* table = nullptr;
  CSeatHand* hand = nullptr;

  CSeatCommand(CTable* owningTable, CSeatHand* seatHand, SeatIndex owner);
  // The judge points back at this object.
  CSeatCommand(const CSeatCommand&) = delete;
  CSeatCommand& operator=(const CSeatCommand&) = delete;

  // Removes the first tile equal to `tile`, keeping the order of the rest;
  // the kind's mark is cleared when the judge held at most one of the kind.
  // A tile that is not held changes nothing.
  void RemoveHandTile(TileId tile);

  void OnGameStart() override;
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
  void ResetShanten();
  void RemoveHandTiles(const TileId* tiles, int count);
  void TakeCallTiles(const TileId* handTiles);
};

}  // namespace rules
