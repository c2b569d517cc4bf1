// The model of one mahjong table during one game: the referee, the round
// information, the wall, and per seat its river, statistics, hand and
// command object, plus the game log and the rule settings.
//
// Play is pushed in through the broadcasters; each hands its event, in a
// fixed order, to every part (a CTableListener) that updates its own state:
// the referee, the round information, the wall when there is one, then for
// seats 0-3 in turn that seat's river, statistics, hand and command object
// when it exists. Later parts read the state of earlier ones as already
// updated for the event. Used on the application thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/game_event.h"
#include "game/rules/referee.h"
#include "game/rules/river.h"
#include "game/rules/round_info.h"
#include "game/rules/seat_hand.h"
#include "game/rules/seat_stats.h"
#include "game/rules/table_listener.h"
#include "game/rules/tiles.h"

namespace rules {

class CWall;
class CSeatCommand;

class CTable {
 public:
  static constexpr SeatIndex kNoViewSeat = -1;

  // 0-3: the seat the table is known from; -1: the table plays every seat
  // itself, and only then is the game logged.
  int32_t viewSeat = 0;
  int32_t viewSeatCopy = 0;
  CReferee referee{this};
  CRoundInfo roundInfo{this};
  std::unique_ptr<CWall> wall;
  std::array<CRiver, SEAT_COUNT> rivers{CRiver(0, this), CRiver(1, this), CRiver(2, this), CRiver(3, this)};
  std::array<CSeatStats, SEAT_COUNT> stats{CSeatStats(0, this), CSeatStats(1, this), CSeatStats(2, this),
                                           CSeatStats(3, this)};
  std::array<CSeatHand, SEAT_COUNT> hands{CSeatHand(0, this), CSeatHand(1, this), CSeatHand(2, this),
                                          CSeatHand(3, this)};
  std::array<std::unique_ptr<CSeatCommand>, SEAT_COUNT> commands;
  std::string rp_ct;
  int32_t rp_ld = 5;    // seconds of the user's decision countdown
  int32_t rp_lt = 15;   // think-time allowance
  int32_t rp_ls = 5;    // seconds of the second decision countdown
  int32_t rp_ll = 15;   // seconds of the next-hand countdown
  int32_t rp_pl = 4;    // dealer turns in one round wind
  int32_t rp_py = 100;  // points places 2-4 need to continue an online game
  int32_t rp_bk = 1;    // round winds played: 1 east only
  int32_t rp_dm = 0;
  std::vector<GameEvent> events;

  CTable();
  ~CTable();
  // The parts point back at their table: a table is never copied by value
  // (a deep copy that rebases the back pointers is a separate operation).
  CTable(const CTable&) = delete;
  CTable& operator=(const CTable&) = delete;

  // Whether the table is seen from one seat (0-3) that readers may index.
  bool HasViewSeat() const { return IsSeat(viewSeat); }

  CWall& CreateWall();
  void DeleteWall();
  CSeatCommand& CreateSeatCommand(SeatIndex seat);
  void CreateAllSeatCommands();
  void DeleteSeatCommand(SeatIndex seat);
  void DeleteAllSeatCommands();
  // Moves the command object's concealed tile at index `from` to index `to`.
  void MoveHandTile(SeatIndex seat, int from, int to);

  void GameStart();
  void GameSetup();
  void SeatsDecided();
  void HandCounted();
  void HandSettled();
  void ExhaustiveDraw();
  void Win(const std::vector<SeatIndex>& winners, uint8_t nagashi);
  void GameEnd();
  void HandStart();
  void DealCount(SeatIndex seat, int32_t count);
  void Deal(SeatIndex seat, const TileVector& tiles);
  void Draw(SeatIndex seat, TileId tile);
  void Discard(SeatIndex seat, int32_t unused, TileId tile);
  void Pon(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles);
  void Chi(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles);
  void Ankan(SeatIndex seat, int32_t unused, const TileId* tiles);
  void Kakan(SeatIndex seat, int32_t unused, TileId added);
  void Minkan(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles);
  void Reach(SeatIndex seat);

  // One receiver of a broadcast and the actor flag it gets.
  struct Receiver {
    CTableListener* listener;
    uint8_t actor;
  };
  // At most the referee, the round information, the wall and four parts of
  // each seat; kept on the stack, as every event builds one.
  struct ReceiverList {
    std::array<Receiver, 3 + 4 * SEAT_COUNT> items;
    int count = 0;
    const Receiver* begin() const { return items.data(); }
    const Receiver* end() const { return items.data() + count; }
  };
  // The parts in broadcast order. For an event of `actorSeat` the referee,
  // round information and wall get actor 1 and the per-seat parts 1 only
  // for that seat; for an event without a seat (-1) every part gets 1.
  ReceiverList Receivers(SeatIndex actorSeat, bool withReferee = true);

 private:
  template <typename Event>
  void Broadcast(SeatIndex actorSeat, Event&& event, bool withReferee = true) {
    for (const Receiver& receiver : Receivers(actorSeat, withReferee)) event(*receiver.listener, receiver.actor);
  }
  void Log(int32_t type, SeatIndex seat, int32_t tile, int32_t secondTile);
};

}  // namespace rules
