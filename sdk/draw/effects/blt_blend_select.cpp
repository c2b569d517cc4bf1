/*
 * Picks between the MMX-style and the table-driven XRGB8888 blend on every call by the processor's
 * feature flags; SelectBy takes the flags as a parameter, so either path can be driven directly.
 */
#include "sdk/draw/effects/blt_blend_select.h"

#include "sdk/draw/cpu_feature.h"
#include "sdk/draw/effects/blt_blend.h"
#include "sdk/draw/effects/blt_blend_xrgb8888_mmx.h"
#include "sdk/draw/effects/blt_frame.h"

namespace tamskGameSDK3rd::Draw {

int BltBlendXRGB8888(const CSurfaceInfo& source, CSurfaceInfo& destination,
                     const std::uint8_t& alpha, const BltInfo& info) {
  return BltFrame<BlendPixel, ST_XRGB8888, ST_XRGB8888>(source, destination, alpha, info);
}

int BltBlendXRGB8888SelectBy(std::uint32_t cpuFlags, const CSurfaceInfo& source,
                             CSurfaceInfo& destination, std::uint8_t alpha, const BltInfo& info) {
  // Only the CPU_MMX bit is tested, so other bits change nothing and a flags word of 0 takes the
  // plain worker.
  if ((cpuFlags & CPU_MMX) != 0) {
    return BltBlendXRGB8888MMX(source, destination, alpha, info);
  }
  return BltBlendXRGB8888(source, destination, alpha, info);
}

int BltBlendXRGB8888Select(const CSurfaceInfo& source, CSurfaceInfo& destination,
                           const std::uint8_t& alpha, const BltInfo& info) {
  // GetInstance creates the instance on first use; it is never null.
  return BltBlendXRGB8888SelectBy(CCPUFeature::GetInstance()->GetFlags(), source, destination,
                                  alpha, info);
}

}  // namespace tamskGameSDK3rd::Draw
