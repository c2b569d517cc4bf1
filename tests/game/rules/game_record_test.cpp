#include "game/rules/game_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace rules {
namespace {

GameRecordEntry Entry(int32_t type, int32_t seat = 0, int32_t secondSeat = 0) {
  GameRecordEntry entry{};
  entry[0] = type;
  entry[1] = seat;
  entry[2] = secondSeat;
  entry[13] = 1000 + type;  // shows the whole entry is copied out
  return entry;
}

// The queue heads of the four seats.
std::vector<int> Heads(const CGameRecord& record) {
  return {record.CurrentIndex(0), record.CurrentIndex(1), record.CurrentIndex(2), record.CurrentIndex(3)};
}

// Replays and steps until nothing is left; answers the indices in order.
std::vector<int> ReplayAll(CGameRecord& record) {
  std::vector<int> order;
  GameRecordEntry entry{};
  for (int index; (index = record.Replay(entry)) >= 0;) {
    order.push_back(index);
    record.Step(index);
  }
  return order;
}

TEST(GameRecordTest, EntriesGoToTheQueuesOfTheirSeats) {
  struct Case {
    GameRecordEntry entry;
    std::vector<int> heads;
  };
  const Case cases[] = {
      {Entry(1, 2), {-1, -1, 0, -1}},  {Entry(4, 3), {-1, -1, -1, 0}},  {Entry(7, 1), {-1, 0, -1, -1}},
      {Entry(12, 0), {0, -1, -1, -1}}, {Entry(2, 3), {0, -1, -1, -1}},  // the acting seat, 0
      {Entry(13, 1, 3), {-1, 0, -1, 0}}, {Entry(5), {0, 0, 0, 0}},     {Entry(19), {0, 0, 0, 0}},
      {Entry(0), {-1, -1, -1, -1}},    {Entry(20), {-1, -1, -1, -1}}, {Entry(1, 7), {-1, -1, -1, -1}},
      {Entry(14, -1, 9), {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    CGameRecord record;
    EXPECT_EQ(record.Append(c.entry), 0);
    EXPECT_EQ(Heads(record), c.heads) << c.entry[0];
  }
}

TEST(GameRecordTest, AReplayedEntryHoldsLaterEntriesOfOtherSeatsUntilStepped) {
  CGameRecord record;
  record.Append(Entry(1, 2));
  record.Append(Entry(6, 0));
  GameRecordEntry entry{};
  EXPECT_EQ(record.Replay(entry), 0);
  EXPECT_EQ(entry, Entry(1, 2));
  // Seat 2's head (0) is below 1 and its queue does not hold 1.
  EXPECT_EQ(record.Replay(entry), -1);
  record.Step(0);
  EXPECT_EQ(Heads(record), (std::vector<int>{1, -1, -1, -1}));
  EXPECT_EQ(record.Replay(entry), 1);
  EXPECT_EQ(entry, Entry(6, 0));
  record.Step(1);
  EXPECT_EQ(Heads(record), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(record.Replay(entry), -1);
}

TEST(GameRecordTest, AnEntryTheHoldingSeatAlsoHoldsGoesAhead) {
  CGameRecord record;
  record.Append(Entry(1, 2));
  record.Append(Entry(5));  // every seat
  record.Append(Entry(6, 0));
  GameRecordEntry entry{};
  EXPECT_EQ(record.Replay(entry), 0);
  EXPECT_EQ(record.Replay(entry), 1);
  EXPECT_EQ(record.Replay(entry), -1);  // seat 0's head is 1, which is not stepped
  record.Step(0);
  record.Step(1);
  EXPECT_EQ(record.Replay(entry), 2);
}

TEST(GameRecordTest, Type4WaitsForEarlierPendingType7) {
  // A type 7 naming no seat sits in no queue but stays pending until stepped.
  CGameRecord record;
  record.Append(Entry(7, 9));
  record.Append(Entry(4, 2));
  GameRecordEntry entry{};
  EXPECT_EQ(record.Replay(entry), -1);
  record.Step(0);
  EXPECT_EQ(record.Replay(entry), 1);
  // A later type 7 does not hold an earlier type 4.
  CGameRecord later;
  later.Append(Entry(4, 2));
  later.Append(Entry(7, 1));
  EXPECT_EQ(ReplayAll(later), (std::vector<int>{0, 1}));
}

TEST(GameRecordTest, LongRunsOfType1AreSteppedOver) {
  struct Case {
    int run;
    bool followed;
    std::vector<int> order;
  };
  const Case cases[] = {
      // Ten type-1 entries and one more: the first two are stepped over until
      // the run is down to the threshold of eight.
      {10, true, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {9, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {8, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      // A run that fills the whole queue is replayed.
      {10, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    CGameRecord record;
    for (int i = 0; i < c.run; ++i) record.Append(Entry(1, 3));
    if (c.followed) record.Append(Entry(6, 3));
    EXPECT_EQ(ReplayAll(record), c.order) << c.run;
  }
}

TEST(GameRecordTest, StepArgumentsAndResets) {
  CGameRecord record;
  record.Append(Entry(5));
  record.Step(CGameRecord::kStepNothing);
  record.Step(99);  // no such entry
  EXPECT_EQ(Heads(record), (std::vector<int>{0, 0, 0, 0}));
  record.Step(CGameRecord::kStepReset);
  EXPECT_EQ(Heads(record), (std::vector<int>{-1, -1, -1, -1}));
  GameRecordEntry entry{};
  EXPECT_EQ(record.Replay(entry), -1);
  EXPECT_EQ(record.Append(Entry(1, 1)), 0);  // indices start again
  // An entry naming one seat twice is queued once and does not hold the queue.
  record.Append(Entry(15, 2, 2));
  record.Append(Entry(6, 2));
  EXPECT_EQ(ReplayAll(record), (std::vector<int>{0, 1, 2}));
  GlobalGameRecord.Reset();
  EXPECT_EQ(GlobalGameRecord.Replay(entry), -1);
}

}  // namespace
}  // namespace rules
