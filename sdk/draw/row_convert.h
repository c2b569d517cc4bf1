// Conversion of one row of pixels between two surface types, used by the
// image decoders and the save operations.
#pragma once

#include <cstdint>

#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

// Converts `count` pixels from `source` (in `sourceType`) to `destination`
// (in `destinationType`). Answers 0, or 1 when the pair has no converter, in
// which case nothing is written. The rows must not overlap; nothing is
// clipped or checked.
int RowConvert(const void* source, std::int32_t sourceType, void* destination,
               std::int32_t destinationType, int count);

}  // namespace tamskGameSDK3rd::Draw
