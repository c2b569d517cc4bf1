#include "sdk/draw/effects/blt_blend_xrgb8888_mmx.h"

#include <cstring>

#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/quad_rows.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Each channel is floor(s x sourceWeight / 256) + floor(d x destinationWeight
// / 256), the high bytes of two 16-bit products; their sum stays below 256.
// Blue and red share one multiplication in two 16-bit lanes, which cannot
// carry into each other (255 x 255 < 65536). Byte 3 comes out 0.
std::uint32_t Scale(std::uint32_t pixel, std::uint32_t weight) {
  const std::uint32_t blueRed = ((pixel & 0x00FF00FFu) * weight >> 8) & 0x00FF00FFu;
  const std::uint32_t green = ((pixel >> 8 & 0xFFu) * weight) & 0xFF00u;
  return blueRed | green;
}

// The same on four pixels, every product in a 16-bit lane of its own.
U32x4 Scale(U32x4 pixel, std::uint32_t weight) {
  const U16x8 w = U16x8{} + static_cast<std::uint16_t>(weight);
  const U16x8 blueRed = (reinterpret_cast<U16x8>(pixel & 0x00FF00FFu) * w) >> 8;
  const U16x8 green = ((reinterpret_cast<U16x8>(pixel & 0x0000FF00u) >> 8) * w) & 0xFF00;
  return reinterpret_cast<U32x4>(blueRed | green);
}

template <SurfaceType D, SurfaceType S>
struct BlendXRGB8888MMXPixel {
  static_assert(D == ST_XRGB8888 && S == ST_XRGB8888);
  using Value = std::uint8_t;
  static constexpr bool kStepsAfterReading = true;

  explicit BlendXRGB8888MMXPixel(const Value& alpha)
      : sourceWeight_(alpha), destinationWeight_(255u - alpha) {}

  template <class V>
  V Blend(V s, V d) const {
    return Scale(s, sourceWeight_) + Scale(d, destinationWeight_);
  }

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    std::uint32_t sp;
    std::uint32_t dp;
    std::memcpy(&sp, s, 4);
    std::memcpy(&dp, d, 4);
    const std::uint32_t blended = Blend(sp, dp);
    std::memcpy(d, &blended, 4);
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const {
    MapQuadRow(d, s, n, [this](U32x4 sv, U32x4 dv) { return Blend(sv, dv); });
  }

 private:
  std::uint32_t sourceWeight_;
  std::uint32_t destinationWeight_;
};

}  // namespace

int BltBlendXRGB8888MMX(const CSurfaceInfo& source, CSurfaceInfo& destination,
                        const std::uint8_t& alpha, const BltInfo& info) {
  return BltFrame<BlendXRGB8888MMXPixel, ST_XRGB8888, ST_XRGB8888>(source, destination, alpha,
                                                                   info);
}

}  // namespace tamskGameSDK3rd::Draw
