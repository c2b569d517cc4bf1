/*
 * Builds the colour-key copy routes once, each running BltFrame over ColorKeyPixel; the span
 * points into static storage.
 */
#include "sdk/draw/effects/blt_color_key.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltColorKeyRoutes() {
#define KV_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(ColorKeyPixel, __VA_ARGS__)
  static const BltRoute routes[] = {KV_BLT_COLORKEY_ROUTES(KV_COLOR_KEY_ROUTE)};
#undef KV_COLOR_KEY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
