// A set of tile kinds 0-33, one bit per kind.
#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/rules/tiles.h"

namespace rules {

class KindSet {
 public:
  // Setting or clearing a kind outside 0-33 throws std::out_of_range.
  void Set(TileKind kind) { bits_ |= Bit(kind); }
  void Reset(TileKind kind) { bits_ &= ~Bit(kind); }
  // A kind outside 0-33 is never in the set.
  bool Contains(TileKind kind) const { return IsPlayKind(kind) && (bits_ >> kind & 1) != 0; }
  void Clear() { bits_ = 0; }
  bool Empty() const { return bits_ == 0; }
  int Count() const { return std::popcount(bits_); }
  bool operator==(const KindSet&) const = default;

 private:
  static std::uint64_t Bit(TileKind kind) {
    if (!IsPlayKind(kind)) throw std::out_of_range("not a tile kind: " + std::to_string(kind));
    return std::uint64_t{1} << kind;
  }

  std::uint64_t bits_ = 0;
};

}  // namespace rules
