// The add and subtract kinds on one pixel, written out from their
// definitions for the tests: channels decoded by name, scaled by plain
// floor(c x L / 255) and floor(c x row / 15), added or subtracted with min
// and max, and encoded again; no blend table and no packed arithmetic.
#pragma once

#include <cstdint>

namespace saturating_reference {

// Updates pixel `d` of type dt from pixel `s` of type st as the add or
// subtract kind `kind` (plain, level-scaled or colour-keyed; the key test is
// the caller's) does with the level byte `level`.
void Saturate(int kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s, int level);

}  // namespace saturating_reference
