// The copy operation: every visible destination pixel becomes its source
// pixel converted to the destination format (ConvertBltPixel). Same-format
// rows are copied as blocks, 16-bit ones two pixels to a word, and the
// copies between four-byte formats and onto the 16-bit formats run as
// vector rows, those onto the 16-bit formats with AVX2 where the processor
// has it.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/narrow_avx2.h"
#include "sdk/draw/effects/pixel_convert.h"
#include "sdk/draw/effects/quad_rows.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
struct CopyPixel {
  using Value = BltNoValue;
  static constexpr bool kBlockRow = D == S && PixelFormat<D>::kBytes >= 3 &&
                                    PixelFormat<D>::kAlpha != AlphaLayout::Level;
  static constexpr bool kPairedRow = D == S && PixelFormat<D>::kBytes == 2;
  static constexpr bool kQuadRow = D != S && kIsByteQuad<D> && kIsByteQuad<S>;
  static constexpr bool kNarrowRow = (D == ST_RGB565 || D == ST_RGB555) && kIsByteQuad<S>;

  explicit CopyPixel(const Value&) {}

  void operator()(std::uint8_t* d, const std::uint8_t* s) const { ConvertBltPixel<D, S>(d, s); }

  void Pair(std::uint32_t& d, std::uint32_t s) const
    requires kPairedRow
  {
    d = s;
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires(kBlockRow || kQuadRow || kNarrowRow)
  {
    if constexpr (kBlockRow) {
      std::memcpy(d, s, static_cast<std::size_t>(n) * PixelFormat<D>::kBytes);
    } else if constexpr (kQuadRow) {
      MapQuadRow(d, s, n, [](U32x4 sv, U32x4) { return ConvertQuad<D, S>(sv); });
    } else {
      NarrowQuadRow(d, s, n, [](U16x8 low, U16x8 high) { return NarrowQuad<D, S>(low, high); });
    }
  }

  void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kNarrowRow
  {
    const int done =
        NarrowRowAvx2(d, s, n, kPixelFormats[S].redByte == 0, D == ST_RGB565);
    Row(d + 2 * done, s + 4 * done, n - done);
  }
};

// The copy routes with their workers.
std::span<const BltRoute> BltCopyRoutes();

}  // namespace tamskGameSDK3rd::Draw
