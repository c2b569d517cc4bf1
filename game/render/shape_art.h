// Unlabelled pictures drawn pixel by pixel: the scroll arrow and the base
// strip of a speech balloon.
#pragma once

#include <cstdint>

#include "sdk/draw/planes/fast_plane.h"

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;

// `plane` becomes a W x H upward arrow in `fill` (0x00RRGGBB) shading to
// `rim` at its edges. A width or height below 1 leaves the plane as it is.
void BuildArrowPlane(CFastPlane& plane, int w, int h, std::uint32_t fill, std::uint32_t rim);

// `base` becomes a W x H balloon base: a black strip between two white
// bands, fading out over its left and right quarters, with the tail picture
// `under` centred at its foot.
void BuildBalloonBase(CFastPlane& base, CFastPlane& under, int w, int h);

}  // namespace table
