/*
 * Builds the route list of BLT_ADD and BLT_SUB, pairing each routed surface pair with its AddPixel
 * or SubPixel step.
 */
#include "sdk/draw/effects/blt_add_sub.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> BltAddSubRoutes() {
#define KV_ADD_ROUTE(...) KV_BLT_ROUTE_TO(AddPixel, __VA_ARGS__)
#define KV_SUB_ROUTE(...) KV_BLT_ROUTE_TO(SubPixel, __VA_ARGS__)
  // Being static, the array is built on the first call, and the returned span stays valid for the
  // rest of the program.
  static const BltRoute routes[] = {KV_BLT_ADD_ROUTES(KV_ADD_ROUTE)
                                        KV_BLT_SUB_ROUTES(KV_SUB_ROUTE)};
#undef KV_ADD_ROUTE
#undef KV_SUB_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
