// The colour-key copy: a source pixel equal to the key leaves its
// destination pixel as it was; every other one is copied as BLT_COPY
// converts it. The key is compared on the packed source pixel before any
// conversion: the whole 16-bit word of RGB565 and RGB555 (bit 15 included),
// the colour word of the 16-bit alpha formats, three bytes of the 24-bit
// formats, all four bytes of the X formats (a key pixel with X != 0 is
// drawn) and bytes 0-2 of the ARGB8888 and ABGR8888 formats (any alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/blend_lookups.h"
#include "sdk/draw/effects/blend_quads.h"
#include "sdk/draw/effects/color_key_avx2.h"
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
  // The conversion of a source pixel p between byte quads of one channel
  // order as (p & kWrittenKeep) | kWrittenSet (ConvertQuad): an alpha
  // destination takes the source's alpha or 255, an X destination 0.
  static constexpr std::uint32_t kWrittenKeep =
      D == S || (PixelFormat<D>::kAlpha == AlphaLayout::Byte &&
                 PixelFormat<S>::kAlpha == AlphaLayout::Byte)
          ? 0xFFFFFFFFu
          : 0x00FFFFFFu;
  static constexpr std::uint32_t kWrittenSet =
      D != S && PixelFormat<D>::kAlpha == AlphaLayout::Byte &&
              PixelFormat<S>::kAlpha != AlphaLayout::Byte
          ? 0xFF000000u
          : 0u;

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

  // Sixteen pixels without key pixels are written without reading the
  // destination; groups of four with key pixels keep the destination there,
  // so a row costs about a copy at any share of key pixels.
  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuadRow
  {
    const U32x4 key = U32x4{} + key_;
    int i = 0;
    for (; i + 16 <= n; i += 16) {
      U32x4 s0, s1, s2, s3;
      std::memcpy(&s0, s + 4 * i, 16);
      std::memcpy(&s1, s + 4 * i + 16, 16);
      std::memcpy(&s2, s + 4 * i + 32, 16);
      std::memcpy(&s3, s + 4 * i + 48, 16);
      const U32x4 k0 = EqualLanes(s0 & kTestedMask, key);
      const U32x4 k1 = EqualLanes(s1 & kTestedMask, key);
      const U32x4 k2 = EqualLanes(s2 & kTestedMask, key);
      const U32x4 k3 = EqualLanes(s3 & kTestedMask, key);
      if (NoLanes(k0 | k1 | k2 | k3)) {
        s0 = Written(s0);
        s1 = Written(s1);
        s2 = Written(s2);
        s3 = Written(s3);
        std::memcpy(d + 4 * i, &s0, 16);
        std::memcpy(d + 4 * i + 16, &s1, 16);
        std::memcpy(d + 4 * i + 32, &s2, 16);
        std::memcpy(d + 4 * i + 48, &s3, 16);
        continue;
      }
      Group(d + 4 * i, s0, k0);
      Group(d + 4 * i + 16, s1, k1);
      Group(d + 4 * i + 32, s2, k2);
      Group(d + 4 * i + 48, s3, k3);
    }
    for (; i + 4 <= n; i += 4) {
      U32x4 sv;
      std::memcpy(&sv, s + 4 * i, 16);
      Group(d + 4 * i, sv, EqualLanes(sv & kTestedMask, key));
    }
    if (i < n) {
      MapQuadRow(d + 4 * i, s + 4 * i, n - i, [key](U32x4 sv, U32x4 dv) {
        return Select(EqualLanes(sv & kTestedMask, key), dv, Written(sv));
      });
    }
  }

  // Between formats of one channel order, eight pixels to a vector, every
  // row in one call; the rest of each row as Row does it.
  void RowsAvx2(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s,
                std::ptrdiff_t sPitch, int n, int rows) const
    requires(kQuadRow && !kCrossed<D, S>)
  {
    const int done = ColorKeyRowsAvx2(d, dPitch, s, sPitch, n, rows, kTestedMask, key_,
                                      kWrittenKeep, kWrittenSet);
    if (done < n) {
      for (int y = 0; y < rows; ++y) {
        Row(d + y * dPitch + 4 * done, s + y * sPitch + 4 * done, n - done);
      }
    }
  }

 private:
  static U32x4 Written(U32x4 sv)
    requires kQuadRow
  {
    if constexpr (D == S) {
      return sv;
    } else {
      return ConvertQuad<D, S>(sv);
    }
  }

  // Four pixels at d from sv, where `keep` marks the key pixels. The
  // selection is made without a branch, which key pixels spread at random
  // would defeat.
  static void Group(std::uint8_t* d, U32x4 sv, U32x4 keep)
    requires kQuadRow
  {
    U32x4 dv;
    std::memcpy(&dv, d, 16);
    const U32x4 kept = Select(keep, dv, Written(sv));
    std::memcpy(d, &kept, 16);
  }

  std::uint32_t key_ = 0;
};

// The colour-key routes with their workers.
std::span<const BltRoute> BltColorKeyRoutes();

}  // namespace tamskGameSDK3rd::Draw
