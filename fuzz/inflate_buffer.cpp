// InflateBuffer on arbitrary marked streams, with a small output limit, and
// DeflateBuffer checked against it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sdk/file/zlib_buffer.h"

using namespace tamskGameSDK3rd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t inflated_size = 0;
  InflateBuffer(inflated_size, data, size, size_t{1} << 22);

  size_t deflated_size = 0;
  const std::unique_ptr<char[]> deflated = DeflateBuffer(deflated_size, data, size);
  if (!deflated) std::abort();
  const std::unique_ptr<char[]> round_trip = InflateBuffer(inflated_size, deflated.get(), deflated_size);
  if (!round_trip || inflated_size != size || (size > 0 && std::memcmp(round_trip.get(), data, size) != 0)) {
    std::abort();
  }
  return 0;
}
