/*
 * Implements how the table creates and deletes its wall and per-seat command objects, and its
 * event broadcasters. Each Create call destroys any existing object before making a new one. Each
 * broadcaster may first append the event to the log, then builds the receiver list from Receivers
 * and calls the matching handler on each part in turn, passing its actor flag. Most broadcasters
 * clear ComputerPlayerVisionText first, so that text starts empty for each new phase.
 */
#include "game/rules/table.h"

#include <algorithm>

#include "game/rules/computer_player_text.h"
#include "game/rules/seat_command.h"
#include "game/rules/wall.h"

namespace rules {

CTable::CTable() = default;

// Commands first (seat 0 first), then the wall; the members follow in
// reverse order of construction.
CTable::~CTable() {
  DeleteAllSeatCommands();
  DeleteWall();
}

CWall& CTable::CreateWall() {
  // The old wall is destroyed before the new one is built, so at most one wall exists at a time.
  wall.reset();
  wall = std::make_unique<CWall>(this);
  // The caller always gets a wall that has just been reset; CopyWall then overwrites its tile
  // lists.
  wall->Reset();
  return *wall;
}

void CTable::DeleteWall() { wall.reset(); }

CSeatCommand& CTable::CreateSeatCommand(SeatIndex seat) {
  // at() throws std::out_of_range for a seat outside 0-3, whereas MoveHandTile ignores such a
  // seat.
  std::unique_ptr<CSeatCommand>& slot = commands.at(seat);
  slot.reset();
  // The command is bound to this table, to the same seat's hand and to its seat index.
  slot = std::make_unique<CSeatCommand>(this, &hands[seat], seat);
  return *slot;
}

void CTable::CreateAllSeatCommands() {
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) CreateSeatCommand(seat);
}

void CTable::DeleteSeatCommand(SeatIndex seat) { commands.at(seat).reset(); }

void CTable::DeleteAllSeatCommands() {
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) DeleteSeatCommand(seat);
}

void CTable::MoveHandTile(SeatIndex seat, int from, int to) {
  // A seat outside 0-3, or a seat with no command object, leaves everything unchanged.
  if (!IsSeat(seat) || !commands[seat]) return;
  TileVector& tiles = commands[seat]->ts_pai;
  const int size = static_cast<int>(tiles.size());
  // Indices outside the tile list, or equal indices, do nothing.
  if (from < 0 || from >= size || to < 0 || to >= size || from == to) return;
  if (from < to) {
    // Moving right shifts the tiles between the two indices one place left; for A B C D E with
    // from 1 and to 3, the result is A C D B E.
    std::rotate(tiles.begin() + from, tiles.begin() + from + 1, tiles.begin() + to + 1);
  } else {
    // Moving left shifts the tiles between the two indices one place right; for A B C D E with
    // from 3 and to 1, the result is A D B C E.
    std::rotate(tiles.begin() + to, tiles.begin() + from, tiles.begin() + from + 1);
  }
}

CTable::ReceiverList CTable::Receivers(SeatIndex actorSeat, bool withReferee) {
  ReceiverList list;
  auto add = [&list](CTableListener* listener, bool actor) {
    // The list holds at most 3 + 4 * 4 = 19 entries, which is exactly what this function can add.
    list.items[list.count++] = Receiver{listener, static_cast<uint8_t>(actor ? 1 : 0)};
  };
  // A negative seat marks an event that belongs to no seat, so every part receives actor 1.
  const bool anySeat = actorSeat < 0;
  if (withReferee) add(&referee, true);
  add(&roundInfo, true);
  if (wall) add(wall.get(), true);
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const bool actor = anySeat || seat == actorSeat;
    add(&rivers[seat], actor);
    add(&stats[seat], actor);
    add(&hands[seat], actor);
    if (commands[seat]) add(commands[seat].get(), actor);
  }
  return list;
}

void CTable::Log(int32_t type, SeatIndex seat, int32_t tile, int32_t secondTile) {
  // Events are recorded only while viewSeat is -1, that is, while the table plays every seat.
  if (viewSeat == kNoViewSeat) events.push_back(GameEvent{type, seat, tile, secondTile});
}

void CTable::GameStart() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnGameStart(); });
}

void CTable::GameSetup() {
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnGameSetup(); });
}

void CTable::SeatsDecided() {
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnSeatsDecided(); });
}

// The referee is left out of a counted hand; its dealer-keeps flag is
// cleared again when the hand is settled.
void CTable::HandCounted() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnHandCounted(); }, false);
}

void CTable::HandSettled() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnHandSettled(); });
}

void CTable::ExhaustiveDraw() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnExhaustiveDraw(); });
}

void CTable::Win(const std::vector<SeatIndex>& winners, uint8_t nagashi) {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [&](CTableListener& l, uint8_t) { l.OnWin(winners, nagashi); });
}

void CTable::GameEnd() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnGameEnd(); });
}

void CTable::HandStart() {
  ComputerPlayerVisionText.clear();
  Broadcast(-1, [](CTableListener& l, uint8_t) { l.OnHandStart(); });
}

void CTable::DealCount(SeatIndex seat, int32_t count) {
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnDealCount(seat, actor, count); });
}

void CTable::Deal(SeatIndex seat, const TileVector& tiles) {
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnDeal(seat, actor, tiles); });
}

void CTable::Draw(SeatIndex seat, TileId tile) {
  // Log runs before Broadcast, so gp_irin is the referee's value from before this draw's handlers
  // run.
  Log(referee.gp_irin ? GAME_EVENT_KAN_DRAW : GAME_EVENT_DRAW, seat, tile, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnDraw(seat, actor, tile); });
}

void CTable::Discard(SeatIndex seat, int32_t unused, TileId tile) {
  Log(GAME_EVENT_DISCARD, seat, tile, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnDiscard(seat, actor, unused, tile); });
}

void CTable::Pon(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles) {
  Log(GAME_EVENT_PON, seat, handTiles[0], handTiles[1]);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnPon(seat, actor, called, unused, handTiles); });
}

void CTable::Chi(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles) {
  Log(GAME_EVENT_CHI, seat, handTiles[0], handTiles[1]);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnChi(seat, actor, called, unused, handTiles); });
}

void CTable::Ankan(SeatIndex seat, int32_t unused, const TileId* tiles) {
  // Only the low six bits of the first tile are logged.
  Log(GAME_EVENT_ANKAN, seat, tiles[0] & 63, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnAnkan(seat, actor, unused, tiles); });
}

void CTable::Kakan(SeatIndex seat, int32_t unused, TileId added) {
  Log(GAME_EVENT_KAKAN, seat, added & 63, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnKakan(seat, actor, unused, added); });
}

void CTable::Minkan(SeatIndex seat, TileId called, int32_t unused, const TileId* handTiles) {
  // A called kan is logged with no tiles.
  Log(GAME_EVENT_MINKAN, seat, NO_TILE, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnMinkan(seat, actor, called, unused, handTiles); });
}

void CTable::Reach(SeatIndex seat) {
  Log(GAME_EVENT_REACH, seat, NO_TILE, NO_TILE);
  Broadcast(seat, [&](CTableListener& l, uint8_t actor) { l.OnReach(seat, actor); });
}

}  // namespace rules
