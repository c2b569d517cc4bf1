/*
 * Builds the copy routes once, each running BltFrame over CopyPixel for its routed pair; the span
 * points into static storage.
 */
#include "sdk/draw/effects/blt_copy.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltCopyRoutes() {
#define KV_COPY_ROUTE(...) KV_BLT_ROUTE_TO(CopyPixel, __VA_ARGS__)
  static const BltRoute routes[] = {KV_BLT_COPY_ROUTES(KV_COPY_ROUTE)};
#undef KV_COPY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
