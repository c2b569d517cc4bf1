#include "sdk/file/archive_format.h"

#include <initializer_list>

namespace tamskGameSDK3rd::archive {

void ApplyHeaderKeystream(uint32_t (&words)[kHeaderWords]) {
  // Word 2 is never XORed, so scrambling and unscrambling start from the same seed.
  uint32_t state = words[2] ^ kHeaderKey;
  for (const int k : {7, 4, 6, 3, 5, 1}) {
    state = state * 1664525u + 1013904223u;
    words[k] ^= state;
  }
}

void ScrambleRun(uint8_t* bytes, size_t n, uint32_t length) {
  // The seed is the low byte of the length minus kRunKey, so the same bytes encode differently
  // under another length.
  uint8_t previous = static_cast<uint8_t>(length - kRunKey);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t plain = bytes[i];
    bytes[i] = static_cast<uint8_t>(plain ^ ((previous + i) & 0xFF));
    previous = plain;
  }
}

void UnscrambleRun(uint8_t* bytes, size_t n, uint32_t length) {
  uint8_t state = static_cast<uint8_t>(length - kRunKey);
  for (size_t i = 0; i < n; ++i) {
    // The state ends up equal to the plain byte, which is the "previous" value the scrambler used
    // for the next byte.
    state = static_cast<uint8_t>(((state + i) & 0xFF) ^ bytes[i]);
    bytes[i] = state;
  }
}

}  // namespace tamskGameSDK3rd::archive
