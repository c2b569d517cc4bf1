// The discards a seat may not make right after a call: the called kind, and
// after a chi taken at one end of its sequence also the kind that would
// complete the same wait from the other side.
#pragma once

#include "game/rules/kind_set.h"
#include "game/rules/tiles.h"

namespace rules {

// `sequenceLow` is the lowest kind of a chi's sequence, or -1 for a pon or
// an open kan. Kinds outside play give an empty set.
KindSet ForbiddenDiscardsAfterCall(TileKind called, TileKind sequenceLow);

}  // namespace rules
