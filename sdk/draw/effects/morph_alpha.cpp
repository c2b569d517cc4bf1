// The alpha morphs: each texel is laid over its destination pixel by the
// constant-factor blend at full factor (pixel_blend.h), so that only the
// alpha the texel carries weights it, read by its low four bits for a 16-bit
// level:
// - a plain source counts as opaque: its colour replaces the destination's,
//   except that byte formats leave a pixel alone whose colour bytes already
//   equal the texel's (compared by position), a 32-bit alpha destination
//   becomes opaque (255) and a 16-bit alpha destination keeps its level;
// - an alpha source mixes by its alpha: onto its plain twin and onto its own
//   format alike (not the composite of the two-plane BLT_ALPHA);
// - X destinations get 0 in byte 3 wherever a pixel is written.
// Between two plain 16-bit surfaces no pixel is skipped, so an RGB555 word
// always leaves with bit 15 clear.
#include "sdk/draw/effects/morph_frame.h"
#include "sdk/draw/effects/morph_workers.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/morph_routes.h"

namespace tamskGameSDK3rd::Draw {
namespace {

template <SurfaceType D, SurfaceType S>
struct MorphAlphaPixel {
  using Value = BltNoValue;
  static constexpr bool kPlainWords = D == S && PixelFormat<D>::kIsWordColor &&
                                      PixelFormat<D>::kAlpha == AlphaLayout::None;

  explicit MorphAlphaPixel(const Value&) {}

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    if constexpr (kPlainWords) {
      MixColourWord<D, S>(d, s,
                          [](unsigned sc, unsigned dc) { return Mul(255, sc) + InvMul(255, dc); });
    } else {
      PixelBlend<D, S>(d, s, 255);
    }
  }
};

}  // namespace

std::span<const MorphRoute> MorphAlphaRoutes() {
#define KV_MORPH_ALPHA(...) KV_MORPH_ROUTE_TO(MorphAlphaPixel, __VA_ARGS__)
  static const MorphRoute routes[] = {KV_MORPH_ALPHA_ROUTES(KV_MORPH_ALPHA)};
#undef KV_MORPH_ALPHA
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
