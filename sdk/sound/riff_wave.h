// The chunk walk that both wave decoders share: RIFF "WAVE", its "fmt " and
// its "data" chunk, with every size checked against the bytes present.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mmio.h"

namespace tamskGameSDK3rd {

struct RiffWaveLayout {
  // The format chunk's bytes, at least 18 (zero-filled past a short chunk),
  // with cbSize cut to the extra bytes really present.
  std::vector<uint8_t> format;
  uint32_t data_offset = 0;
  // The data chunk's size, cut to the bytes present.
  uint32_t data_size = 0;
};

enum class RiffWaveStep { kDone, kNotWave, kNoFormat, kNoData };

// The largest file the parser reaches: its offsets are 32-bit and signed.
inline constexpr uint64_t kMaxRiffFileSize = 0x7FFFFFFF;

// Whether the milliseconds that the bytes last at the rate fit a stream's
// int length (the rate is above 0).
inline bool LengthFitsMilliseconds(uint64_t bytes, uint32_t bytes_per_second) {
  return bytes * 1000 / bytes_per_second <= 0x7FFFFFFF;
}

// Walks the open parser from its start; on kNoData the format is already
// filled.
RiffWaveStep ReadRiffWave(HMMIO mmio, RiffWaveLayout& layout);

}  // namespace tamskGameSDK3rd
