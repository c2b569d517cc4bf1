// The AVX2 kernel of the colour-key copy between four-byte formats of the
// same channel order, where the conversion is a mask and a set of bits:
// sixteen pixels tested at once, eight to a vector, every row of a
// rectangle in one call, so that a small sprite pays its set-up once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Over `rows` rows (pitches in bytes) of n pixels, writes each source pixel
// p whose tested bits (p & tested) differ from `key` as (p & keep) | set,
// leaves the others, over the longest run of whole groups of eight pixels
// of each row; answers how many pixels of each row it did. Only for a
// processor with AVX2.
int ColorKeyRowsAvx2(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s,
                     std::ptrdiff_t sPitch, int n, int rows, std::uint32_t tested,
                     std::uint32_t key, std::uint32_t keep, std::uint32_t set);

}  // namespace tamskGameSDK3rd::Draw
