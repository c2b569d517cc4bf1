// Placement and clipping of a two-plane command, and the integer stepping
// terms of a stretched drawing.
#pragma once

#include <cstdint>

#include "platform/windef.h"
#include "sdk/draw/blt_command.h"

namespace tamskGameSDK3rd::Draw {

struct ClipResult {
  std::uint8_t unscaled;  // 1 when the drawn size equals the source rectangle's
  RECT src;               // visible part of the source
  RECT dst;               // visible part of the destination
  RECT clip;              // clip rectangle clamped to the destination
  // Stepping terms, written only for a stretched drawing. Widths and heights
  // are those of the source rectangle after it was cut to the source surface,
  // and of the drawn rectangle before clipping.
  std::int32_t xError;      // column error at the first visible column
  std::int32_t xRemainder;  // source width modulo drawn width
  std::int32_t xDivisor;    // drawn width
  std::int32_t xStep;       // source width / drawn width
  std::int32_t yError;
  std::int32_t yRemainder;
  std::int32_t yDivisor;
  std::int32_t yStep;
};

// Reads only the widths and heights of the two surfaces. Answers 0 and fills
// `out` when something is visible, 1 when nothing is (`out` is then partly
// written and not to be used).
//
// Stretched walk (every worker): per destination row, add yRemainder to the
// row error and advance the source one row when it is 0 or more; walk the
// row the same way with the x terms, taking the source pixel after that
// test; then advance by the step, and take the divisor off an error that was
// 0 or more. The clipped start lands on the column the unclipped walk takes.
int ClipBlt(const CSurfaceInfo* destination, const CSurfaceInfo* source, const BltInfo* info,
            ClipResult* out);

// The same on bare surface sizes (width, height).
int ClipBlt(SIZE destination, SIZE source, const BltInfo& info, ClipResult* out);

}  // namespace tamskGameSDK3rd::Draw
