// The game record: orders the entries of a networked game per seat so that
// each seat replays them in a consistent order. Every entry is kept; four
// per-seat queues hold the indices of the entries a seat takes part in. A
// replayed entry stays at the head of its seats' queues, holding them, until
// it is stepped past.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <set>

namespace rules {

inline constexpr int GAME_RECORD_ENTRY_INTS = 14;
using GameRecordEntry = std::array<int32_t, GAME_RECORD_ENTRY_INTS>;

class CGameRecord {
 public:
  // Step arguments besides an entry index.
  static constexpr int kStepNothing = -1;
  static constexpr int kStepReset = -2;

  CGameRecord() { Reset(); }

  void Reset();
  // Stores the entry and queues its index for the seats it concerns: entry[0]
  // is its type, entry[1] its seat and entry[2] a second seat. Returns the index.
  int Append(const GameRecordEntry& entry);
  // Marks a replayed entry as done: the seats whose current entry it is move
  // on to their next one. kStepNothing does nothing, kStepReset resets.
  void Step(int index);
  // Delivers the next entry in replay order into `entry` and returns its
  // index, or -1 when nothing can be delivered.
  int Replay(GameRecordEntry& entry);

  // The current entry index of a seat (the head of its queue), -1 when its
  // queue is empty.
  int CurrentIndex(int seat) const { return queues_[seat].empty() ? -1 : queues_[seat].front(); }

 private:
  // A type-4 entry is not replayed while an earlier type-7 entry is pending.
  static constexpr int32_t kWaitingType = 4;
  static constexpr int32_t kBarrierType = 7;
  // Long runs of type-1 entries in one seat's queue are stepped over.
  static constexpr int32_t kRunType = 1;

  void Enqueue(int seat, int index);
  bool IsDeliverable(int index) const;
  bool StepsOverLongRun(int index) const;

  static constexpr int kRunThreshold = 8;  // longest run of type-1 entries that is replayed
  std::deque<GameRecordEntry> entries_;
  std::array<std::deque<int>, 4> queues_;
  std::set<int> pending_;
  std::set<int> pendingBarriers_;
  // The seat of type-2 and type-3 entries. Nothing sets it; it stays 0 as in
  // a zero-initialised program-wide record.
  int actingSeat_ = 0;
};

// The program-wide record, made at program start and destroyed at exit.
extern CGameRecord GlobalGameRecord;

}  // namespace rules
