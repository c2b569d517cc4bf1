// The one loop every two-plane worker instantiates: clip, address the first
// visible pixels, then walk the visible rectangle unscaled or stretched and
// apply the worker's per-pixel operation to each destination pixel.
//
// An operation is a class template Op<D, S> over the destination and source
// formats with
//   using Value = ...;                      what the dispatcher hands over
//   explicit Op(const Value&);              runs once per command
//   void operator()(uint8_t* d, const uint8_t* s) const;   one pixel
// and optionally
//   void Pair(uint32_t& d, uint32_t s) const;  two 16-bit pixels per word
//   void Row(uint8_t* d, const uint8_t* s, int n) const;  a whole unscaled row
//   void RowAvx2(uint8_t* d, const uint8_t* s, int n) const;  the same, AVX2
//   void RowsAvx2(uint8_t* d, ptrdiff_t dPitch, const uint8_t* s,
//                 ptrdiff_t sPitch, int n, int rows) const;  every row, AVX2
//   static constexpr bool kStepsAfterReading = true;  the lagging stretch
// Row, RowAvx2 and RowsAvx2 are the operation's row kernels
// (row_kernel.h), the Rows forms where paying the set-up once per row would
// cost a small sprite about as much as its pixels. Each must give exactly what the per-pixel
// step gives, and runs when the processor's kernel is chosen; otherwise,
// and on every stretched walk, the per-pixel step runs.
// The lagging stretch (the MMX blend's) takes the current source pixel and
// steps afterwards, so it reads one carry behind the others, never outside
// the source rectangle.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/clip_blt.h"
#include "sdk/draw/effects/row_kernel.h"
#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

template <class Op>
concept BltPairedOp = requires(const Op& op, std::uint32_t& d, std::uint32_t s) { op.Pair(d, s); };

template <class Op>
concept BltAvx2RowOp = requires(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n) {
  op.RowAvx2(d, s, n);
};

template <class Op>
concept BltAvx2RowsOp = requires(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n,
                                 std::ptrdiff_t pitch) { op.RowsAvx2(d, pitch, s, pitch, n, n); };

template <class Op>
concept BltLaggingOp = Op::kStepsAfterReading;

template <class Op>
concept BltRowOp = requires(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n) {
  op.Row(d, s, n);
};

// The paired form of a 16-bit row: a lead pixel when the first destination
// column is odd, then whole 32-bit words (left pixel in the low half), then
// a trailing pixel. The source is read as it falls.
template <class Op>
void BltPairedRow(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n, bool oddStart) {
  static_assert(std::endian::native == std::endian::little);
  if (oddStart) {
    op(d, s);
    d += 2;
    s += 2;
    --n;
  }
  for (int words = n >> 1; words > 0; --words, d += 4, s += 4) {
    std::uint32_t dw;
    std::uint32_t sw;
    std::memcpy(&dw, d, 4);
    std::memcpy(&sw, s, 4);
    op.Pair(dw, sw);
    std::memcpy(d, &dw, 4);
  }
  if ((n & 1) != 0) {
    op(d, s);
  }
}

// The frame with the row kernel given: what the tests hold kernels against
// their generic instances with.
template <template <SurfaceType, SurfaceType> class Op, SurfaceType D, SurfaceType S>
int BltFrameWith(RowKernel kernel, const CSurfaceInfo& source, CSurfaceInfo& destination,
                 const typename Op<D, S>::Value& value, const BltInfo& info) {
  ClipResult clip;
  if (ClipBlt(&destination, &source, &info, &clip) != 0) {
    return BLT_RESULT_FAILED;  // nothing visible
  }
  const Op<D, S> op(value);
  constexpr std::ptrdiff_t kDst = BytesPerPixel(D);
  constexpr std::ptrdiff_t kSrc = BytesPerPixel(S);
  const int count = clip.dst.right - clip.dst.left;
  const int rows = clip.dst.bottom - clip.dst.top;
  const std::ptrdiff_t sourcePitch = source.pitch;
  const std::ptrdiff_t destinationPitch = destination.pitch;
  const std::uint8_t* s = source.pixels + clip.src.top * sourcePitch + clip.src.left * kSrc;
  std::uint8_t* d = destination.pixels + clip.dst.top * destinationPitch + clip.dst.left * kDst;

  // Offsets, not pointers, carry the walk: a step past the last row or
  // column is never formed as an address.
  if (clip.unscaled) {
    const auto eachRow = [&](auto row) {
      for (int y = 0; y < rows; ++y) {
        row(d + y * destinationPitch, s + y * sourcePitch);
      }
    };
    if constexpr (BltAvx2RowsOp<Op<D, S>>) {
      if (kernel == RowKernel::Avx2) {
        op.RowsAvx2(d, destinationPitch, s, sourcePitch, count, rows);
        return BLT_RESULT_DONE;
      }
    }
    if constexpr (BltAvx2RowOp<Op<D, S>>) {
      if (kernel == RowKernel::Avx2) {
        eachRow([&](std::uint8_t* dRow, const std::uint8_t* sRow) {
          op.RowAvx2(dRow, sRow, count);
        });
        return BLT_RESULT_DONE;
      }
    }
    if constexpr (BltRowOp<Op<D, S>>) {
      if (kernel != RowKernel::Generic) {
        eachRow([&](std::uint8_t* dRow, const std::uint8_t* sRow) { op.Row(dRow, sRow, count); });
        return BLT_RESULT_DONE;
      }
    }
    if constexpr (BltPairedOp<Op<D, S>>) {
      const bool oddStart = (clip.dst.left & 1) != 0;
      eachRow([&](std::uint8_t* dRow, const std::uint8_t* sRow) {
        BltPairedRow(op, dRow, sRow, count, oddStart);
      });
    } else {
      eachRow([&](std::uint8_t* dRow, const std::uint8_t* sRow) {
        for (int i = 0; i < count; ++i) {
          op(dRow + i * kDst, sRow + i * kSrc);
        }
      });
    }
    return BLT_RESULT_DONE;
  }

  // Stretched: integer error terms, a sum of exactly 0 counting as a step.
  constexpr bool kLagging = BltLaggingOp<Op<D, S>>;
  const auto carries = [](int& error, int remainder, int divisor) {
    error += remainder;
    if (error < 0) {
      return false;
    }
    error -= divisor;
    return true;
  };
  std::ptrdiff_t rowOffset = 0;
  int ey = clip.yError;
  for (int y = 0; y < rows; ++y) {
    if (!kLagging && carries(ey, clip.yRemainder, clip.yDivisor)) {
      rowOffset += sourcePitch;
    }
    std::uint8_t* const dRow = d + y * destinationPitch;
    std::ptrdiff_t offset = rowOffset;
    int ex = clip.xError;
    for (int i = 0; i < count; ++i) {
      if (!kLagging && carries(ex, clip.xRemainder, clip.xDivisor)) {
        offset += kSrc;
      }
      op(dRow + i * kDst, s + offset);
      offset += clip.xStep * kSrc;
      if (kLagging && carries(ex, clip.xRemainder, clip.xDivisor)) {
        offset += kSrc;
      }
    }
    rowOffset += clip.yStep * sourcePitch;
    if (kLagging && carries(ey, clip.yRemainder, clip.yDivisor)) {
      rowOffset += sourcePitch;
    }
  }
  return BLT_RESULT_DONE;
}

// The frame with this processor's row kernel, chosen once per command.
template <template <SurfaceType, SurfaceType> class Op, SurfaceType D, SurfaceType S>
int BltFrame(const CSurfaceInfo& source, CSurfaceInfo& destination,
             const typename Op<D, S>::Value& value, const BltInfo& info) {
  return BltFrameWith<Op, D, S>(SelectedRowKernel(), source, destination, value, info);
}

// The worker of a route: the frame over `Op` for (wd, ws), stored in the
// table for the routed pair.
#define KV_BLT_ROUTE_TO(Op, kind, destination, source, wd, ws, name) \
  ::tamskGameSDK3rd::Draw::BltRoute::Make<kind>(                      \
      destination, source, &::tamskGameSDK3rd::Draw::BltFrame<Op, wd, ws>, #name),

}  // namespace tamskGameSDK3rd::Draw
