/*
 * Gives the per-format worker rows for adding and subtracting a colour, both built from
 * ColourPixels rows.
 */
#include "sdk/draw/effects/effect_color.h"

#include "sdk/draw/effects/effect_workers.h"

namespace tamskGameSDK3rd::Draw {

const EffectWorkerRow& EffectAddColorWorkers() {
  return EffectWorkerRowOf<RowWorker<AddColourPixels>::Of>::kRow;
}

const EffectWorkerRow& EffectSubColorWorkers() {
  return EffectWorkerRowOf<RowWorker<SubColourPixels>::Of>::kRow;
}

}  // namespace tamskGameSDK3rd::Draw
