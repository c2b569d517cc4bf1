/*
 * Samples a run of a turned picture one pixel at a time, the path taken when SampleRunAvx2 is not
 * used, and judges whether a source's runs may take SampleRunAvx2.
 */
#include "game/render/turned_run.h"

#include "game/render/pixel_ops.h"
#include "game/render/widest_row.h"

namespace table {

void SampleRun(const TurnedRun& run) {
  std::int64_t u = run.u;
  std::int64_t v = run.v;
  for (int i = 0; i < run.count; ++i, u += run.du, v += run.dv) {
    const std::uint32_t* top = run.source + (v >> 16) * run.pitch + (u >> 16);
    const std::uint32_t* bottom = top + run.pitch;
    // fx and fy are the top 8 bits of the fractions: weights out of 256 for the right column and
    // the lower row.
    const std::uint32_t fx = static_cast<std::uint32_t>(u >> 8 & 0xFF);
    const std::uint32_t fy = static_cast<std::uint32_t>(v >> 8 & 0xFF);
    const std::uint32_t mixedTop = MixPixels(top[0], top[1], fx, 256 - fx);
    const std::uint32_t mixedBottom = MixPixels(bottom[0], bottom[1], fx, 256 - fx);
    run.pixels[i] = MixPixels(mixedTop, mixedBottom, fy, 256 - fy);
    // The filtered alpha, as the shadows read it.
    const std::uint32_t a00 = top[0] >> 24, a01 = top[1] >> 24, a10 = bottom[0] >> 24, a11 = bottom[1] >> 24;
    const std::uint32_t alpha = ((a11 * fx + a10 * (256 - fx)) * fy + (a01 * fx + a00 * (256 - fx)) * (256 - fy)) >> 16;
    // Alphas summing to 1018 or more, within 2 of opaque, cast a full near shadow.
    run.nearCast[i] = static_cast<std::uint8_t>(a00 + a01 + a10 + a11 >= 1018 ? 255 : alpha);
    // Truncated at each step: alpha 255 gives 63 + 127 = 190, and farEdge 47 + 95 = 142.
    const std::uint32_t far = alpha / 4 + alpha / 2;
    run.farCast[i] = static_cast<std::uint8_t>(far);
    run.farEdge[i] = static_cast<std::uint8_t>(far / 4 + far / 2);
  }
}

bool FitsVectorRuns(int w, int h, std::ptrdiff_t pitch) {
  // These limits keep 16.16 positions and gather indices below 2^31.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  return RunsAvx2Rows() && std::int64_t{w} * 65536 < kLimit && std::int64_t{h} * 65536 < kLimit && pitch >= w &&
         static_cast<std::int64_t>(pitch) * h < kLimit;
}

}  // namespace table
