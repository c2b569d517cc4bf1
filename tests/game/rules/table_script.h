// Test helper: a table that plays every seat itself (view seat -1), with a
// command object per seat and no wall, its game and first hand started, and
// plays pushed through the table's broadcasters with the tiles written as in
// "123m 55z". Each seat's held tiles are tracked, so that discards and calls
// name tiles the seat really holds.
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "game/rules/table.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules::testing {

class TableScript {
 public:
  CTable table;

  // Seat 0 deals first, so it is the dealer and gets 14 tiles.
  explicit TableScript(const std::array<int32_t, SEAT_COUNT>& seatOrder = {0, 1, 2, 3}) {
    table.viewSeat = CTable::kNoViewSeat;
    table.CreateAllSeatCommands();
    table.GameStart();
    table.referee.gp_oyj = seatOrder;
    table.HandStart();
  }

  void Deal(SeatIndex seat, const std::string& text) {
    held_[seat] = tiles_.Take(WithoutSpaces(text));
    table.Deal(seat, held_[seat]);
  }
  void DealAll(const std::array<std::string, SEAT_COUNT>& texts) {
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) Deal(seat, texts[seat]);
  }

  // A fresh tile of the kind, drawn by the seat.
  TileId Draw(SeatIndex seat, const std::string& text) {
    const TileId tile = tiles_.One(WithoutSpaces(text));
    held_[seat].push_back(tile);
    table.Draw(seat, tile);
    return tile;
  }
  TileId Discard(SeatIndex seat, const std::string& text) {
    const TileId tile = Held(seat, text).at(0);
    table.Discard(seat, 0, tile);
    return tile;
  }
  // Draws a tile and throws it at once.
  TileId DrawDiscard(SeatIndex seat, const std::string& text) {
    Draw(seat, text);
    return Discard(seat, text);
  }
  void Reach(SeatIndex seat) { table.Reach(seat); }

  void Pon(SeatIndex seat, TileId called, const std::string& handText) {
    const TileVector hand = Held(seat, handText);
    table.Pon(seat, called, 0, hand.data());
  }
  void Chi(SeatIndex seat, TileId called, const std::string& handText) {
    const TileVector hand = Held(seat, handText);
    table.Chi(seat, called, 0, hand.data());
  }
  void Minkan(SeatIndex seat, TileId called, const std::string& handText) {
    const TileVector hand = Held(seat, handText);
    table.Minkan(seat, called, 0, hand.data());
  }
  void Ankan(SeatIndex seat, const std::string& handText) {
    const TileVector hand = Held(seat, handText);
    table.Ankan(seat, 0, hand.data());
  }
  void Kakan(SeatIndex seat, const std::string& text) { table.Kakan(seat, 0, Held(seat, text).at(0)); }

 private:
  static std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }

  // Takes tiles of the written kinds out of what the seat holds.
  TileVector Held(SeatIndex seat, const std::string& text) {
    TileVector taken;
    TileVector& held = held_[seat];
    for (TileId wanted : TileAllocator().Take(WithoutSpaces(text))) {
      // "0" asks for the red five itself, any other digit for any copy.
      TileId tile = NO_TILE;
      if (IsRedFive(wanted)) {
        const auto red = std::find(held.begin(), held.end(), wanted);
        if (red != held.end()) {
          held.erase(red);
          tile = wanted;
        }
      } else {
        tile = RemoveFirstOfKind(KindOf(wanted), held);
      }
      if (tile == NO_TILE) throw std::invalid_argument("seat does not hold " + text);
      taken.push_back(tile);
    }
    return taken;
  }

  TileAllocator tiles_;
  std::array<TileVector, SEAT_COUNT> held_;
};

// Seat 0 declares riichi after seat 1 called its first discard; seat 1
// holds tiles to call the riichi tile (5s) every way, four 9p for a
// concealed kan and its pon of 7z to add to. Answers the riichi tile.
inline TileId PlayToRiichi(TableScript& s) {
  s.DealAll({"123m456m789m 1z 23p 5s 7z", "46s 55s 5s 77z 9999p 1z 2z", "123s789s 1234p 678p",
             "123456789m 3456z"});
  s.Pon(1, s.Discard(0, "7z"), "77z");
  s.Discard(1, "1z");
  s.DrawDiscard(2, "6z");
  s.DrawDiscard(3, "6z");
  s.Draw(0, "8s");
  s.Reach(0);
  return s.Discard(0, "5s");
}

}  // namespace rules::testing
