/*
 * Builds the constant-factor blend routes, each pointing at BltFrame over BlendPixel, except
 * XRGB8888 onto XRGB8888, which goes to the processor-dependent selector.
 */
#include "sdk/draw/effects/blt_blend.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_blend_select.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {
namespace {

template <SurfaceType D, SurfaceType S>
constexpr BltWorker<BLT_BLEND> kBlendWorker = &BltFrame<BlendPixel, D, S>;

// XRGB8888 onto itself chooses its arithmetic by the processor.
template <>
constexpr BltWorker<BLT_BLEND> kBlendWorker<ST_XRGB8888, ST_XRGB8888> = &BltBlendXRGB8888Select;

}  // namespace

std::span<const BltRoute> BltBlendRoutes() {
#define KV_BLEND_ROUTE(kind, destination, source, wd, ws, name) \
  BltRoute::Make<kind>(destination, source, kBlendWorker<wd, ws>, #name),
  // Built on the first call and kept for the program's life, so the returned span stays valid.
  static const BltRoute routes[] = {KV_BLT_BLEND_ROUTES(KV_BLEND_ROUTE)};
#undef KV_BLEND_ROUTE
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
