// The constant tables of the sprite renderer: cosines and sines of 1024
// angles per turn for rotated images, and the shade rows that darken a
// channel under a shadow.
#pragma once

#include <array>
#include <cstdint>

namespace table {

// cos and sin of one angle in 16.16 fixed point.
struct RotationEntry {
  std::int32_t cos;
  std::int32_t sin;
};

inline constexpr int kRotationSteps = 1024;

// floor(65536 x cos) and floor(65536 x sin) of angle / 1024 of a turn, the
// quarter turns exact; only the low 10 bits of the angle count.
const RotationEntry& RotationAt(int angle);

// Row r (a shadow intensity 0..255) maps a channel value i to
// i - floor(50 x r x i / 65536): row 0 leaves it, row 255 darkens it by
// about a fifth.
using ShadeTable = std::array<std::array<std::uint8_t, 256>, 256>;
const ShadeTable& GetShadeTable();

// Builds the shade table now rather than at its first use.
void BuildShadeTable();

}  // namespace table
