// The single-plane effect workers of every format, one row per effect (each
// family in its own file), and the installation of their table into the
// drawing layer.
#pragma once

#include <array>

#include "sdk/draw/effect_dispatch.h"

namespace tamskGameSDK3rd::Draw {

using EffectWorkerRow = std::array<EffectWorker, kSurfaceTypeCount>;

const EffectWorkerRow& EffectFillWorkers();      // effect_fill.cpp
const EffectWorkerRow& EffectFadeWorkers();      // effect_fade.cpp
const EffectWorkerRow& EffectAddColorWorkers();  // effect_color.cpp
const EffectWorkerRow& EffectSubColorWorkers();  // effect_color.cpp
const EffectWorkerRow& EffectNegateWorkers();    // effect_negate_mosaic.cpp
const EffectWorkerRow& EffectMosaicWorkers();    // effect_negate_mosaic.cpp

// [kind][format], every row above in the order of EffectKind.
const EffectWorkerTable& AllEffectWorkers();

// Hands the table to the drawing layer (SetEffectWorkers), so that
// CSurfaceInfo::Effect reaches the workers. A program calls it once before
// it draws; calling it again changes nothing.
void InstallEffectWorkers();

}  // namespace tamskGameSDK3rd::Draw
