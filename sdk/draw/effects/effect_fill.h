// The fill: every pixel of the rectangle becomes the operand, the surface's
// fill colour in its format. A 16-bit alpha pixel keeps its spare byte 3;
// every other format is written whole (X formats with byte 3 = 0, alpha
// formats with the colour's alpha), without reading the row.
#pragma once

#include <cstdint>

#include "sdk/draw/effects/effect_frame.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType T>
inline constexpr std::uint32_t kFillKeeps =
    kPixelFormats[T].alpha == AlphaLayout::Level ? 0xFF000000u : 0u;

template <SurfaceType T>
struct FillPixels : PixelBits<T, 0, kFillKeeps<T>> {
  explicit FillPixels(std::uint32_t operand)
      : PixelBits<T, 0, kFillKeeps<T>>(operand & ~kFillKeeps<T>) {}
};

}  // namespace tamskGameSDK3rd::Draw
