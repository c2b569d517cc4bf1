#include "tests/sdk/draw/effects/two_factor_reference.h"

#include "sdk/draw/surface_type.h"
#include "tests/sdk/draw/effects/blend_reference.h"

namespace two_factor_reference {
namespace {

using namespace tamskGameSDK3rd::Draw;

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// Each channel of a 16-bit colour x row / 15, rounded down; bit 15 dropped.
int ScaledWord(int type, int word, int row) {
  const bool is565 = type == ST_RGB565 || type == ST_RGB565_ALPHA;
  const int redShift = is565 ? 11 : 10;
  const int greenMax = is565 ? 63 : 31;
  const int r = (word >> redShift & 31) * row / 15;
  const int g = (word >> 5 & greenMax) * row / 15;
  const int b = (word & 31) * row / 15;
  return r << redShift | g << 5 | b;
}

}  // namespace

void Blend2(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int sourceFactor,
            int destinationFactor) {
  if (dt != ST_RGB565 && dt != ST_RGB555) {
    blend_reference::Blend2(dt, d, st, s, sourceFactor, destinationFactor);
    return;
  }
  int sourceRow = sourceFactor >> 4;
  int destinationRow = destinationFactor >> 4;
  if (st != dt) {
    // From the alpha twin: the source's level scales its factor, and the
    // destination weighs as a pixel of level 15.
    sourceRow = sourceFactor * (16 * (s[2] & 15)) / 255 >> 4;
    destinationRow = destinationFactor * 240 / 255 >> 4;
  }
  const int sum = ScaledWord(dt, Word(s), sourceRow) + ScaledWord(dt, Word(d), destinationRow);
  d[0] = static_cast<std::uint8_t>(sum);
  d[1] = static_cast<std::uint8_t>(sum >> 8);
}

}  // namespace two_factor_reference
