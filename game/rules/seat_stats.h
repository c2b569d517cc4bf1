// One seat's working values of a game (score, turn count, rank, streaks,
// experience and level) and the 110 counters of its statistics record.
// Counters move only while the table plays every seat itself (a negative
// view seat); the working values move on every table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/statistics_record.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;
class CSeatCommand;

class CSeatStats : public CTableListener {
 public:
  static constexpr int32_t kStartingScore = 250;  // units of 100 points

  int32_t up_h0 = 0, up_h1 = 0, up_h2 = 0, up_h3 = 0;
  int32_t up_ssc = 0;  // score at the start of the hand
  int32_t up_hsc = 0;  // score, units of 100 points
  int32_t up_dsc = 0;  // point change of the current hand (written by the referee)
  int32_t up_uid = 0;
  std::string up_unm, up_area, up_prof;
  int32_t up_lvl = 1;
  int32_t up_exp = 0;
  int32_t up_mdl = 0, up_blt = 0;
  int32_t up_hata = 0;
  int32_t up_nlvl = 0, up_nexp = 0, up_aexp = 0, up_bexp = 0;
  int32_t up_rnk = 0, up_brnk = 0;
  int32_t up_dcnt = 0;
  int32_t up_rtt = 15;
  int32_t up_sys = 0;
  int32_t up_wseq = 0, up_lseq = 0, up_mwseq = 0, up_mlseq = 0;
  int32_t up_wsq2 = 0, up_lsq2 = 0, up_mwsq2 = 0, up_mlsq2 = 0;
  int32_t up_mflg = 0;
  int32_t up_jun = 0;  // turn count of the hand
  std::array<int32_t, SEAT_COUNT> up_i2r = {0, 1, 2, 3};  // relative position of each seat
  std::array<int32_t, SEAT_COUNT> up_r2i = {0, 1, 2, 3};  // seat at each relative position
  int32_t up_oyj = 0;  // this seat's index in the seat order
  int32_t up_boyj = 0;
  int32_t up_nxt = 0, up_toi = 0, up_prv = 0;
  StatisticsRecord record{};
  SeatIndex seat = 0;
  CTable* table = nullptr;

  CSeatStats(SeatIndex owner, CTable* owningTable) : seat(owner), table(owningTable) {}

  void OnGameStart() override;
  void OnHandCounted() override;
  void OnWin(const std::vector<SeatIndex>& winners, uint8_t nagashi) override;
  void OnGameEnd() override;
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

  // Adds to the counter at `index` of the record, saturating at the int
  // range; an index outside the named counters changes nothing.
  void Count(int index, int64_t amount = 1);

 private:
  // Counters move only while the table plays every seat itself.
  bool Live() const;
  // The set chosen by the number of round winds: 0 east only, else 1.
  int CounterSet() const;
  // A declared riichi's deposit leaves the score at the first draw or call
  // after it, in the same broadcast in which the referee counts it.
  void TakeRiichiDeposit();
  // Books the seat's own call: pon and chi are turns, a kan counts as one.
  void CountOwnCall(uint8_t actor, bool kan);
  void BookWin(const CSeatCommand& command, bool selfDraw);
  // A red five, or the dora of a revealed indicator (in riichi also of a
  // revealed ura indicator).
  bool IsDoraWinningTile(TileId tile) const;
  void BookGameEnd();
};

}  // namespace rules
