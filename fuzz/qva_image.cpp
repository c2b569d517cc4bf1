// qva files: header sizes against the file and the destination, raw rows
// and LZSS streams, decoded straight into ARGB8888 and through a
// conversion into RGB565.
#include <cstdint>
#include <vector>

#include "sdk/draw/qva_image.h"

using namespace tamskGameSDK3rd::Draw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QvaHeader header;
  if (ReadQvaHeader(data, size, &header) != 0) return 0;
  if (header.width < 1 || header.height < 1 ||
      static_cast<std::int64_t>(header.width) * header.height > (1 << 20)) {
    return 0;
  }
  const SIZE extent{header.width, header.height};
  for (SurfaceType type : {ST_ARGB8888, ST_RGB565}) {
    const int pitch = header.width * BytesPerPixel(type);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * header.height);
    CSurfaceInfo surface;
    surface.Init(pixels.data(), pitch, &extent, type);
    DecodeQva(data, size, surface);
  }
  return 0;
}
