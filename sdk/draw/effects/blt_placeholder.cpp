#include "sdk/draw/effects/blt_placeholder.h"

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_blend_select.h"

namespace tamskGameSDK3rd::Draw {

// Already blends with the MMX arithmetic; its plain fallback is pending.
template <>
struct BltPendingWorker<BLT_BLEND, ST_XRGB8888, ST_XRGB8888> {
  static constexpr BltWorker<BLT_BLEND> kWorker = &BltBlendXRGB8888Select;
};

std::span<const BltRoute> BltPlaceholderRoutes() {
  static const BltRoute routes[] = {
      KV_BLT_ADD_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_SUB_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_ADD_LEVEL_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_SUB_LEVEL_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_ALPHA_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_BLEND_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_BLEND_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)
      KV_BLT_BLEND2_COLORKEY_ROUTES(KV_BLT_PLACEHOLDER_ROUTE)};
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw
