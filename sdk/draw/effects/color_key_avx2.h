// The AVX2 row kernel of the colour-key copy between four-byte formats of
// the same channel order, where the conversion is a mask and a set of bits:
// sixteen pixels tested at once, eight to a vector.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Writes each source pixel p whose tested bits (p & tested) differ from
// `key` as (p & keep) | set, leaves the others, over the longest run of
// whole groups of eight pixels of the row's n; answers how many pixels it
// did. Only for a processor with AVX2.
int ColorKeyRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint32_t tested,
                    std::uint32_t key, std::uint32_t keep, std::uint32_t set);

}  // namespace tamskGameSDK3rd::Draw
