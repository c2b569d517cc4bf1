/*
 * Both tables are filled once, on the first call to GetTables, through a function-local static.
 * Cos and Atan index them directly.
 */
#include "sdk/core/trig_table.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tamskGameSDK3rd {
namespace {

struct Tables {
  Tables() {
    for (int i = 0; i < CTrigTable::kCosineCount; ++i) {
      // Index 0 gives 65536, which needs more than 16 bits. Index 128, a quarter turn, truncates
      // to 0.
      cosines[i] = static_cast<std::int32_t>(std::cos(i * 2 * std::numbers::pi / CTrigTable::kCosineCount) * 65536.0);
    }
    for (int i = 0; i < CTrigTable::kArctangentCount; ++i) {
      // Index 128 gives atan(0.5) in 1/65536 of a turn, truncated to 4836.
      arctangents[i] = static_cast<std::int16_t>(std::atan(i / 256.0) * (65536.0 / (2 * std::numbers::pi)));
    }
  }
  std::array<std::int32_t, CTrigTable::kCosineCount> cosines;
  std::array<std::int16_t, CTrigTable::kArctangentCount> arctangents;
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

std::int32_t CTrigTable::Cos(int index) {
  return GetTables().cosines[index];
}

std::int16_t CTrigTable::Atan(int index) {
  return GetTables().arctangents[index];
}

}  // namespace tamskGameSDK3rd
