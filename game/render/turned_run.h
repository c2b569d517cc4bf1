// The bilinear samples of a turned picture along one target row: each
// target pixel's filtered colour and what it casts into the near and far
// shadows. TurnImage walks its rows through these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace table {

// A run of target pixels whose 2 x 2 source neighbourhoods all lie in the
// source: the first at the 16.16 source position (u, v), each next one
// (du, dv) further. `source` is the first source row, `pitch` the distance
// between rows in pixels. The outputs take `count` values each.
struct TurnedRun {
  const std::uint32_t* source;
  std::ptrdiff_t pitch;
  std::int64_t u, v, du, dv;
  int count;
  std::uint32_t* pixels;
  std::uint8_t* nearCast;
  std::uint8_t* farCast;
  std::uint8_t* farEdge;
};

// Samples the whole run one pixel at a time.
void SampleRun(const TurnedRun& run);

// Samples the run eight pixels at a time in AVX2, exactly as SampleRun
// does, when it has eight pixels or more; false, sampling nothing, when it
// is shorter. Only for processors with AVX2, and runs whose positions and
// source indices fit 31 bits (FitsVectorRuns).
bool SampleRunAvx2(const TurnedRun& run);

// Whether every run over a source of w x h pixels, `pitch` pixels a row,
// may take SampleRunAvx2 under the chosen processor code (widest_row.h).
bool FitsVectorRuns(int w, int h, std::ptrdiff_t pitch);

}  // namespace table
