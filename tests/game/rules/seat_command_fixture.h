// A table with one seat command (seat 0) whose events are played straight
// into the command object. The fixture writes what the seat's hand record
// would hold (melds, the concealed flag, the seat's own discards), so the
// command and its judge are tested on their own. Seat 3 sits before seat 0.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/rules/seat_command.h"
#include "game/rules/table.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules::testing {

// "5m" for characters 5, "1z" for east.
inline std::string Notation(TileKind kind) {
  const int suit = SuitOfKind(kind);
  if (suit < 0 || suit > 3) return "?";
  return std::to_string(NumberOfKind(kind) + 1) + "mpsz"[suit];
}

// Tiles written with spaces between the groups: "123m 55z".
inline std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

class SeatCommandFixture : public ::testing::Test {
 protected:
  static constexpr SeatIndex kSeat = 0;
  static constexpr SeatIndex kSeatBefore = 3;

  SeatCommandFixture() : command(table.CreateSeatCommand(kSeat)) {
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
      for (int relative = 0; relative < SEAT_COUNT; ++relative) {
        table.stats[seat].up_r2i[relative] = (seat + relative) % SEAT_COUNT;
        table.stats[seat].up_i2r[(seat + relative) % SEAT_COUNT] = relative;
      }
    }
    table.roundInfo.yp_crest = 50;
    table.roundInfo.yp_ckan = 0;
    table.referee.gp_ifst = 0;
    table.referee.roundWind = 27;  // east
    hand().tp_jkz = 28;            // south: seat 0 is not the dealer
  }

  CSeatHand& hand() { return table.hands[kSeat]; }
  CCommandJudge& judge() { return command.judge; }

  // Forgets the previous hand's tiles, melds, discards and riichi.
  void NewHand() {
    tiles = TileAllocator();
    hand().tp_furo.clear();
    hand().tp_mzn = 1;
    hand().tp_fln.Clear();
    hand().tp_rlv = 0;
    hand().tp_trc = 0;
  }
  // The concealed tiles of a new hand (after any melds it already has).
  void Deal(const std::string& concealed) {
    command.OnHandStart();
    command.OnDeal(kSeat, 1, tiles.Take(WithoutSpaces(concealed)));
  }
  // Declared melds for a hand dealt afterwards, as a loaded position has.
  void DeclarePon(const std::string& kind) {
    const TileVector t = tiles.Take(std::string(3, kind[0]) + kind[1]);
    hand().tp_furo.push_back(CMeld(t[0], t[1], t[2], FROM_OPPOSITE_SEAT));
    hand().tp_mzn = 0;
  }
  void DeclareChi(const std::string& sequence) {
    const TileVector t = tiles.Take(sequence);
    hand().tp_furo.push_back(CMeld(t[0], t[1], t[2], FROM_PREVIOUS_SEAT));
    hand().tp_mzn = 0;
  }

  // The first held tile of a kind written as "5m".
  TileId Held(const std::string& kind) {
    const TileKind k = KindOf(TileAllocator().One(kind));
    const auto found =
        std::find_if(command.ts_pai.begin(), command.ts_pai.end(), [k](TileId t) { return KindOf(t) == k; });
    if (found == command.ts_pai.end()) throw std::invalid_argument("not held: " + kind);
    return *found;
  }

  uint32_t Draw(const std::string& kind) {
    command.OnDraw(kSeat, 1, tiles.One(kind));
    return command.ts_cbt;
  }
  void Discard(const std::string& kind) {
    const TileId tile = Held(kind);
    hand().tp_fln.Set(KindOf(tile));  // the hand record runs first
    command.OnDiscard(kSeat, 1, 0, tile);
  }
  void DrawAndDiscard(const std::string& drawn, const std::string& discarded) {
    Draw(drawn);
    Discard(discarded);
  }
  uint32_t OtherDiscard(SeatIndex seat, const std::string& kind) {
    command.OnDiscard(seat, 0, 0, tiles.One(kind));
    return command.ts_cbt;
  }

  void Pon(const std::string& kind, SeatIndex from) {
    const TileId called = tiles.One(kind);
    const TileId pair[2] = {Held(kind), NextHeld(kind, 1)};
    hand().tp_furo.push_back(CMeld(called, pair[0], pair[1], (from - kSeat + SEAT_COUNT) % SEAT_COUNT));
    hand().tp_mzn = 0;
    command.OnPon(kSeat, 1, called, 0, pair);
  }
  void Chi(const std::string& calledKind, const std::string& first, const std::string& second) {
    const TileId called = tiles.One(calledKind);
    const TileId pair[2] = {Held(first), Held(second)};
    hand().tp_furo.push_back(CMeld(called, pair[0], pair[1], FROM_PREVIOUS_SEAT));
    hand().tp_mzn = 0;
    command.OnChi(kSeat, 1, called, 0, pair);
  }
  void Ankan(const std::string& kind) {
    const TileId four[4] = {Held(kind), NextHeld(kind, 1), NextHeld(kind, 2), NextHeld(kind, 3)};
    hand().tp_furo.push_back(CMeld(four[0], four[1], four[2], four[3], FROM_OWN_HAND));
    command.OnAnkan(kSeat, 1, 0, four);
  }
  void Kakan(const std::string& kind) {
    const TileId added = Held(kind);
    for (CMeld& meld : hand().tp_furo) {
      if (meld.typ == KOUTSU && meld.min == KindOf(added)) meld.UpgradeToKan(added);
    }
    command.OnKakan(kSeat, 1, 0, added);
  }
  void Minkan(const std::string& kind, SeatIndex from) {
    const TileId called = tiles.One(kind);
    const TileId three[3] = {Held(kind), NextHeld(kind, 1), NextHeld(kind, 2)};
    hand().tp_furo.push_back(CMeld(called, three[0], three[1], three[2], (from - kSeat + SEAT_COUNT) % SEAT_COUNT));
    hand().tp_mzn = 0;
    command.OnMinkan(kSeat, 1, called, 0, three);
  }

  std::string Verify() const { return command.judge.Verify(); }

  CTable table;
  CSeatCommand& command;
  TileAllocator tiles;

 private:
  TileId NextHeld(const std::string& kind, int skip) {
    const TileKind k = KindOf(Held(kind));
    for (TileId t : command.ts_pai) {
      if (KindOf(t) == k && skip-- == 0) return t;
    }
    throw std::invalid_argument("not held often enough: " + kind);
  }
};

}  // namespace rules::testing
