/*
 * Gives the per-format fill workers, each writing FillPixels over the clipped rectangle.
 */
#include "sdk/draw/effects/effect_fill.h"

#include "sdk/draw/effects/effect_workers.h"

namespace tamskGameSDK3rd::Draw {

const EffectWorkerRow& EffectFillWorkers() {
  return EffectWorkerRowOf<RowWorker<FillPixels>::Of>::kRow;
}

}  // namespace tamskGameSDK3rd::Draw
