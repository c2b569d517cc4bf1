// CSpriteSet: the renderer's sprites, ordered by SpriteRecordLess. Records
// live in recycled slots (their tag strings keep their capacity) and the
// order is a sorted list of slot numbers, so that frames whose sprites move
// or come and go in steady numbers allocate nothing.
//
// Screens add their sprites in the same order every frame: the n-th lookup
// of a frame first tries the record that the n-th lookup of the frame before
// found, and searches the order only when that is not the sprite.
#pragma once

#include <cstdint>
#include <vector>

#include "game/render/sprite_record.h"

namespace table {

class CSpriteSet {
 public:
  // The stored record equal to `probe` (`inserted` false), or a new copy of
  // `probe` put in its place in the order (`inserted` true). The reference
  // holds until the next insertion.
  SpriteRecord& FindOrInsert(const SpriteRecord& probe, bool& inserted);
  // The next lookup is the first of a new frame.
  void StartFrame() { lookups_ = 0; }

  // visit(record) for every record, in order.
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (const std::uint32_t slot : order_) visit(slots_[slot]);
  }

  // Removes, keeping the order of the others, every record for which
  // remove(record) is true; remove sees every record once, in order.
  template <class Remove>
  void RemoveIf(Remove&& remove) {
    std::size_t kept = 0;
    for (const std::uint32_t slot : order_) {
      if (remove(slots_[slot])) {
        free_.push_back(slot);
        live_[slot] = false;
      } else {
        order_[kept++] = slot;
      }
    }
    order_.resize(kept);
  }

  std::size_t Size() const { return order_.size(); }
  bool Empty() const { return order_.empty(); }

 private:
  SpriteRecord& Search(const SpriteRecord& probe, bool& inserted);

  std::vector<SpriteRecord> slots_;
  std::vector<bool> live_;  // by slot: in the order, not free
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> found_;  // by lookup of the last frames: the slot it found
  std::size_t lookups_ = 0;           // of this frame
};

}  // namespace table
