/*
 * Assembles the six effect worker rows into one table and hands it to the drawing layer.
 */
#include "sdk/draw/effects/effect_workers.h"

namespace tamskGameSDK3rd::Draw {

const EffectWorkerTable& AllEffectWorkers() {
  // Row order must follow EffectKind, as the table is indexed [kind][format].
  static const EffectWorkerTable table{EffectFillWorkers(),     EffectFadeWorkers(),
                                       EffectAddColorWorkers(), EffectSubColorWorkers(),
                                       EffectNegateWorkers(),   EffectMosaicWorkers()};
  return table;
}

void InstallEffectWorkers() { SetEffectWorkers(&AllEffectWorkers()); }

}  // namespace tamskGameSDK3rd::Draw
