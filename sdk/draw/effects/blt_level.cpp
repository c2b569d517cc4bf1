/*
 * Gathers the add-level and sub-level routes into one static table, each running BltFrame over
 * AddLevelPixel or SubLevelPixel.
 */
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltLevelRoutes() {
#define KV_ADD_LEVEL_ROUTE(...) KV_BLT_ROUTE_TO(AddLevelPixel, __VA_ARGS__)
#define KV_SUB_LEVEL_ROUTE(...) KV_BLT_ROUTE_TO(SubLevelPixel, __VA_ARGS__)
  // Route entries carry their own trailing comma, so the add and sub lists join directly, add
  // routes first.
  static const BltRoute routes[] = {KV_BLT_ADD_LEVEL_ROUTES(KV_ADD_LEVEL_ROUTE)
                                        KV_BLT_SUB_LEVEL_ROUTES(KV_SUB_LEVEL_ROUTE)};
#undef KV_ADD_LEVEL_ROUTE
#undef KV_SUB_LEVEL_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
