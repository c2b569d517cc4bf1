/*
 * Builds the routes of the colour-keyed add and subtract kinds, each wrapping the unkeyed step of
 * its surface pair in ColorKeyed with BltKey.
 */
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/color_keyed.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// The wrapped step is AddPixel, so byte 3 of an X destination follows the BLT_ADD rule of
// kXByteRules.
template <SurfaceType D, SurfaceType S>
using AddColorKeyPixel = ColorKeyed<S, AddPixel<D, S>, BltKey>;
// Likewise BLT_SUB's rule applies here, so ABGR8888 onto XBGR8888 writes 0 in byte 3.
template <SurfaceType D, SurfaceType S>
using SubColorKeyPixel = ColorKeyed<S, SubPixel<D, S>, BltKey>;

}  // namespace

std::span<const BltRoute> BltAddSubColorKeyRoutes() {
#define KV_ADD_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(AddColorKeyPixel, __VA_ARGS__)
#define KV_SUB_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(SubColorKeyPixel, __VA_ARGS__)
  // Being static, the array is built once, and the span returned below keeps pointing at it.
  static const BltRoute routes[] = {KV_BLT_ADD_COLORKEY_ROUTES(KV_ADD_COLOR_KEY_ROUTE)
                                        KV_BLT_SUB_COLORKEY_ROUTES(KV_SUB_COLOR_KEY_ROUTE)};
#undef KV_ADD_COLOR_KEY_ROUTE
#undef KV_SUB_COLOR_KEY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
