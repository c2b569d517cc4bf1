// The per-pixel alpha blend (BLT_ALPHA): every visible destination pixel is
// mixed with its source pixel by the alpha that the source pixel carries
// (PixelAlpha). No pixel is skipped for a transparent source: it still lowers
// a 16-bit destination's level 15 to 14 and makes an alpha destination
// opaque. Between four-byte formats the rows run as vectors; the composite
// of two ARGB8888 (or ABGR8888) planes, which draws sprites and antialiased
// text onto the composed plane, takes shortcuts for groups of pixels whose
// sources are all opaque or all transparent or whose destinations are all
// opaque, each exact. On a processor with AVX2, the composite and the blend
// onto X formats take eight pixels at a time.
#pragma once

#include <cstdint>
#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/alpha_over_avx2.h"
#include "sdk/draw/effects/blend_quads.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/effects/pixel_convert.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
struct AlphaPixel {
  using Value = BltNoValue;
  static constexpr bool kQuads = kIsByteQuad<D> && kIsByteQuad<S>;
  // An alpha source onto the X format of its channel order.
  static constexpr bool kOntoX = PixelFormat<D>::kAlpha == AlphaLayout::Unused &&
                                 PixelFormat<S>::kAlpha == AlphaLayout::Byte && !kCrossed<D, S>;

  explicit AlphaPixel(const Value&) {}

  void operator()(std::uint8_t* d, const std::uint8_t* s) const { PixelAlpha<D, S>(d, s); }

  U32x4 Quad(U32x4 sv, U32x4 dv) const
    requires kQuads
  {
    if constexpr (D == S) {
      return AlphaOverQuad(sv, dv);
    } else {
      return BlendQuad<D, S>(sv, dv, 255);  // the factor 255 leaves the source alpha as the weight
    }
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuads
  {
    if constexpr (D == S) {
      AlphaOverRow(d, s, n);
    } else {
      QuadOpRow(*this, d, s, n);
    }
  }

  void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires(kQuads && (D == S || kOntoX))
  {
    if constexpr (D == S) {
      AlphaOverRowAvx2(d, s, n);
    } else {
      const int done = AlphaOntoXRowAvx2(d, s, n);
      Row(d + 4 * done, s + 4 * done, n - done);
    }
  }
};

// The per-pixel alpha routes with their workers.
std::span<const BltRoute> BltAlphaRoutes();

}  // namespace tamskGameSDK3rd::Draw
