/*
 * Picks BlendPacked for a weight known only at run time, through a table of its 256 instances
 * built at compile time.
 */
#include "sdk/draw/effects/blend_packed.h"

#include <array>

namespace tamskGameSDK3rd::Draw {
namespace {

using PackedBlend = std::uint32_t (*)(std::uint32_t, std::uint32_t);

constexpr std::array<PackedBlend, 256> kPackedBlends =
    []<std::size_t... K>(std::index_sequence<K...>) {
  return std::array<PackedBlend, 256>{&BlendPacked<static_cast<unsigned>(K)>...};
}
(std::make_index_sequence<256>{});

}  // namespace

// The mask wraps out-of-range weights: k = 256 becomes 0 and returns a unchanged, while k = -1
// becomes 255.
std::uint32_t BlendPackedDispatch(std::uint32_t a, std::uint32_t b, std::int32_t k) {
  // A weight outside 0-255 would index past the table.
  return kPackedBlends[static_cast<std::uint32_t>(k) & 0xFFu](a, b);
}

}  // namespace tamskGameSDK3rd::Draw
