/*
 * Collects the keyed add, sub, add-level, sub-level and blend2 routes into one static table, each
 * taking BltPendingWorker's worker for its pair, with the marking flag set to true.
 */
#include "sdk/draw/effects/blt_placeholder.h"

#include "sdk/draw/blt_routes.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltPlaceholderRoutes() {
  static const BltRoute routes[] = {
      KV_BLT_ADD_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_SUB_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_ADD_LEVEL_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_SUB_LEVEL_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_BLEND2_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)};
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
