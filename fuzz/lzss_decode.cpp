// The LZSS decoder on arbitrary streams, and the encoder checked against
// it. Input: a 2-byte decoded length, then the stream.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sdk/file/lzss.h"

using tamskGameSDK3rd::CLZSS;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t length = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8;
  const char* stream = reinterpret_cast<const char*>(data + 2);
  CLZSS lzss;
  char* out = nullptr;
  lzss.Decode(stream, size - 2, out, length, true);
  delete[] out;

  // Whatever the encoder makes of the bytes must decode back to them.
  char* encoded = nullptr;
  uint32_t encoded_length = 0;
  const uint32_t source_length = static_cast<uint32_t>(size - 2);
  if (lzss.Encode(stream, encoded, source_length, encoded_length, true) == 0) {
    char* decoded = nullptr;
    if (lzss.Decode(encoded, encoded_length, decoded, source_length, true) != 0 ||
        std::memcmp(decoded, stream, source_length) != 0) {
      std::abort();
    }
    delete[] decoded;
    delete[] encoded;
  }
  return 0;
}
