/*
 * Builds the rotation and shade tables once each, in function-local statics, on the first call of
 * their getters; BuildShadeTable only makes that first call early. Every later call returns a
 * reference to the same array.
 */
#include "game/render/render_tables.h"

#include <cmath>
#include <numbers>

namespace table {
namespace {

std::array<RotationEntry, kRotationSteps> MakeRotationTable() {
  std::array<RotationEntry, kRotationSteps> entries{};
  for (int i = 0; i < kRotationSteps; ++i) {
    const double turn = 2 * std::numbers::pi * i / kRotationSteps;
    entries[i] = {static_cast<std::int32_t>(std::floor(65536.0 * std::cos(turn))),
                  static_cast<std::int32_t>(std::floor(65536.0 * std::sin(turn)))};
  }
  // Exact quarter turns: floor would make cos(90 degrees) a rounding error
  // away from 0 and an unrotated sprite a pixel off.
  entries[0] = {65536, 0};
  entries[256] = {0, 65536};
  entries[512] = {-65536, 0};
  entries[768] = {0, -65536};
  return entries;
}

ShadeTable MakeShadeTable() {
  ShadeTable rows{};
  for (int r = 0; r < 256; ++r) {
    for (int i = 0; i < 256; ++i) {
      // With r = 255 and i = 255: 50 x 255 x 255 = 3251250, divided by 65536 gives 49, so the
      // entry is 206.
      rows[r][i] = static_cast<std::uint8_t>(i - 50 * r * i / 65536);
    }
  }
  return rows;
}

}  // namespace

const RotationEntry& RotationAt(int angle) {
  static const std::array<RotationEntry, kRotationSteps> entries = MakeRotationTable();
  // Masking by 1023 wraps any angle, negatives included: -1 gives entry 1023.
  return entries[angle & (kRotationSteps - 1)];
}

const ShadeTable& GetShadeTable() {
  static const ShadeTable rows = MakeShadeTable();
  return rows;
}

void BuildShadeTable() { GetShadeTable(); }

}  // namespace table
