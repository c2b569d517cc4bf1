/*
 * Blends a 32-bit source onto a 32-bit destination with one alpha for the whole blit. After
 * clipping, each destination pixel becomes the source weighted by alpha plus the destination
 * weighted by 255 - alpha. An unscaled blit reads source pixels one to one. A stretched one steps
 * through the source per axis with a whole step plus an error term.
 */
#include "sdk/draw/blt_blend_xrgb8888_mmx.h"

#include <cstring>

#include "sdk/draw/clip_blt.h"
#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr int kPixelBytes = 4;

// Each channel is floor(s x sourceWeight / 256) + floor(d x destinationWeight
// / 256), the high bytes of two 16-bit products; their sum stays below 256.
// Blue and red share one multiplication in two 16-bit lanes, which cannot
// carry into each other (255 x 255 < 65536).
inline std::uint32_t Scale(std::uint32_t pixel, std::uint32_t weight) {
  // Example: a blue of 200 with weight 128 gives 25600 >> 8 = 100. The mask also drops byte 3.
  const std::uint32_t blueRed = ((pixel & 0x00FF00FF) * weight >> 8) & 0x00FF00FF;
  // The product's bits 8-15 already hold floor(g x weight / 256) in the green field, so no shift
  // back is needed.
  const std::uint32_t green = ((pixel >> 8 & 0xFF) * weight) & 0xFF00;
  return blueRed | green;
}

inline void BlendPixel(const std::uint8_t* s, std::uint8_t* d, std::uint32_t sourceWeight,
                       std::uint32_t destinationWeight) {
  std::uint32_t sp;
  std::uint32_t dp;
  std::memcpy(&sp, s, kPixelBytes);
  std::memcpy(&dp, d, kPixelBytes);
  // With a destination blue of 100 and weight 127, 12700 >> 8 = 49, so the example blends to 149.
  // The two weights sum to 255, so no channel reaches 256.
  const std::uint32_t blended = Scale(sp, sourceWeight) + Scale(dp, destinationWeight);
  std::memcpy(d, &blended, kPixelBytes);  // byte 3 becomes 0
}

}  // namespace

int BltBlendXRGB8888MMX(const CSurfaceInfo* source, CSurfaceInfo* destination, std::uint8_t alpha,
                        const BltInfo* info) {
  ClipResult r;
  // A non-zero clip answer returns 1 before any pixel is touched.
  if (ClipBlt(destination, source, info, &r) != 0) {
    return 1;
  }
  const std::uint32_t sourceWeight = alpha;
  // The products are divided by 256, not 255, so alpha 255 on a source channel of 255 gives 254.
  const std::uint32_t destinationWeight = 255u - alpha;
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
      // Trace with step 1, remainder 1, divisor 2 and start error -1: the source advances 2, 1, 2,
      // 1 pixels.
      s += std::intptr_t{r.xStep} * kPixelBytes;
      columnError += r.xRemainder;
      if (columnError >= 0) {
        s += kPixelBytes;
        columnError -= r.xDivisor;
      }
    }
    // Rows follow the same scheme with the pitch as the unit. The column error restarts from
    // r.xError on each row, so every row samples the same source columns.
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
