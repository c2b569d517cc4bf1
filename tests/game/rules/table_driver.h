// Plays hands and whole games through a table's broadcasters, for tests and
// benchmarks. The driver shuffles and deals the wall, draws live and kan
// replacement tiles in wall order and sends every discard, call, riichi, win
// and exhaustive draw as the table's events. What a seat may do comes from
// its command object's flags (`ts_cbt`, written by its judge); the driver
// only chooses among the offered options, through a pluggable discard policy
// and call rates, and between hands moves the dealer, honba and round on as
// the table's caller must.
//
// Every random choice (wall, dice, discards, calls) draws from the
// application's generator, which the driver reseeds for each hand from its
// own seed, so one seed always plays the same game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/rules/runtime_random.h"
#include "game/rules/table.h"
#include "game/rules/wall.h"

namespace rules::testing {

// The tile a seat throws, one of its concealed tiles `ts_pai`. Called only
// while the seat is not in riichi (a riichi seat throws what it drew).
using DiscardPolicy = std::function<TileId(const CTable&, SeatIndex)>;

// The default policy: a tile whose removal leaves the hand's shanten lowest,
// picked at random among equals, avoiding the kinds forbidden right after a
// call (`ts_noc`) while another tile is allowed.
TileId LowestShantenDiscard(const CTable& table, SeatIndex seat);

// How often an offered option is taken, in percent. A declined win leaves
// the seat in furiten, as the rules say.
struct OptionRates {
  int tsumo = 100;
  int ron = 100;
  int pon = 30;
  int chi = 20;
  int kan = 60;
  int riichi = 100;
};

enum class HandEnd { kTsumo, kRon, kExhaustiveDraw, kNagashi };

struct HandOutcome {
  HandEnd end = HandEnd::kExhaustiveDraw;
  std::vector<SeatIndex> winners;  // in the order the win was broadcast
  bool dealerKeeps = false;        // the referee's verdict, read before settling
};

// An error of the engine found while driving it: an option offered that no
// tile of the hand can take, a policy's tile that is not in the hand.
class DriverError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class CTableDriver {
 public:
  // Arranges the wall before the deal: gets the fresh shuffled wall and the
  // wall break; may overwrite `tiles` (CWall's set-ups, or directly).
  using WallSetup = std::function<void(CWall&, const CWallPosition& wallBreak)>;
  // Called after every event of a hand the driver broadcasts (after the
  // whole deal, not between the seats' deals).
  using Observer = std::function<void(const CTable&)>;

  // The table plays every seat itself: view seat -1 and a command object
  // for each seat.
  CTableDriver(CTable& table, uint32_t seed);

  void SetDiscardPolicy(DiscardPolicy policy) { discardPolicy_ = std::move(policy); }
  void SetOptionRates(const OptionRates& rates) { rates_ = rates; }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  // A whole game: GameStart with the seat order (the seat at dealer
  // position 0-3), then hands until GameOver, then EndGame.
  void StartGame(const std::array<SeatIndex, SEAT_COUNT>& seatOrder = {0, 1, 2, 3});
  // StartHand, PlayToEnd and Settle.
  HandOutcome PlayHand();
  // The last hand is done or a seat has busted.
  bool GameOver() const { return gameOver_; }
  // Final ranks (seat order breaks ties) and GameEnd.
  void EndGame();

  // The steps of one hand; a scripted test calls them itself.
  // HandStart, a fresh wall from this hand's seed, the dice and wall break,
  // `setup`, then the deal, dealer first.
  void StartHand(const WallSetup& setup = {});
  // Plays from the dealer's first turn until a win or the wall runs out.
  HandOutcome PlayToEnd();
  // The next live tile, or the next replacement tile after a kan.
  TileId Draw(SeatIndex seat);
  void Discard(SeatIndex seat, TileId tile);
  // Reach, then the discard of `tile`.
  void Riichi(SeatIndex seat, TileId tile);
  // Calls on the last discard with the first tiles of the needed kinds in
  // the caller's hand; a chi names the lowest kind of its sequence.
  void Pon(SeatIndex seat);
  void Chi(SeatIndex seat, TileKind sequenceLow);
  void Minkan(SeatIndex seat);
  void Ankan(SeatIndex seat, TileKind kind);
  void Kakan(SeatIndex seat, TileKind kind);
  // A ron when a discard is pending, else a self-draw by the only winner.
  void Win(const std::vector<SeatIndex>& winners, bool nagashi = false);
  void ExhaustiveDraw();
  // HandCounted and HandSettled, then the caller's part: honba, dealer and
  // round move on, ranks are updated and the game's end is decided.
  HandOutcome Settle();

  // A win or an exhaustive draw has been broadcast (a ron adds the winning
  // tile to the winner's command object, so its tile list then holds one more).
  bool HandOver() const { return ended_; }
  int DrawsMade() const { return liveDraws_ + replacementDraws_; }

 private:
  // The seat after `seat` in the referee's seat order `gp_oyj`.
  SeatIndex NextSeat(SeatIndex seat) const;
  const TileVector& Tiles(SeatIndex seat) const;
  TileVector TakeTiles(SeatIndex seat, TileKind kind, int count) const;
  bool Chance(int percent) const;
  void Notify() const;
  TileId TakePendingDiscard(SeatIndex caller, const char* call);

  // One turn's choices; each returns true when it ended the hand.
  bool TakeSelfOptions(SeatIndex seat, bool& drewAgain);
  TileId ChooseDiscard(SeatIndex seat, bool drew, bool& riichi);
  bool TakeRon(SeatIndex discarder);
  // Returns the caller, or -1; `needsDraw` after an open kan.
  SeatIndex TakeCall(SeatIndex discarder, bool& needsDraw);
  std::vector<TileKind> ChiOptions(SeatIndex seat, TileKind called) const;
  void UpdateRanks();

  CTable& table_;
  CRuntimeRandom seeds_;
  DiscardPolicy discardPolicy_ = LowestShantenDiscard;
  OptionRates rates_;
  Observer observer_;
  int liveDraws_ = 0;
  int replacementDraws_ = 0;
  TileId pendingDiscard_ = NO_TILE;
  SeatIndex pendingDiscarder_ = -1;
  TileId lastDrawn_ = NO_TILE;
  HandOutcome ending_;
  bool ended_ = false;
  bool gameOver_ = false;
};

}  // namespace rules::testing
