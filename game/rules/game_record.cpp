/*
 * Stores every appended entry and queues its index on the seats it concerns, and keeps the index
 * pending until Replay delivers it. Replay takes the smallest deliverable index that heads any
 * seat queue. The caller then passes that index to Step, which pops it from the queues it heads.
 * Pending type-7 entries are also kept in their own set until stepped, and they hold back later
 * type-4 entries.
 */
#include "game/rules/game_record.h"

#include <algorithm>

namespace rules {

CGameRecord GlobalGameRecord;

namespace {

bool IsSeat(int32_t seat) { return seat >= 0 && seat < 4; }

}  // namespace

void CGameRecord::Reset() {
  entries_.clear();
  for (auto& queue : queues_) queue.clear();
  pending_.clear();
  pendingBarriers_.clear();
}

// Seats outside 0-3 are dropped, so an entry whose seat is out of range joins no queue.
void CGameRecord::Enqueue(int seat, int index) {
  if (IsSeat(seat)) queues_[seat].push_back(index);
}

int CGameRecord::Append(const GameRecordEntry& entry) {
  const int index = static_cast<int>(entries_.size());
  entries_.push_back(entry);
  pending_.insert(index);
  const int32_t type = entry[0];
  switch (type) {
    case 1: case 4: case 6: case 10: case 11: case 12:
      Enqueue(entry[1], index);
      break;
    case 2: case 3:
      Enqueue(actingSeat_, index);
      break;
    case kBarrierType:
      Enqueue(entry[1], index);
      pendingBarriers_.insert(index);
      break;
    case 13: case 14: case 15:
      Enqueue(entry[1], index);
      // Queued once when both seats are the same, or stepping it would leave
      // a copy that holds the queue for ever.
      if (entry[2] != entry[1]) Enqueue(entry[2], index);
      break;
    default:
      // Types outside 1-19 are stored and pending but queued nowhere; Replay only looks at queue
      // heads, so it never delivers them.
      if (type >= 1 && type <= 19)
        for (int seat = 0; seat < 4; ++seat) Enqueue(seat, index);
      break;
  }
  return index;
}

void CGameRecord::Step(int index) {
  if (index == kStepNothing) return;
  if (index == kStepReset) {
    Reset();
    return;
  }
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (entries_[index][0] == kBarrierType) pendingBarriers_.erase(index);
  for (auto& queue : queues_)
    if (!queue.empty() && queue.front() == index) queue.pop_front();
}

bool CGameRecord::IsDeliverable(int index) const {
  if (!pending_.contains(index)) return false;
  for (const auto& queue : queues_) {
    // An entry waits while some seat's head is earlier and that seat's queue lacks it. For
    // example, with seat 2 at [4], index 5 from another seat is held until 4 is stepped.
    if (queue.empty() || queue.front() >= index) continue;
    if (std::find(queue.begin(), queue.end(), index) == queue.end()) return false;
  }
  return entries_[index][0] != kWaitingType || pendingBarriers_.empty() || *pendingBarriers_.begin() > index;
}

bool CGameRecord::StepsOverLongRun(int index) const {
  const GameRecordEntry& entry = entries_[index];
  if (entry[0] != kRunType || !IsSeat(entry[1])) return false;
  const std::deque<int>& queue = queues_[entry[1]];
  if (static_cast<int>(queue.size()) <= kRunThreshold) return false;
  size_t run = 0;
  while (run < queue.size() && entries_[queue[run]][0] == kRunType) ++run;
  return static_cast<int>(run) > kRunThreshold && run < queue.size();
}

int CGameRecord::Replay(GameRecordEntry& entry) {
  for (;;) {
    int chosen = -1;
    for (int seat = 0; seat < 4; ++seat) {
      const int candidate = CurrentIndex(seat);
      if (candidate >= 0 && (chosen < 0 || candidate < chosen) && IsDeliverable(candidate)) chosen = candidate;
    }
    if (chosen < 0) return -1;
    // Erased here because the entry still heads its queues until Step, and it would otherwise be
    // delivered again.
    pending_.erase(chosen);
    entry = entries_[chosen];
    if (!StepsOverLongRun(chosen)) return chosen;
    Step(chosen);
  }
}

}  // namespace rules
