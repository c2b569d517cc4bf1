// The AVX2 row kernels of the per-pixel alpha blend: the composite of two
// ARGB8888 (or two ABGR8888) planes, AlphaOverRow's shortcuts on eight
// pixels to a vector, where a sprite's soft rim over the opaque composed
// plane, the frame's costliest mixing, takes half the instructions; and the
// blend of an alpha source onto the X format of its channel order.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// Gives exactly what AlphaOverRow gives. Only for a processor with AVX2.
void AlphaOverRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n);

// Gives exactly what BlendQuad<X, A>(s, d, 255) gives (A the alpha format, X
// the X format of one channel order) over the longest run of whole groups of
// eight pixels of the row's n, and answers how many pixels it did. Only for
// a processor with AVX2.
int AlphaOntoXRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n);

}  // namespace tamskGameSDK3rd::Draw
