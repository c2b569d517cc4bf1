// What the whole hand has on show: live tiles left, the dora indicators
// revealed so far, the wall break and the kans declared.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"
#include "game/rules/wall_position.h"

namespace rules {

class CTable;

class CRoundInfo : public CTableListener {
 public:
  static constexpr int32_t kLiveTilesAtStart = 69;

  std::vector<int32_t> yp_flag;  // 136 counters, zeroed at hand start
  TileVector yp_dora;            // dora indicators revealed so far
  CWallPosition yp_pt;           // 52 tiles after the wall break
  CWallPosition yp_pw;           // the wall break: first tile of the live wall
  int32_t yp_crest = 0;          // live tiles left to draw
  int32_t yp_rin = 0;            // replacement draws made
  int32_t yp_ckan = 0;           // kans declared in the hand
  int32_t yp_lkan = -1;          // seat of the first kan, -1 none
  uint8_t yp_fkan = 0;           // kans were declared by more than one seat
  CTable* table = nullptr;

  explicit CRoundInfo(CTable* owner) : table(owner) {}

  // The wall break from the referee's dice. Seen from a view seat the break
  // is counted from that seat unless `force` asks for the dealer's side.
  void SetWallBreak(bool force);
  // The indicators revealed so far: the first and one per kan, at most the
  // wall's five. Without a wall they are read from yp_dora, and there is no
  // ura.
  TileVector RevealedDoraIndicators() const;
  TileVector RevealedUraIndicators() const;

  void OnHandStart() override;
  void OnDealCount(SeatIndex seat, uint8_t actor, int32_t count) override;
  void OnDeal(SeatIndex seat, uint8_t actor, const TileVector& tiles) override;
  void OnDraw(SeatIndex seat, uint8_t actor, TileId tile) override;
  void OnAnkan(SeatIndex seat, uint8_t actor, int32_t unused, const TileId* tiles) override;
  void OnKakan(SeatIndex seat, uint8_t actor, int32_t unused, TileId added) override;
  void OnMinkan(SeatIndex seat, uint8_t actor, TileId called, int32_t unused, const TileId* handTiles) override;

 private:
  TileVector FirstRevealed(const TileVector& indicators) const;
  void RevealKanIndicator();
  void CountKan(SeatIndex seat);
};

}  // namespace rules
