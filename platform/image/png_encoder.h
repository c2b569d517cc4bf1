// PNG pictures encoded to memory with libpng, for the tools that write the
// game's pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The 8-bit RGBA PNG of a width x height picture whose rows of R, G, B, A
// bytes lie top to bottom, width x 4 bytes apart. The file holds no time or
// text chunk, so the same pixels always give the same bytes. Empty when
// libpng refuses the picture.
std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* rgba);

}  // namespace platform
