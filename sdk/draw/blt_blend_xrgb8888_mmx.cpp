#include "sdk/draw/blt_blend_xrgb8888_mmx.h"

#include "sdk/draw/clip_blt.h"
#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr int kPixelBytes = 4;

// The two products are 16-bit lanes of which only the high bytes are added;
// their sum stays below 256, so the saturating add never saturates.
inline void BlendPixel(const std::uint8_t* s, std::uint8_t* d, unsigned sourceWeight,
                       unsigned destinationWeight) {
  for (int c = 0; c < 3; ++c) {
    d[c] = static_cast<std::uint8_t>((s[c] * sourceWeight >> 8) + (d[c] * destinationWeight >> 8));
  }
  d[3] = 0;
}

}  // namespace

int BltBlendXRGB8888MMX(const CSurfaceInfo* source, CSurfaceInfo* destination, std::uint8_t alpha,
                        const BltInfo* info) {
  ClipResult r;
  if (ClipBlt(destination, source, info, &r) != 0) {
    return 1;
  }
  const unsigned sourceWeight = alpha;
  const unsigned destinationWeight = 255u - alpha;
  const int count = r.dst.right - r.dst.left;
  const int rows = r.dst.bottom - r.dst.top;
  const std::uint8_t* sourceRow =
      source->pixels + std::intptr_t{r.src.top} * source->pitch + std::intptr_t{r.src.left} * kPixelBytes;
  std::uint8_t* destinationRow = destination->pixels + std::intptr_t{r.dst.top} * destination->pitch +
                                 std::intptr_t{r.dst.left} * kPixelBytes;

  if (r.unscaled) {
    for (int y = 0; y < rows; ++y) {
      for (int i = 0; i < count; ++i) {
        BlendPixel(sourceRow + i * kPixelBytes, destinationRow + i * kPixelBytes, sourceWeight,
                   destinationWeight);
      }
      sourceRow += source->pitch;
      destinationRow += destination->pitch;
    }
    return 0;
  }

  std::int32_t rowError = r.yError;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* s = sourceRow;
    std::int32_t columnError = r.xError;
    for (int i = 0; i < count; ++i) {
      BlendPixel(s, destinationRow + i * kPixelBytes, sourceWeight, destinationWeight);
      s += std::intptr_t{r.xStep} * kPixelBytes;
      columnError += r.xRemainder;
      if (columnError >= 0) {
        s += kPixelBytes;
        columnError -= r.xDivisor;
      }
    }
    sourceRow += std::intptr_t{r.yStep} * source->pitch;
    rowError += r.yRemainder;
    if (rowError >= 0) {
      sourceRow += source->pitch;
      rowError -= r.yDivisor;
    }
    destinationRow += destination->pitch;
  }
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw
