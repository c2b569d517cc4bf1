/*
 * Lists the colour-keyed two-factor blend's routes. Each route's worker is Blend2Pixel wrapped in
 * ColorKeyed, which leaves the destination where a source pixel matches the key.
 */
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/blt_two_factor.h"
#include "sdk/draw/effects/color_keyed.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// BltBlend2Key hands its two factors to Blend2Pixel through UnkeyedValue.
template <SurfaceType D, SurfaceType S>
using Blend2ColorKeyPixel = ColorKeyed<S, Blend2Pixel<D, S>, BltBlend2Key>;

}  // namespace

std::span<const BltRoute> BltTwoFactorColorKeyRoutes() {
#define KV_BLEND2_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(Blend2ColorKeyPixel, __VA_ARGS__)
  static const BltRoute routes[] = {KV_BLT_BLEND2_COLORKEY_ROUTES(KV_BLEND2_COLOR_KEY_ROUTE)};
#undef KV_BLEND2_COLOR_KEY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
