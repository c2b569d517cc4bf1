// The AVX2 row kernel of the copies from four-byte byte formats onto RGB565
// and RGB555 (NarrowQuad): sixteen pixels at a time, each narrowed in its
// own 32-bit lane and packed to 16 bits.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Narrows the longest run of whole groups of sixteen pixels of the row's n;
// answers how many pixels it did. `redLow`: the source's red is byte 0 (else
// byte 2); `rgb565`: the destination is RGB565 (else RGB555). Only for a
// processor with AVX2.
int NarrowRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, bool redLow, bool rgb565);

}  // namespace tamskGameSDK3rd::Draw
