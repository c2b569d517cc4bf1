// The fade by a level L (0-255). Plain formats darken their colour: 24- and
// 32-bit channels become c x L / 255 (MulTable), the X byte 0; 16-bit pixels
// go through a row of the level tables, RGB555 row L >> 4 and RGB565 row
// (L & 0xE0) >> 4, an even row only, so that even L = 255 darkens an RGB565
// picture to 14/15 and every L below 32 blackens it. Alpha formats keep
// their colour and scale the alpha: a level a as (a & 15) x 16 through
// MulTable and back by >> 4, an alpha byte through MulTable.
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/effect_frame.h"
#include "sdk/draw/effects/effect_workers.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {
namespace {

template <SurfaceType T>
class FadePixels {
 public:
  using Format = PixelFormat<T>;

  explicit FadePixels(std::uint32_t operand) : level_(operand & 0xFF) {}

  void Row(std::uint8_t* row, int count) const {
    if constexpr (Format::kAlpha == AlphaLayout::Level) {
      const std::uint8_t* const mul = MulTable[level_];
      for (int i = 0; i < count; ++i) {
        std::uint8_t& alpha = row[4 * i + 2];
        alpha = static_cast<std::uint8_t>(mul[(alpha & 15) * 16] >> 4);
      }
    } else if constexpr (Format::kAlpha == AlphaLayout::Byte) {
      const std::uint8_t* const mul = MulTable[level_];
      for (int i = 0; i < count; ++i) {
        row[4 * i + 3] = mul[row[4 * i + 3]];
      }
    } else if constexpr (Format::kIsWordColor) {
      const std::uint16_t* const level =
          Format::kColor == ColorLayout::Rgb565 ? LevelTable565[(level_ & 0xE0) >> 4]
                                                : LevelTable555[(level_ & 0xF0) >> 4];
      for (int i = 0; i < count; ++i) {
        Format::WriteWord(row + 2 * i, level[Format::ReadWord(row + 2 * i)]);
      }
    } else {
      const std::uint8_t* const mul = MulTable[level_];
      for (int i = 0; i < count; ++i) {
        std::uint8_t* const p = row + Format::kBytes * i;
        p[0] = mul[p[0]];
        p[1] = mul[p[1]];
        p[2] = mul[p[2]];
        if constexpr (Format::kAlpha == AlphaLayout::Unused) {
          p[3] = 0;
        }
      }
    }
  }

 private:
  unsigned level_;
};

}  // namespace

const EffectWorkerRow& EffectFadeWorkers() {
  return EffectWorkerRowOf<RowWorker<FadePixels>::Of>::kRow;
}

}  // namespace tamskGameSDK3rd::Draw
