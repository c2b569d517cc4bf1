// The scan conversion every morph worker shares: the destination polygon is
// split at its top and bottom vertices into a left and a right boundary,
// both stepped row by row in 14.18 fixed point together with the matching
// source points, and each row yields one span of destination columns with
// the source texels to take for them.
//
// Each polygon row is drawn from its left boundary pixel to its right
// boundary pixel inclusive, the top and bottom rows included; with flag 0
// the texels reach the source end points exactly, with the flag set the
// source steps divide each edge and span into one part more.
//
// A polygon outside the frame's domain draws nothing: fewer than two points,
// a coordinate beyond +-8191, a source point outside the source, a boundary
// without an edge or with an edge that does not descend (zero height,
// repeated points, a polygon that is not convex). A row whose right end lies
// left of its left end draws nothing. The clip rectangle is cut to the
// destination. So every pixel written lies in the clip rectangle and every
// texel read lies between the source points, inside the source.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windef.h"
#include "sdk/draw/morph_info.h"

namespace tamskGameSDK3rd::Draw {

// A fixed-point value v stands for v / 2^18. The stepping is the 32-bit
// arithmetic of the design held in 64 bits, so that the differences of far
// apart points cannot overflow; where 32 bits suffice the results are equal.
using MorphFixed = std::int64_t;
inline constexpr int kMorphFraction = 18;
inline constexpr MorphFixed kMorphHalf = MorphFixed{1} << (kMorphFraction - 1);

// One row to draw: destination columns first..last of row y; the i-th of
// them takes the source texel (baseX + (accX >> 18), baseY + (accY >> 18))
// with accX = startX + i x stepX, and likewise for y.
struct MorphSpan {
  int y;
  int first;
  int last;
  int baseX;
  int baseY;
  MorphFixed startX;
  MorphFixed startY;
  MorphFixed stepX;
  MorphFixed stepY;
};

class MorphScan {
 public:
  // `destination` and `source` are the surfaces' sizes.
  MorphScan(const MorphInfo& info, SIZE destination, SIZE source);

  // The next row with something to draw, top to bottom; false after the
  // last.
  bool Next(MorphSpan* span);

 private:
  // A boundary edge: destination end points and the matching source points.
  struct Edge {
    POINT from;
    POINT to;
    POINT sourceFrom;
    POINT sourceTo;
  };

  // One boundary: its edges top to bottom, the current one and the
  // positions on it.
  struct Side {
    std::vector<Edge> edges;
    int current = -1;  // before the first edge
    MorphFixed x = 0, stepX = 0;
    MorphFixed sourceX = 0, sourceStepX = 0;
    MorphFixed sourceY = 0, sourceStepY = 0;
  };

  bool BuildSide(Side& side, const MorphInfo& info, int from, int to, int direction) const;
  // Puts `side` on edge `index` as at row `row` (its first row or later).
  void Enter(Side& side, int index, int row) const;
  // Moves `side` to row `row`: onto its next edge when that starts there,
  // else one step along the current one.
  void Advance(Side& side, int row) const;

  RECT clip_{};
  int flag_ = 0;
  int row_ = 0;
  int lastRow_ = -1;  // no row to draw until the polygon is accepted
  Side left_;
  Side right_;
};

}  // namespace tamskGameSDK3rd::Draw
