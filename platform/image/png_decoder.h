// PNG pictures decoded from memory with libpng. Every libpng error, and any
// read past the end of the bytes, ends the call with false; nothing aborts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The picture's size from its header: false when libpng refuses the bytes.
bool ReadPngSize(const std::uint8_t* data, std::size_t size, int* width, int* height);

// Decodes the picture as 8-bit R, G, B, A pixels, rows top to bottom with
// no padding, into `pixels` (width x height x 4 bytes). Palettes, tRNS
// chunks, grey, 16-bit channels and interlacing are all brought to that
// form; pictures without alpha get 255. False when the bytes fail to decode
// or their size is not width x height.
bool DecodePngRgba(const std::uint8_t* data, std::size_t size, int width, int height,
                   std::uint8_t* pixels);

}  // namespace platform
