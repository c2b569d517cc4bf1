// The object through which one seat is played: its concealed tiles in the
// order they arrived, its shanten values, furiten flags, the commands it may
// take and the result of its last evaluated win.
//
// (First cut: members and construction only; the command judge and the
// handlers follow.)
#pragma once

#include <array>
#include <cstdint>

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

  int32_t ts_snm = kUnknownShanten;  // normal-hand shanten
  int32_t ts_spr = kUnknownShanten;  // seven-pairs shanten
  int32_t ts_skk = kUnknownShanten;  // thirteen-orphans shanten
  CHandResult ts_fix;                // result of the seat's last evaluated win
  uint32_t ts_tsm = 0;
  uint32_t ts_dsm = 0;
  int32_t ts_tcn = 0;   // own draws in this hand
  uint32_t ts_cbt = 0;  // commands the seat may take
  uint8_t ts_nfl = 0;   // riichi furiten
  uint8_t ts_nfs = 0;   // temporary furiten
  KindSet ts_noc;
  KindSet ts_cnc;       // discards that keep the hand tenpai for a riichi
  TileVector ts_pai;    // concealed tiles in the order they arrived
  std::array<uint8_t, KIND_COUNT> ts_ppr{};
  SeatIndex seat = 0;
  CTable* table = nullptr;
  CSeatHand* hand = nullptr;

  CSeatCommand(CTable* owningTable, CSeatHand* seatHand, SeatIndex owner)
      : seat(owner), table(owningTable), hand(seatHand) {}
};

}  // namespace rules
