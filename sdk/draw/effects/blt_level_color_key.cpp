/*
 * Gathers the keyed add-level and sub-level routes into one static table, each running BltFrame
 * over the level operation wrapped by ColorKeyed with BltLevelKey.
 */
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_frame.h"
#include "sdk/draw/effects/color_keyed.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Both aliases share the key type BltLevelKey and differ only in the wrapped operation; the
// unnamed namespace keeps them local to this file.
template <SurfaceType D, SurfaceType S>
using AddLevelColorKeyPixel = ColorKeyed<S, AddLevelPixel<D, S>, BltLevelKey>;
template <SurfaceType D, SurfaceType S>
using SubLevelColorKeyPixel = ColorKeyed<S, SubLevelPixel<D, S>, BltLevelKey>;

}  // namespace

std::span<const BltRoute> BltLevelColorKeyRoutes() {
#define KV_ADD_LEVEL_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(AddLevelColorKeyPixel, __VA_ARGS__)
#define KV_SUB_LEVEL_COLOR_KEY_ROUTE(...) KV_BLT_ROUTE_TO(SubLevelColorKeyPixel, __VA_ARGS__)
  static const BltRoute routes[] = {
      KV_BLT_ADD_LEVEL_COLORKEY_ROUTES(KV_ADD_LEVEL_COLOR_KEY_ROUTE)
          KV_BLT_SUB_LEVEL_COLORKEY_ROUTES(KV_SUB_LEVEL_COLOR_KEY_ROUTE)};
#undef KV_ADD_LEVEL_COLOR_KEY_ROUTE
#undef KV_SUB_LEVEL_COLOR_KEY_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
