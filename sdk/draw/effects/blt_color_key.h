// The colour-key copy: a source pixel equal to the key leaves its
// destination pixel as it was; every other one is copied as BLT_COPY
// converts it. The key is compared on the packed source pixel before any
// conversion: the whole 16-bit word of RGB565 and RGB555 (bit 15 included),
// the colour word of the 16-bit alpha formats, three bytes of the 24-bit
// formats, all four bytes of the X formats (a key pixel with X != 0 is
// drawn) and bytes 0-2 of the ARGB8888 and ABGR8888 formats (any alpha).
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/pixel_convert.h"
#include "sdk/draw/effects/quad_rows.h"

namespace tamskGameSDK3rd::Draw {

// How many leading bytes of a source pixel the key test compares.
template <SurfaceType S>
inline constexpr int kKeyBytes = PixelFormat<S>::kIsWordColor                   ? 2
                                 : PixelFormat<S>::kAlpha == AlphaLayout::Unused ? 4
                                                                                 : 3;

template <SurfaceType D, SurfaceType S>
struct ColorKeyPixel {
  using Value = BltKey;
  static constexpr int kTested = kKeyBytes<S>;
  static constexpr std::uint32_t kTestedMask = kTested == 4 ? 0xFFFFFFFFu : (1u << 8 * kTested) - 1;
  static constexpr bool kQuadRow = kIsByteQuad<D> && kIsByteQuad<S>;

  explicit ColorKeyPixel(const Value& key) {
    std::memcpy(&key_, key.bytes.data(), 4);
    key_ &= kTestedMask;
  }

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    std::uint32_t tested = 0;
    std::memcpy(&tested, s, kTested);  // never past the pixel
    if (tested != key_) {
      ConvertBltPixel<D, S>(d, s);
    }
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuadRow
  {
    const std::uint32_t key = key_;
    MapQuadRow(d, s, n, [key](U32x4 sv, U32x4 dv) {
      U32x4 written;
      if constexpr (D == S) {
        written = sv;
      } else {
        written = ConvertQuad<D, S>(sv);
      }
      const U32x4 keep = EqualLanes(sv & kTestedMask, U32x4{} + key);
      return (dv & keep) | (written & ~keep);
    });
  }

 private:
  std::uint32_t key_ = 0;
};

// The colour-key routes with their workers.
std::span<const BltRoute> BltColorKeyRoutes();

}  // namespace tamskGameSDK3rd::Draw
