/*
 * Builds the per-pixel alpha routes once, each running BltFrame over AlphaPixel for its routed
 * format pair.
 */
#include "sdk/draw/effects/blt_alpha.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltAlphaRoutes() {
#define KV_ALPHA_ROUTE(...) KV_BLT_ROUTE_TO(AlphaPixel, __VA_ARGS__)
  static const BltRoute routes[] = {KV_BLT_ALPHA_ROUTES(KV_ALPHA_ROUTE)};
#undef KV_ALPHA_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
