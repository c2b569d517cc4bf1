#include "game/rules/river.h"

#include <gtest/gtest.h>

#include <array>

namespace rules {
namespace {

// Four rivers fed as the table feeds them: actor 1 only for the event's seat.
struct Rivers {
  std::array<CRiver, SEAT_COUNT> rivers{CRiver(0, nullptr), CRiver(1, nullptr), CRiver(2, nullptr),
                                        CRiver(3, nullptr)};
  Rivers() {
    for (auto& river : rivers) river.OnHandStart();
  }
  void Discard(SeatIndex seat, TileId tile) {
    for (auto& river : rivers) river.OnDiscard(seat, river.seat == seat, 0, tile);
  }
  void Pon(SeatIndex seat, TileId called) {
    for (auto& river : rivers) river.OnPon(seat, river.seat == seat, called, 0, nullptr);
  }
};

const TileId kEastTile = MakeTileId(0, 27);
const TileId kNineMan = MakeTileId(1, 8);
const TileId kFivePin = MakeTileId(2, 13);

TEST(RiverTest, CalledDiscardKeepsItsPlaceMarkedAndLeavesTheRiver) {
  Rivers table;
  table.Discard(1, kNineMan);
  table.Discard(1, kEastTile);
  table.Pon(2, kEastTile);
  const CRiver& river = table.rivers[1];
  EXPECT_EQ(river.kp_p1, (TileVector{kNineMan, kEastTile}));
  EXPECT_EQ(river.kp_f1, (std::vector<int32_t>{0, CRiver::kCalled}));
  EXPECT_EQ(river.kp_p2, (TileVector{kNineMan}));
  EXPECT_EQ(river.kp_f2.size(), 1u);
  EXPECT_EQ(river.kp_ngm, 0);
  EXPECT_EQ(table.rivers[2].kp_p1.size(), 0u);
}

// After a pon the caller discards without drawing; a call on that discard
// must take it from the caller's river, not from the seat that drew last.
TEST(RiverTest, CallAfterACallTakesFromTheLastDiscarder) {
  Rivers table;
  table.Discard(0, kEastTile);
  table.Pon(2, kEastTile);
  table.Discard(2, kFivePin);
  table.Pon(3, kFivePin);
  EXPECT_EQ(table.rivers[0].kp_p2.size(), 0u);
  EXPECT_TRUE(table.rivers[2].kp_p2.empty());
  EXPECT_EQ(table.rivers[2].kp_f1, (std::vector<int32_t>{CRiver::kCalled}));
  // A second call event with no new discard changes nothing more.
  table.Pon(1, kFivePin);
  EXPECT_EQ(table.rivers[2].kp_p1.size(), 1u);
}

TEST(RiverTest, NagashiNeedsOnlyTerminalsAndHonoursNoneCalled) {
  Rivers table;
  table.Discard(0, kEastTile);
  table.Discard(0, kNineMan);
  EXPECT_EQ(table.rivers[0].kp_ngm, 1);
  table.Discard(0, kFivePin);
  EXPECT_EQ(table.rivers[0].kp_ngm, 0);
  table.rivers[0].OnDeal(0, 1, {});
  EXPECT_EQ(table.rivers[0].kp_ngm, 1);
  EXPECT_TRUE(table.rivers[0].kp_p1.empty());
  // Another seat's deal leaves this river alone.
  table.Discard(0, kFivePin);
  table.rivers[0].OnDealCount(1, 0, 13);
  EXPECT_EQ(table.rivers[0].kp_p1.size(), 1u);
}

}  // namespace
}  // namespace rules
