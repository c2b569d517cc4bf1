// PSD files: header, sections, channels and PackBits rows.
#include <cstdint>
#include <vector>

#include "sdk/draw/psd_image.h"

using namespace tamskGameSDK3rd::Draw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  // A non-zero result means the header was rejected, so nothing is decoded.
  if (ReadPsdSize(data, size, &width, &height) != 0) return 0;
  // Caps the picture at 1<<20 pixels, so the ARGB buffer stays within 4 MiB.
  if (width < 1 || height < 1 || static_cast<std::int64_t>(width) * height > (1 << 20)) return 0;
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(width) * height * 4);
  DecodePsd(data, size, width, height, argb.data());
  return 0;
}
