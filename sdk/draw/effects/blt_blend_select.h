// The constant-alpha blend of two XRGB8888 planes runs the worker with the
// MMX arithmetic (BltBlendXRGB8888MMX) when the processor reports MMX, as
// every x86-64 one does, so that is what the game shows; the plain worker,
// through the blend tables, serves processors without it.
#pragma once

#include <cstdint>

#include "sdk/draw/blt_command.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

// The plain worker: BLT_BLEND's table arithmetic (BlendPixel), skipping
// pixels of equal colour.
int BltBlendXRGB8888(const CSurfaceInfo& source, CSurfaceInfo& destination,
                     const std::uint8_t& alpha, const BltInfo& info);

// Chooses by the processor's feature word (CCPUFeature).
int BltBlendXRGB8888Select(const CSurfaceInfo& source, CSurfaceInfo& destination,
                           const std::uint8_t& alpha, const BltInfo& info);

// Chooses by `cpuFlags`: bit 2 (CPU_MMX) selects the MMX worker.
int BltBlendXRGB8888SelectBy(std::uint32_t cpuFlags, const CSurfaceInfo& source,
                             CSurfaceInfo& destination, std::uint8_t alpha, const BltInfo& info);

}  // namespace tamskGameSDK3rd::Draw
