// PNG pictures decoded from memory with libpng. Every libpng error, and any
// read past the end of the bytes, ends the call with false; nothing aborts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The picture's size from its header: false when libpng refuses the bytes.
bool ReadPngSize(const std::uint8_t* data, std::size_t size, int* width, int* height);

// The byte order of decoded pixels.
enum class PngPixelOrder { kRgba, kBgra };

// Decodes the picture as 8-bit pixels of four bytes in the order asked for,
// rows top to bottom `pitch` bytes apart from `pixels` (which holds height
// rows of at least width x 4 bytes). Palettes, tRNS chunks, grey, 16-bit
// channels and interlacing are all brought to that form; pictures without
// alpha get 255. False when the bytes fail to decode or their size is not
// width x height.
bool DecodePng(const std::uint8_t* data, std::size_t size, int width, int height,
               PngPixelOrder order, std::uint8_t* pixels, std::ptrdiff_t pitch);

}  // namespace platform
