// The one loop every morph worker instantiates: the scan conversion of
// morph_scan.h hands over the rows, and the worker's per-pixel step runs on
// each destination pixel of a row with the source pixel at its texel.
//
// A step is a class template Op<D, S> over the destination and source
// formats, as for the two-plane workers:
//   using Value = ...;      BltNoValue, or BltKey for the colour-key steps
//   explicit Op(const Value&);
//   void operator()(uint8_t* d, const uint8_t* s) const;
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/effects/morph_scan.h"
#include "sdk/draw/morph_dispatch.h"
#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

// The step's value from the worker's: the colour key's bytes, or nothing.
template <class Value>
Value MorphValue(std::uint32_t value) {
  if constexpr (std::is_same_v<Value, BltKey>) {
    BltKey key;
    std::memcpy(key.bytes.data(), &value, 4);
    return key;
  } else {
    return Value{};
  }
}

template <template <SurfaceType, SurfaceType> class Op, SurfaceType D, SurfaceType S>
int MorphFrame(const CSurfaceInfo& source, CSurfaceInfo& destination, std::uint32_t value,
               const MorphInfo* info) {
  if (info == nullptr) {
    return -1;
  }
  const Op<D, S> op(MorphValue<typename Op<D, S>::Value>(value));
  constexpr std::ptrdiff_t kDst = BytesPerPixel(D);
  constexpr std::ptrdiff_t kSrc = BytesPerPixel(S);
  const std::ptrdiff_t sourcePitch = source.pitch;
  MorphScan scan(*info, SIZE{destination.width, destination.height},
                 SIZE{source.width, source.height});
  MorphSpan span;
  while (scan.Next(&span)) {
    std::uint8_t* d =
        destination.pixels + span.y * std::ptrdiff_t{destination.pitch} + span.first * kDst;
    const std::uint8_t* const base = source.pixels + span.baseY * sourcePitch + span.baseX * kSrc;
    MorphFixed x = span.startX;
    MorphFixed y = span.startY;
    for (int column = span.first; column <= span.last; ++column, d += kDst) {
      op(d, base + (y >> kMorphFraction) * sourcePitch + (x >> kMorphFraction) * kSrc);
      x += span.stepX;
      y += span.stepY;
    }
  }
  return 0;
}

// The worker of a route: the frame over `Op` for the routed pair.
#define KV_MORPH_ROUTE_TO(Op, kind, destination, source, name)                            \
  ::tamskGameSDK3rd::Draw::MorphRoute{                                                    \
      kind, destination, source, &::tamskGameSDK3rd::Draw::MorphFrame<Op, destination, source>, \
      #name},

}  // namespace tamskGameSDK3rd::Draw
