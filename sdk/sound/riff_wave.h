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

// Walks the open parser from its start; on kNoData the format is already
// filled.
RiffWaveStep ReadRiffWave(HMMIO mmio, RiffWaveLayout& layout);

}  // namespace tamskGameSDK3rd
