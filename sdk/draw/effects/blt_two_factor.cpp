/*
 * Lists the two-factor blend's routes, each bound to its Blend2Pixel worker.
 */
#include "sdk/draw/effects/blt_two_factor.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltTwoFactorRoutes() {
#define KV_BLEND2_ROUTE(...) KV_BLT_ROUTE_TO(Blend2Pixel, __VA_ARGS__)
  // Static, so the returned span stays valid after return.
  static const BltRoute routes[] = {KV_BLT_BLEND2_ROUTES(KV_BLEND2_ROUTE)};
#undef KV_BLEND2_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
