// The layout of a device-independent bitmap as read from its BITMAPINFO:
// size, row order, pitch, and how a pixel's bits become a colour (a colour
// table or three channel masks). Sections and SetDIBitsToDevice share it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wingdi.h"

namespace platform {

struct DibFormat {
  // The largest width and height a bitmap may have.
  static constexpr int kMaxSide = 16384;

  int width = 0;
  int height = 0;  // always positive
  bool top_down = false;
  int bits_per_pixel = 0;
  std::int64_t pitch = 0;  // bytes per row, a multiple of 4
  std::vector<RGBQUAD> colors;  // for 1, 4 and 8 bits
  DWORD red_mask = 0, green_mask = 0, blue_mask = 0;  // for 16 and 32 bits

  // The uncompressed layouts (BI_RGB, or BI_BITFIELDS at 16 and 32 bits)
  // with a width and height in 1..kMaxSide; nothing otherwise. The header
  // may lie at any alignment (as inside a file), so it is only read byte
  // by byte; the colour table or the masks follow it.
  static std::optional<DibFormat> Read(const BITMAPINFO* info);

  // Stored row `row` counted from the top of the picture.
  std::int64_t RowOffset(int row) const {
    return (top_down ? row : height - 1 - row) * pitch;
  }

  COLORREF ReadPixel(const std::uint8_t* row, int x) const;
  // Stores the colour (the nearest table entry for palette layouts) and
  // answers what was stored.
  COLORREF WritePixel(std::uint8_t* row, int x, COLORREF color) const;
};

}  // namespace platform
