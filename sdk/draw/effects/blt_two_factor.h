// The two-factor blend: each channel becomes source x source factor +
// destination x destination factor, nothing clamped and no pixel skipped.
// Plain 16-bit destinations mix by level-table rows and add the two words
// as one 16-bit sum, so an overflowing channel carries into the next; the
// byte formats and the 16-bit alpha formats take the two-factor step of
// pixel_blend.h, each byte kept modulo 256.
#pragma once

#include <cstdint>
#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/blend_lookups.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
class Blend2Pixel {
  using DF = PixelFormat<D>;
  using SF = PixelFormat<S>;
  static constexpr bool kLevels = DF::kIsWordColor && DF::kAlpha == AlphaLayout::None;

 public:
  using Value = BltBlend2Factors;

  // On a plain 16-bit destination a factor f is row f >> 4. From its alpha
  // twin the source row comes from the factor scaled by the source's alpha
  // level, and the destination counts as a pixel of level 15, so its row is
  // floor(15 f / 255) (0x80 gives 7 there, 8 from the plain format).
  explicit Blend2Pixel(const Value& factors)
      : sourceFactor_(factors.srcFactor), destinationFactor_(factors.dstFactor) {
    if constexpr (kLevels) {
      const unsigned destinationLevel =
          (SF::kCarriesAlpha ? Mul(LevelWeight(15), factors.dstFactor) : factors.dstFactor) >> 4;
      destinationRow_ = LevelRow<D>(destinationLevel);
    }
  }

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    if constexpr (kLevels) {
      const unsigned sourceLevel = AlphaScaled<S>(s, sourceFactor_) >> 4;
      DF::WriteWord(d, static_cast<std::uint16_t>(LevelRow<D>(sourceLevel)[SF::ReadWord(s)] +
                                                  destinationRow_[DF::ReadWord(d)]));
    } else {
      PixelBlend2<D, S>(d, s, sourceFactor_, destinationFactor_);
    }
  }

 private:
  unsigned sourceFactor_;
  unsigned destinationFactor_;
  const std::uint16_t* destinationRow_ = nullptr;
};

// The routes of BLT_BLEND2 with their workers.
std::span<const BltRoute> BltTwoFactorRoutes();

// The routes of BLT_BLEND2_COLORKEY with their workers.
std::span<const BltRoute> BltTwoFactorColorKeyRoutes();

}  // namespace tamskGameSDK3rd::Draw
