// The two-factor blend of one pixel written out from its definition, for
// every routed pair: plain 16-bit destinations by level rows (each field x
// row / 15, rounded down) summed as one 16-bit word; the other destinations
// by the blend reference's byte and widened-channel forms.
#pragma once

#include <cstdint>

namespace two_factor_reference {

void Blend2(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int sourceFactor,
            int destinationFactor);

}  // namespace two_factor_reference
