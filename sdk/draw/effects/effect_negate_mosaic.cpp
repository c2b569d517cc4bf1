// Negate and mosaic.
//
// Negate inverts the colour bits of every pixel. What happens to the other
// bits is each format's own: RGB555 keeps bit 15 while the 16-bit alpha
// formats invert their whole colour word (an RGB555 bit 15 included) and
// become opaque (level 15); the X formats keep byte 3 while ARGB8888 and
// ABGR8888 become fully transparent (alpha 0).
//
// Mosaic cuts the rectangle into n x n blocks from its top-left corner,
// the last ones cut short at the right and bottom, and gives every pixel of
// a block the block's own top-left pixel.
#include <algorithm>

#include "sdk/draw/effects/effect_frame.h"
#include "sdk/draw/effects/effect_workers.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Pixel masks: new pixel = ((pixel ^ flip) & keep) | set.
struct NegateMasks {
  std::uint32_t flip, keep, set;
};

constexpr NegateMasks NegateMasksOf(const PixelFormatInfo& format) {
  if (format.alpha == AlphaLayout::Level) {
    return {0x0000FFFF, 0xFF00FFFF, 0x000F0000};
  }
  switch (format.color) {
    case ColorLayout::Rgb565:
      return {0xFFFF, 0xFFFF, 0};
    case ColorLayout::Rgb555:
      return {0x7FFF, 0xFFFF, 0};
    default:  // bytes: the X byte kept, an alpha byte cleared
      return {0xFFFFFF, format.alpha == AlphaLayout::Unused ? 0xFFFFFFFFu : 0xFFFFFFu, 0};
  }
}

template <SurfaceType T>
constexpr NegateMasks kNegate = NegateMasksOf(kPixelFormats[T]);

template <SurfaceType T>
struct NegatePixels : PixelBits<T, kNegate<T>.flip, kNegate<T>.keep> {
  explicit NegatePixels(std::uint32_t)
      : PixelBits<T, kNegate<T>.flip, kNegate<T>.keep>(kNegate<T>.set) {}
};

template <SurfaceType T>
struct MosaicBlocks {
  static void Run(CSurfaceInfo& surface, const RECT* rect, std::uint32_t operand) {
    const std::int32_t n = static_cast<std::int32_t>(operand);
    RECT clip;
    if (n < 1 || !ClipEffectRect(surface, rect, &clip)) {
      return;
    }
    constexpr std::ptrdiff_t kBytes = BytesPerPixel(T);
    // The spare byte 3 of a 16-bit alpha pixel is never written.
    constexpr std::size_t kWritten = kPixelFormats[T].alpha == AlphaLayout::Level ? 3 : kBytes;
    const std::ptrdiff_t pitch = surface.pitch;
    // Each block advances by its own, possibly cut, size, so no sum passes
    // the rectangle's edge whatever n is.
    for (int y0 = clip.top, h = 0; y0 < clip.bottom; y0 += h) {
      h = std::min(n, clip.bottom - y0);
      for (int x0 = clip.left, w = 0; x0 < clip.right; x0 += w) {
        w = std::min(n, clip.right - x0);
        std::uint8_t* const block = surface.pixels + y0 * pitch + x0 * kBytes;
        std::uint8_t value[4];
        std::memcpy(value, block, kWritten);
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            std::memcpy(block + y * pitch + x * kBytes, value, kWritten);
          }
        }
      }
    }
  }
};

}  // namespace

const EffectWorkerRow& EffectNegateWorkers() {
  return EffectWorkerRowOf<RowWorker<NegatePixels>::Of>::kRow;
}

const EffectWorkerRow& EffectMosaicWorkers() { return EffectWorkerRowOf<MosaicBlocks>::kRow; }

}  // namespace tamskGameSDK3rd::Draw
