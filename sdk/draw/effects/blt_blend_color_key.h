// The constant-factor blend with colour key (BLT_BLEND_COLORKEY): a source
// pixel equal to the key leaves its destination pixel untouched, alpha or
// byte 3 included; every other pixel is blended as BLT_BLEND blends it.
#pragma once

#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/blt_blend.h"
#include "sdk/draw/effects/color_keyed.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
using BlendColorKeyPixel = ColorKeyed<S, BlendPixel<D, S>, BltBlendKey>;

// The keyed constant-factor blend routes with their workers.
std::span<const BltRoute> BltBlendColorKeyRoutes();

}  // namespace tamskGameSDK3rd::Draw
