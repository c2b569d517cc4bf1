/*
 * Hands the drawing layer the blit, effect and morph worker tables, in that order.
 */
#include "sdk/draw/planes/drawing_workers.h"

#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/effects/effect_workers.h"
#include "sdk/draw/effects/morph_workers.h"

namespace tamskGameSDK3rd::Draw {

void InstallDrawingWorkers() {
  InstallBltWorkers();
  InstallEffectWorkers();
  InstallMorphWorkers();
}

}  // namespace tamskGameSDK3rd::Draw
