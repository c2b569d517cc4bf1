// The constant-factor blend (BLT_BLEND): every visible destination pixel
// becomes source x f + destination x (255 - f) / 255 for the command's
// factor f, scaled by the source's own alpha where it carries one
// (PixelBlend). Plain 16-bit destinations blend in sixteen steps, all other
// destinations in 256; equal colours are skipped where PixelBlend says.
// Rows between four-byte formats run as vectors.
#pragma once

#include <cstdint>
#include <span>

#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/blend_quads.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/effects/pixel_convert.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
struct BlendPixel {
  using Value = std::uint8_t;
  static constexpr bool kQuads = kIsByteQuad<D> && kIsByteQuad<S>;

  explicit BlendPixel(const Value& factor) : factor_(factor) {}

  void operator()(std::uint8_t* d, const std::uint8_t* s) const { PixelBlend<D, S>(d, s, factor_); }

  U32x4 Quad(U32x4 sv, U32x4 dv) const
    requires kQuads
  {
    return BlendQuad<D, S>(sv, dv, factor_);
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuads
  {
    QuadOpRow(*this, d, s, n);
  }

 private:
  unsigned factor_;
};

// The constant-factor blend routes with their workers; XRGB8888 onto itself
// runs BltBlendXRGB8888Select.
std::span<const BltRoute> BltBlendRoutes();

}  // namespace tamskGameSDK3rd::Draw
