// PNG files through libpng from memory: the header read and, for pictures
// of a bounded size, the full decode to RGBA.
#include <cstdint>
#include <vector>

#include "platform/image/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  if (!platform::ReadPngSize(data, size, &width, &height)) return 0;
  if (static_cast<std::int64_t>(width) * height > (1 << 20)) return 0;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  platform::DecodePng(data, size, width, height, platform::PngPixelOrder::kRgba, pixels.data(),
                      static_cast<std::ptrdiff_t>(width) * 4);
  return 0;
}
