// Layered-editor PSD files with 8-bit RGB channels, raw or PackBits
// compressed: only the merged picture after the three skipped sections is
// read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// At least 26 bytes, "8BPS", depth 8 and RGB mode: 0 with the size; 1 not.
int ReadPsdSize(const std::uint8_t* file, std::size_t size, int* width, int* height);

// Decodes the merged picture into `argb` (width x height x 4 bytes of B, G,
// R, A; alpha 255 for three channels). Channels beyond the fourth are
// skipped and fewer than three refused. 0 done; 1 not such a PSD, a size
// that differs from the one given, or data that the file does not hold
// (also a PackBits run that outlasts its row); 2 an unknown compression.
int DecodePsd(const std::uint8_t* file, std::size_t size, int width, int height,
              std::uint8_t* argb);

}  // namespace tamskGameSDK3rd::Draw
