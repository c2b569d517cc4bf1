// Fixed-point trigonometry for the sprite code: 512 cosines per turn in 16.16
// and 256 arctangents in 1/65536 of a turn, built once before main runs.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd {

class CTrigTable {
 public:
  static constexpr int kCosineCount = 512;
  static constexpr int kArctangentCount = 256;

  // 65536 × cos(2π × index / 512), truncated toward zero; index 0..511.
  static std::int32_t Cos(int index);
  // 65536 / 2π × atan(index / 256), truncated toward zero; index 0..255.
  static std::int16_t Atan(int index);
};

}  // namespace tamskGameSDK3rd
