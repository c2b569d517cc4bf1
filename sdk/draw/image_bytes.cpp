/*
 * Checks that a destination surface can take a picture of a given size, and fills it top-down by
 * converting each source row into the surface's pixel type.
 */
#include "sdk/draw/image_bytes.h"

#include "sdk/draw/row_convert.h"

namespace tamskGameSDK3rd::Draw {

bool SurfaceHolds(const CSurfaceInfo& surface, int width, int height) {
  // The pitch check runs in 64 bits so that width times bytes per pixel cannot overflow; for
  // example, width 16384 at 4 bytes needs a pitch of at least 65536.
  return surface.pixels != nullptr && surface.width >= width && surface.height >= height &&
         static_cast<std::int64_t>(surface.pitch) >=
             static_cast<std::int64_t>(width) * surface.BytesPerPixel();
}

void ConvertRowsInto(CSurfaceInfo& surface, const std::uint8_t* source, std::int64_t sourcePitch,
                     SurfaceType sourceType, int width, int height) {
  for (int y = 0; y < height; ++y) {
    RowConvert(source + y * sourcePitch, sourceType,
               surface.pixels + static_cast<std::int64_t>(y) * surface.pitch, surface.type, width);
  }
}

}  // namespace tamskGameSDK3rd::Draw
