// Runs one decoder over a fuzz input held in a registered memory block:
// open, read everything in uneven pieces, seek into the middle, read again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sdk/file/memory_block.h"
#include "sdk/sound/sound_stream.h"

inline void DriveSoundStream(tamskGameSDK3rd::ISoundStream& stream, const uint8_t* data, size_t size) {
  using namespace tamskGameSDK3rd;
  if (size == 0) {
    return;
  }
  std::vector<uint8_t> copy(data, data + size);  // the stream must not write into it
  const std::string name = RegisterMemoryBlock(copy.data(), static_cast<uint32_t>(copy.size()));
  if (stream.Open(name) == 0) {
    std::vector<uint8_t> buffer(7777);
    // Bounded: a tiny file may claim hours of audio.
    for (int i = 0; i < 64 && stream.Read(buffer.data(), 1000 + i * 97) > 0; ++i) {
    }
    stream.GetCurrentPos();
    const int32_t length = stream.GetLength();
    if (length > 0 && stream.SetCurrentPos(length / 2) == 0) {
      stream.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
    }
  }
  stream.Close();
  UnregisterMemoryBlock(copy.data());
  if (!std::equal(copy.begin(), copy.end(), data)) {
    __builtin_trap();
  }
}
