/*
 * Builds the keyed constant-factor blend routes once, each running BltFrame over
 * BlendColorKeyPixel, which wraps BlendPixel in ColorKeyed with BltBlendKey.
 */
#include "sdk/draw/effects/blt_blend_color_key.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltBlendColorKeyRoutes() {
#define KV_BLEND_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(BlendColorKeyPixel, __VA_ARGS__)
  static const BltRoute routes[] = {KV_BLT_BLEND_COLORKEY_ROUTES(KV_BLEND_COLOR_KEY_ROUTE)};
#undef KV_BLEND_COLOR_KEY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
