/*
 * Holds sprite records in slots, reusing freed ones, while order_ keeps slot indices sorted by
 * SpriteRecordLess. FindOrInsert first tries the slot recorded for the same call number, so a
 * frame adding its sprites in the previous order skips the binary search. On a miss, Search finds
 * or inserts the record and the slot is recorded.
 */
#include "game/render/sprite_set.h"

#include <algorithm>

namespace table {

SpriteRecord& CSpriteSet::FindOrInsert(const SpriteRecord& probe, bool& inserted) {
  const SpriteRecordLess less;
  const std::size_t lookup = lookups_++;
  if (lookup < found_.size()) {
    const std::uint32_t guess = found_[lookup];
    // Neither record less than the other means equal; live_ rules out a freed slot's stale record.
    if (live_[guess] && !less(slots_[guess], probe) && !less(probe, slots_[guess])) {
      inserted = false;
      return slots_[guess];
    }
  }
  SpriteRecord& record = Search(probe, inserted);
  const auto slot = static_cast<std::uint32_t>(&record - slots_.data());
  if (lookup < found_.size()) {
    found_[lookup] = slot;
  } else {
    found_.push_back(slot);
  }
  return record;
}

SpriteRecord& CSpriteSet::Search(const SpriteRecord& probe, bool& inserted) {
  const SpriteRecordLess less;
  const auto place =
      std::lower_bound(order_.begin(), order_.end(), probe,
                       [&](std::uint32_t slot, const SpriteRecord& p) { return less(slots_[slot], p); });
  if (place != order_.end() && !less(probe, slots_[*place])) {
    inserted = false;
    return slots_[*place];
  }
  inserted = true;
  std::uint32_t slot;
  // Freed slots are refilled before the vectors grow.
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    slots_[slot] = probe;
    live_[slot] = true;
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(probe);
    live_.push_back(true);
  }
  order_.insert(place, slot);
  return slots_[slot];
}

}  // namespace table
