// The AVX2 row kernel of the per-pixel alpha composite of two ARGB8888 (or
// two ABGR8888) planes: AlphaOverRow's shortcuts on eight pixels to a
// vector, where a sprite's soft rim over the opaque composed plane, the
// frame's costliest mixing, takes half the instructions.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Gives exactly what AlphaOverRow gives. Only for a processor with AVX2.
void AlphaOverRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n);

}  // namespace tamskGameSDK3rd::Draw
