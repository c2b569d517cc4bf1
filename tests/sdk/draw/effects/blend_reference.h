// The mixing steps of one pixel written out from their definitions, for the
// tests: channels are decoded and encoded by hand and every product is a
// plain floor(x y / 255) or floor(x y / 15), with no product table. Pixels
// are byte arrays of the runtime surface type; each function updates `d` in
// place from `s`.
#pragma once

#include <cstdint>

namespace blend_reference {

// The constant-factor blend with factor f (0-255).
void Blend(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int f);

// The two-factor blend with the source factor sf and the destination factor
// df, onto byte formats and 16-bit alpha formats.
void Blend2(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int sf, int df);

// The per-pixel alpha blend by the source pixel's own alpha.
void Alpha(int dt, std::uint8_t* d, int st, const std::uint8_t* s);

}  // namespace blend_reference
