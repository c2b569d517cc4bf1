/*
 * Concatenates the colour-key, copy and alpha morph routes into one list, built once, and hands a
 * table over that list to the drawing layer.
 */
#include "sdk/draw/effects/morph_workers.h"

#include <vector>

namespace tamskGameSDK3rd::Draw {

std::span<const MorphRoute> AllMorphRoutes() {
  static const std::vector<MorphRoute> routes = [] {
    std::vector<MorphRoute> all;
    for (const auto family : {MorphColorKeyRoutes(), MorphCopyRoutes(), MorphAlphaRoutes()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return routes;
}

void InstallMorphWorkers() {
  // Static so the pointer given to SetMorphWorkers outlives this call; a repeated call passes the
  // same table again.
  static const MorphWorkerTable table(AllMorphRoutes());
  SetMorphWorkers(&table);
}

}  // namespace tamskGameSDK3rd::Draw
