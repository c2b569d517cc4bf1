// What one seat may do at each moment of play: win on its draw or on
// another seat's discard, call chi, pon or kan, declare nine terminals, and
// which discards are allowed after a call or for a riichi. It also keeps the
// seat's three shanten values and its winning kinds.
//
// Instead of analysing the whole hand after every event, the judge keeps the
// kind and block counts, the block residues and the block-algebra class and
// moves them by one tile per event; an exact shanten is computed only when a
// cheap lower bound says the hand may be tenpai. Verify() recomputes
// everything from the seat command's tiles and reports any drift.
//
// The judge lives inside its seat command, which forwards the events of its
// own seat and every seat's discard; the table never calls it directly. It
// writes the shanten values, the command flags, the furiten flags and the
// two discard sets into that seat command.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/rules/kind_set.h"
#include "game/rules/shanten.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CTable;
class CSeatHand;
class CSeatCommand;

// What a seat may do now; the chi options themselves are the low three accept
// bits of the discarded kind (bit 1 << CallOption).
enum CommandFlags : uint32_t {
  FLAG_CHI = 0x01,
  FLAG_PON = 0x02,
  FLAG_KAN = 0x04,
  FLAG_RON = 0x10,
  FLAG_TSUMO = 0x20,
  FLAG_NINE_TERMINALS = 0x40,
  FLAG_CANCEL = 0x80,  // the seat may decline what it is offered
};

class CCommandJudge : public CTableListener {
 public:
  static constexpr int kNoBlock = -1;
  static constexpr int kAllBlocks = 0x0F;

  // The members carry the keys under which the online game state fills them.
  uint8_t ti_md3 = 0;  // concealed hand size mod 3: 1 waits for a tile, 2 holds one too many
  int32_t ti_at = 0;   // filled from the game state; the judge does not read it
  int32_t ti_ad = 0;   // filled from the game state; the judge does not read it
  uint8_t ti_ap = 0;   // filled from the game state; the judge does not read it
  std::array<uint8_t, 4> ti_cm3{};  // tile count mod 3 of each block
  std::array<int32_t, 4> ti_ct{};   // per-block set cache of CalcShantenFromCache
  std::array<int32_t, 4> ti_cd{};   // per-block partial-block cache
  std::array<uint8_t, 4> ti_cp{};   // per-block pair-flag cache
  SuitCounts ti_lcs{};              // tiles per block
  KindCounts ti_sum{};              // tiles per kind in the concealed hand
  int32_t ti_m3s = 0;               // KVAlgebra class of the concealed hand
  std::array<int32_t, KIND_COUNT> ti_frn{};  // filled from the game state; the judge does not read it
  uint8_t ti_tgc = 0;               // blocks changed since the last full analysis, one bit each
  int32_t ti_svc = kNoBlock;        // block of the last tile gained
  int32_t ti_svp = NO_TILE;         // kind of the tile just drawn; NO_TILE after a call
  int32_t ti_svm = 0;               // class before the last tile was gained
  std::array<uint8_t, KIND_COUNT> ti_nkf{};  // AcceptBits by kind
  KindSet ti_crn;                   // winning kinds while tenpai
  KindSet ti_ark;                   // kinds that may be konged concealed during riichi
  CTable* table = nullptr;
  CSeatHand* hand = nullptr;
  CSeatCommand* command = nullptr;  // the owner, set by it right after construction

  CCommandJudge(CTable* owningTable, CSeatHand* seatHand) : table(owningTable), hand(seatHand) {}
  CCommandJudge(const CCommandJudge&) = delete;
  CCommandJudge& operator=(const CCommandJudge&) = delete;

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

  // Rebuilds every count, class and accept bit from the seat command's tiles
  // and works out the shanten values, waits and flags of a fresh hand.
  void ResetFromHand(bool fourteen);
  // The exact normal shanten of the seat command's tiles (a tenpai whose
  // every winning kind is used up counts as 1), stored in the seat command.
  void UpdateSeatShanten();
  // Adds to the seat command's riichi-discard set the kinds whose discard
  // leaves the hand (holding its drawn tile) tenpai.
  void FillRiichiDiscards();
  // The normal shanten from the per-block cache, recomputing only the blocks
  // marked changed and the block of `kind`, with one more partial block and
  // a pair counted there; 127 when a recomputed block lost sets. Nothing in
  // the engine calls it (the cache is never filled); kept as the judge's
  // cached shanten query, and held to its rules by the tests.
  int CalcShantenFromCache(TileKind kind, int (&sets)[4], int (&partials)[4], uint8_t (&pairs)[4], int melds);

  // The incremental steps, public for the seat command and for tests.
  void AfterTileGained(TileId tile, bool draw, TileKind low);
  void AfterTileLost(TileId tile, bool discard);
  void AfterMinkan(TileId tile);

  // Recomputes the state from the seat command's tiles and returns a
  // description of every difference from the kept state; empty when none.
  // Between exact computations a shanten value above 0 may be a lower bound,
  // and a hand holding its drawn tile keeps the values of the hand before.
  std::string Verify() const;

 private:
  void ClearHandState();
  void CountIn(TileKind kind, int n);
  bool Holds(TileKind kind, int n) const { return IsPlayKind(kind) && ti_sum[kind] >= n; }
  void RebuildAcceptBits(int block);
  int MeldCount() const;
  bool HandIsCountable() const;
  int ExactNormalShanten() const;
  int ExactSevenPairs() const;
  int ExactOrphans(TileKind& missing) const;
  void RaiseFuritenIfDiscarded();
  void BuildRiichiKanKinds();
  bool KanAllowed() const;
  bool CanAddKan() const;
  SeatIndex SeatBefore() const;
  bool ChiLeavesOnlyForbiddenDiscards(TileKind kind) const;
  uint32_t DrawFlags(TileKind kind) const;
  uint32_t DiscardFlags(SeatIndex discarder, TileKind kind) const;
};

}  // namespace rules
