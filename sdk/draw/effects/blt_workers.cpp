/*
 * Gathers every blit family's routes into one list and installs a table of their workers into the
 * drawing layer; the table is built once, on the first install.
 */
#include "sdk/draw/effects/blt_workers.h"

#include <vector>

#include "sdk/draw/effects/blt_add_sub.h"
#include "sdk/draw/effects/blt_alpha.h"
#include "sdk/draw/effects/blt_blend.h"
#include "sdk/draw/effects/blt_blend_color_key.h"
#include "sdk/draw/effects/blt_color_key.h"
#include "sdk/draw/effects/blt_copy.h"
#include "sdk/draw/effects/blt_two_factor.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> AllBltRoutes() {
  // Built on the first call; the span returned points into this static vector.
  static const std::vector<BltRoute> routes = [] {
    std::vector<BltRoute> all;
    for (const auto family :
         {BltCopyRoutes(), BltColorKeyRoutes(), BltAddSubRoutes(), BltAddSubColorKeyRoutes(),
          BltLevelRoutes(), BltLevelColorKeyRoutes(), BltAlphaRoutes(), BltBlendRoutes(),
          BltBlendColorKeyRoutes(), BltTwoFactorRoutes(), BltTwoFactorColorKeyRoutes()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return routes;
}

void InstallBltWorkers() {
  // Static, so the pointer passed to SetBltWorkers outlives this call.
  static const BltWorkerTable table(AllBltRoutes());
  SetBltWorkers(&table);
}

}  // namespace tamskGameSDK3rd::Draw
